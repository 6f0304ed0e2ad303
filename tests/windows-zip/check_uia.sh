#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks what a Windows screen reader gets from the zip's velmora.exe, under Wine: Wine's own
# UI Automation serves no client, so a stand-in uiautomationcore.dll (uia_standin.cpp, built
# here, never shipped) goes into the system folder of a private Wine prefix, where Qt looks
# for it. uia_ask.exe asks the window for its provider tree, which the stand-in walks and
# logs, with every event Qt raises. The typical road is typed with xdotool (1390 / 5 / 20,
# each followed by Tab, the last of which calculates, then Ctrl+3 for the mode "آمادگی"), and the log
# is read: the fields' names, values and ranges, the age as read-only text, each field's name
# on its item and its spin button only, the rows' list by its name with its rows and their
# places, the mode items, the focus order, the announcer reachable from the window and the
# texts the notifications speak.
#
#   tests/windows-zip/check_uia.sh ZIP WORK_FOLDER
#
# WORK_FOLDER is emptied first; it keeps the unpacked zip, the Wine prefix and the log
# (uia-log.txt) for a look afterwards. Needs wine64, Xvfb, xdotool and the mingw-w64 compilers.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
zip_file=$(realpath "$1")
work=$2
rm -rf "$work" && mkdir -p "$work/unpacked" "$work/home" "$work/tools"
work=$(realpath "$work")
mingw=x86_64-w64-mingw32
. "$here/road.sh"

# The stand-in and the asker, built static so that they need no DLL of the compiler's.
"$mingw-g++-posix" -std=c++17 -O1 -Wall -Wextra -Werror -shared -static \
    "$here/uia_standin.cpp" -o "$work/tools/uiautomationcore.dll" -loleaut32 -luuid
"$mingw-gcc-posix" -O1 -Wall -Wextra -Werror -static "$here/uia_ask.c" -o "$work/tools/uia_ask.exe"

cd "$work/unpacked"
unzip -q "$zip_file"
folder=$(ls)

# The stand-in is taken before Wine's own uiautomationcore.dll.
dll_overrides="uiautomationcore=n"
start_wine_and_x
# Qt loads uiautomationcore.dll from the system folder only; the prefix is this test's own.
system=$WINEPREFIX/drive_c/windows/system32
cp "$work/tools/uiautomationcore.dll" "$system/"
log=$system/uia-log.txt
ln -s "$log" "$work/uia-log.txt"

cd "$work/unpacked/$folder"
WINEQT_FORCE_STDERR_LOGGING=1 "$wine" velmora.exe >"$work/velmora.log" 2>&1 &
velmora=$!
if ! wait_for 'the window "Velmora - Tarquil"' xdotool search --onlyvisible --name '^Velmora - Tarquil$'; then
    fail 'no window "Velmora - Tarquil"'
    cat "$work/velmora.log"
    exit 1
fi
window=$(xdotool search --onlyvisible --name '^Velmora - Tarquil$' | head -1)

# Asks for walk number $1 and waits until it is written.
walks=0
ask() {
    walks=$((walks + 1))
    "$wine" "$work/tools/uia_ask.exe" "$walks" >/dev/null 2>&1 &&
        wait_for "walk $walks" grep -q -x "end	$walks	[0-9]*" "$log"
}
# The elements of the last walk written.
last_walk() { awk -F'\t' -v n="$walks" '$1 == "walk" { inside = ($2 == n) } inside && $1 == "E"' "$log"; }
# The records written since the walk of number $1 (events, notifications).
since_walk() { awk -F'\t' -v n="$1" '$1 == "end" && $2 == n { after = 1; next } after && $1 != "E"' "$log"; }

if wait_for "the first walk" ask && grep -q -x loaded "$log"; then
    pass "Qt loads the stand-in and hands out its provider tree"
else
    fail "no provider tree from the window ($log)"
    exit 1
fi
start=$walks

# The typical road (common.sh); typed again, the events are read from then.
spoken() { since_walk "$start" | grep -P '^notification\t' | grep -q -F -- "$1"; }
type_road
if wait_for "the mode spoken" spoken "مقطع: آمادگی" ||
    { ask && start=$walks && type_road again && wait_for "the mode spoken, typed again" spoken "مقطع: آمادگی"; }; then
    pass "the road is typed: the chosen mode is spoken"
else
    fail "the road is typed: the chosen mode is spoken"
fi
ask
tree=$(last_walk)
printf '%s\n' "$tree" >"$work/tree.txt"
# Then the modes' page, whose items take the focus: the chosen one.
xdotool key ctrl+Next
focused() { since_walk "$start" | grep -q -P '^event\tFocusChanged\tRadioButton\t'; }
check "Ctrl+PageDown moves the focus to a mode item" wait_for "a mode item focused" focused
ask
modes_tree=$(last_walk)
printf '%s\n' "$modes_tree" >"$work/modes-tree.txt"
events=$(since_walk "$start" | grep -v -P '^(walk|end)\t')
printf '%s\n' "$events" >"$work/events.txt"

# An element of the tree by its type and name: its fields after them, or nothing.
element() { awk -F'\t' -v t="$1" -v n="$2" '$3 == t && $4 == n { $1 = $2 = $3 = $4 = ""; print; exit }' <<<"$tree"; }
has() { # TYPE NAME FIELD...: the element is there and shows each field
    local found field
    found=$(element "$1" "$2")
    [ -n "$found" ] || { echo "  no $1 \"$2\"" >&2; return 1; }
    for field in "${@:3}"; do
        grep -q -F -- " $field " <<<"$found " || { echo "  $1 \"$2\" lacks $field: $found" >&2; return 1; }
    done
}

# The fields: a spin button each, named, with the typed value and the field's range.
check 'the year field: a spin button "سال" of 1390 in 1300..1394' \
    has Spinner سال enabled=1 value=1390 readonly=0 range=1300,1394,1390
check 'the month field: a spin button "ماه" of 5 in 1..12' has Spinner ماه value=5 range=1,12,5
check 'the day field: a spin button "روز" of 20 in 1..31' has Spinner روز value=20 range=1,31,20
check "the fields' buttons are named" has Button "افزایش سال" enabled=1
# Each field's name twice only: its item's group and its spin button (no group of its own).
for name in سال ماه روز; do
    count=$(awk -F'\t' -v n="$name" '$4 == n' <<<"$tree" | wc -l)
    check "\"$name\" is named twice, by its group and its spin button (found $count)" [ "$count" = 2 ]
done
# The age and the mode's text: read-only text, not unavailable.
check 'the age reads as enabled text "5 سال و 1 ماه و 12 روز"' \
    has Text "5 سال و 1 ماه و 12 روز" enabled=1
check 'the mode reads as enabled text "آمادگی"' has Text آمادگی enabled=1
check 'the school year reads as enabled text' has Text "سال تحصیلی 96 - 1395" enabled=1
unavailable_texts() { awk -F'\t' '$3 == "Text" && /\tenabled=0\t/' <<<"$tree"; }
check "no text reads as unavailable" [ -z "$(unavailable_texts)" ]

# The rows: a list of its name, nine items with their verdicts and their places.
check 'the rows are a list named "شاخه ها"' has List "شاخه ها" enabled=1
rows=$(awk -F'\t' '$3 == "ListItem"' <<<"$tree")
check "nine rows (found $(grep -c . <<<"$rows"))" [ "$(grep -c . <<<"$rows")" = 9 ]
check "six rows eligible" [ "$(grep -c -P '^E\t\d+\tListItem\t[^\t]*: قادر به ثبت نام' <<<"$rows")" = 6 ]
check "three rows 0 years, 10 months and 19 days too young" \
    [ "$(grep -c -P '^E\t\d+\tListItem\t[^\t]*: 0 سال و 10 ماه و 19 روز کم دارد\t' <<<"$rows")" = 3 ]
check 'the first row says its place "1 از 9"' grep -q -P 'description=1 از 9\b' <<<"$(head -1 <<<"$rows")"
check 'the last row says its place "9 از 9"' grep -q -P 'description=9 از 9\b' <<<"$(tail -1 <<<"$rows")"

# The mode items: radio buttons, آمادگی alone selected and focused.
modes=$(awk -F'\t' '$3 == "RadioButton"' <<<"$modes_tree")
check "the mode page holds the mode items as radio buttons ($(grep -c . <<<"$modes"))" \
    [ "$(grep -c . <<<"$modes")" -ge 5 ]
check 'آمادگی alone is selected' [ "$(grep -c 'selected=1' <<<"$modes")" = 1 ]
tree=$modes_tree
check 'the mode item "آمادگی" is selected and focused' has RadioButton آمادگی enabled=1 focus=1 \
    selected=1
check 'the mode item "اول ابتدایی" is there' has RadioButton "اول ابتدایی" enabled=1 selected=0
tree=$(cat "$work/tree.txt")

# The focus order on the road: from the year to the month, the day, the year again (Tab
# cycles through the fields), then the mode item chosen. While the ribbon changes its page
# the window holds the focus for a moment, which a reader may say.
order=$(awk -F'\t' '$1 == "event" && $2 == "FocusChanged" { print $3 " " $4 }' <<<"$events" |
    uniq | grep -v -x 'Window Velmora - Tarquil' | tr '\n' '|')
# (A road typed again starts with the click into the year.)
check "the focus goes to the month, the day, the year, then آمادگی ($order)" \
    grep -q -x -E '(Spinner سال\|)?Spinner ماه\|Spinner روز\|Spinner سال\|RadioButton آمادگی\|' <<<"$order"

# The announcements: spoken as notifications from the announcer, which the window's tree
# holds, named by the last one.
notes=$(awk -F'\t' '$1 == "notification"' <<<"$events")
printf '%s\n' "$notes" >"$work/notifications.txt"
spoken_texts=$(cut -f2 <<<"$notes" | tr '\n' '|')
check "the day left speaks the age, the mode's verdict and the key to the rows; Ctrl+3 the mode and its count ($spoken_texts)" \
    [ "$spoken_texts" = "سن ثبت نام: 5 سال و 1 ماه و 12 روز، بدو تشخیص تا چهار سال تمام: در هیچ یک از 9 شاخه قادر به ثبت نام نیست، برای شنیدن شاخه ها F6 را بزنید|مقطع: آمادگی: قادر به ثبت نام در 6 از 9 شاخه|" ]
sender=$(awk -F'\t' 'NR == 1 { print $3 }' <<<"$notes")
check "the notifications come from one kind of element ($sender)" \
    [ "$(awk -F'\t' '{ print $3 }' <<<"$notes" | sort -u | wc -l)" = 1 ]
last=$(awk -F'\t' 'END { print $2 }' <<<"$notes")
check "the announcer is in the window's tree, named by the last notification" \
    grep -q -P "^E\t1\t$sender\t\Q$last\E\t" <<<"$modes_tree"

check_summary check_uia
