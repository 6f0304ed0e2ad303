#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# check_deb.sh BUILD_DIR WORK_DIR VERSION PRINT_MODULE
# Builds the Debian package from the configured build tree into WORK_DIR, with the umask of
# an ordinary user on Debian (0002), and checks its files (PRINT_MODULE is the print module's
# path under the prefix) and their modes, its copyright file and licence, its manual pages and
# changelog, its control fields, and that apt would install it here. check_lintian.sh reads
# the same package.
set -eu
build=$1
work=$2
version=$3
print_module=$4
# The maintainer the build tree was configured with.
maintainer=$(sed -n 's/^VELMORA_PACKAGE_MAINTAINER:[A-Z]*=//p' "$build/CMakeCache.txt")
rm -rf "$work"
mkdir -p "$work"
# A umask that lets the group write: the folders and files cpack makes must not follow it.
(umask 0002 && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work") \
    >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }

status=0
fail() { echo "FAIL: $*" >&2; status=1; }

set -- "$work"/velmora_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || { ls -l "$work"; echo "FAIL: expected one velmora_*.deb" >&2; exit 1; }
deb=$1
echo "package: $deb"

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/velmora \
            "./usr/$print_module" \
            ./usr/share/applications/velmora.desktop \
            ./usr/share/icons/hicolor/scalable/apps/velmora.svg \
            ./usr/share/metainfo/org.velmora.velmora.metainfo.xml \
            ./usr/share/man/man1/velmora.1.gz \
            ./usr/share/man/fa/man1/velmora.1.gz \
            ./usr/share/doc/velmora/changelog.Debian.gz \
            ./usr/share/doc/velmora/copyright; do
    echo "$contents" | grep -q " $path\$" || fail "$path missing"
done
# Modes as Debian's policy has them, whoever builds: folders 0755, the program 0755, every
# other file 0644 (the print module too: it is opened, not run), all root's.
echo "$contents" | while read -r mode owner _size _date _time path; do
    case $mode:$path in
        d*) want=drwxr-xr-x ;;
        *:./usr/bin/velmora) want=-rwxr-xr-x ;;
        *) want=-rw-r--r-- ;;
    esac
    [ "$mode" = "$want" ] || echo "FAIL: $path is $mode, not $want" >&2
    [ "$owner" = root/root ] || echo "FAIL: $path belongs to $owner, not root/root" >&2
done 2>&1 | grep . >&2 && status=1
# The control files are 0644 too. Nothing is done at installation (the print module lies in
# a private folder, which ldconfig does not read), so there is no maintainer script.
dpkg-deb --ctrl-tarfile "$deb" | tar -tvf - | while read -r mode _owner _size _date _time path; do
    case $path in
        ./) ;;
        ./preinst | ./postinst | ./prerm | ./postrm)
            echo "FAIL: the package has the maintainer script $path" >&2 ;;
        *) [ "$mode" = -rw-r--r-- ] || echo "FAIL: control member $path is $mode" >&2 ;;
    esac
done 2>&1 | grep . >&2 && status=1

# A file of the package, read from it.
member() { dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "$1" 2>/dev/null || true; }

# The copyright file is machine-readable (DEP-5): every file under GPL-3+, whose notice
# points to the licence's text as Debian installs it. The metainfo names the same licence.
copyright=$(member ./usr/share/doc/velmora/copyright)
[ "$(printf '%s\n' "$copyright" | sed -n 1p)" = \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "copyright does not start with the DEP-5 Format line"
for line in 'Files: *' 'License: GPL-3+' \
            ' License version 3 can be found in "/usr/share/common-licenses/GPL-3".'; do
    printf '%s\n' "$copyright" | grep -qxF "$line" || fail "copyright lacks the line '$line'"
done
member ./usr/share/metainfo/org.velmora.velmora.metainfo.xml |
    grep -q '<project_license>GPL-3.0-or-later</project_license>' ||
    fail "metainfo's project_license is not GPL-3.0-or-later"

field() { dpkg-deb -f "$deb" "$1"; }

# The changelog's entry is the package's version.
changelog=$(member ./usr/share/doc/velmora/changelog.Debian.gz | gzip -dc)
[ "$(printf '%s\n' "$changelog" | sed -n 1p)" = \
  "velmora ($(field Version)) unstable; urgency=medium" ] ||
    fail "changelog starts with '$(printf '%s\n' "$changelog" | sed -n 1p)'"

# Both manual pages list every key that the help box (F1) lists, and the school-year key.
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
keys=$(sed -n '/^const QString HelpKeys =/,/;$/p; /^const QString SchoolYearKeyHelp =/p' \
           "$source_dir/src/forms/Home.cpp" | sed 's/^[^"]*"//; s/".*$//' |
       grep -oE '[A-Z][A-Za-z0-9]*(\+[A-Za-z0-9]+)*')
[ "$(echo "$keys" | wc -l)" -ge 10 ] || fail "found only these keys in Home.cpp: $keys"
for page in ./usr/share/man/man1/velmora.1.gz ./usr/share/man/fa/man1/velmora.1.gz; do
    text=$(member "$page" | gzip -dc)
    for key in $keys; do
        pattern=$(printf '%s' "$key" | sed 's/+/[+]/g')
        printf '%s\n' "$text" | grep -qE "(^|[ \"])$pattern([ \"]|\$)" ||
            fail "$page lacks the key $key"
    done
    printf '%s\n' "$text" | grep -qF /usr/share/velmora/rules/ || fail "$page names no table folder"
done
[ "$(field Package)" = velmora ] || fail "Package is '$(field Package)'"
case $(field Version) in
    "$version" | "$version"-*) ;;
    *) fail "Version '$(field Version)' is not $version" ;;
esac
[ "$(field Section)" = education ] || fail "Section is '$(field Section)'"
# The configured maintainer (VELMORA_PACKAGE_MAINTAINER), as a name and an address.
[ "$(field Maintainer)" = "$maintainer" ] ||
    fail "Maintainer is '$(field Maintainer)', not '$maintainer'"
case $(field Maintainer) in
    [!\ ]*" <"?*@?*">") ;;
    *) fail "Maintainer '$(field Maintainer)' is not 'Name <address>'" ;;
esac

# Package names of a relation field: alternatives split, version constraints dropped.
names() { field "$1" | tr ',|' '\n\n' | sed 's/(.*//; s/[[:space:]]//g' | grep -v '^$' || true; }
depends=$(names Depends)
echo "Depends: $(field Depends)"
# libqt6printsupport6 comes from the print module, which the program loads when it prints.
for pkg in libc6 libqt6widgets6 libqt6svg6 libqt6printsupport6 fonts-wine qt6-translations-l10n; do
    echo "$depends" | grep -qx "$pkg" || fail "Depends lacks $pkg"
done
{ echo "$depends"; names Recommends; } | grep -qx fonts-noto-ui-core ||
    fail "neither Depends nor Recommends has fonts-noto-ui-core"

# It installs on the release it was built on: apt resolves its dependencies from what is
# installed and what the archive has (simulated: nothing is installed).
deb_path=$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")
if apt-get install --simulate --reinstall --no-install-recommends "$deb_path" \
        >"$work/install.log" 2>&1 && grep -q '^Inst velmora ' "$work/install.log"; then
    echo "installs here: $(grep '^Inst velmora ' "$work/install.log")"
else
    cat "$work/install.log"
    fail "apt-get would not install $deb on this system"
fi

exit $status
