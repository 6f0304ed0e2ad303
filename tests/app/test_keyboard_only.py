#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The keyboard only: no click anywhere, under a real window manager.

    test_keyboard_only.py [VELMORA] [unittest arguments]

openbox (started as orca_session.py starts it) manages the screen, so the program's window
and its help box take the keyboard focus as on a desktop. Keys come from xdotool; the
program is read over AT-SPI. The road: the birth date typed with Tab from field to field,
Ctrl+3 for the third mode, Ctrl+PageDown / Ctrl+PageUp for the tabs, F1 for the help box
(closed by Return or Escape), Ctrl+F1 to minimise and restore the ribbon, the Menu key and
Shift+F10 for the result menu, Ctrl+P for the print dialog (closed by Escape). F6 and the
arrows walk the rows, the arrows the mode items; wherever a key takes the focus, one field,
row or mode item has it, and where a key gives it back, the keys reach the field again.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import velmora_app as va  # noqa: E402
from velmora_app import AGE, PREPARATORY, PREPARATORY_ROWS  # noqa: E402

HELP_TEXT = "Brenhold Tarquil"
ACTIVE = va.Atspi.StateType.ACTIVE
ENABLED = va.Atspi.StateType.ENABLED
RESULT_MENU = [("کپی نتیجه", "Ctrl+Shift+C"), ("چاپ…", "Ctrl+P")]
FIELDS = ("سال", "ماه", "روز")
COPIED = "نتیجه کپی شد"
NOTHING_TO_PRINT = "هنوز محاسبه ای انجام نشده است"


class KeyboardOnly(va.WindowManagerTestCase):

    def mode_items(self):
        """The mode items, in table order (the page's objects are made anew when it shows
        again, so they are looked up each time)."""
        return va.children(self.velmora.find(va.Role.FILLER, "مقاطع"))

    def focus(self):
        """What has the focus among the fields, the rows and the mode items: a list of
        ("field", name), ("row", index among the shown rows), ("mode", index)."""
        v = self.velmora
        found = [("field", n) for n in FIELDS if va.has_focus(v.field(n))]
        found += [("row", i) for i, row in enumerate(va.children(v.result_area()))
                  if va.has_focus(row)]
        found += [("mode", i) for i, item in enumerate(self.mode_items()) if va.has_focus(item)]
        return found

    def wait_focus(self, kind, which, after):
        try:
            va.wait_for(lambda: self.focus() == [(kind, which)],
                        what=f"{after} to give the focus to {kind} {which!r} alone")
        except AssertionError as error:
            raise AssertionError(f"{error}; it is on {self.focus()}") from None

    def walk(self, kind, steps):
        """Presses each key of steps [(key, index)] and waits for that row or mode item to
        have the focus. A key that moves nothing is followed by one whose target tells
        where the focus really was."""
        for number, (key, index) in enumerate(steps):
            self.key(key)
            self.wait_focus(kind, index, f"{key} (step {number})")

    def assert_keys_reach(self, field_name, after):
        """The field has the focus, and it gets the keys: a digit typed at its end goes in,
        BackSpace takes it out (a step would calculate, these keys do not)."""
        self.wait_focus("field", field_name, after)
        text = va.text_of(self.velmora.field(field_name))
        for key, expected in (("End", text), ("0", text + "0"), ("BackSpace", text)):
            self.key(key)
            self.wait_text(field_name, expected)

    def checked_modes(self):
        return [va.name(item) for item in self.mode_items() if va.checked(item)]

    def wait_checked(self, mode):
        va.wait_for(lambda: self.checked_modes() == [mode],
                    what=f"{mode!r} alone to be checked (checked: {self.checked_modes()})")

    def mode_label(self):
        group = self.velmora.find(va.Role.FILLER, "مقطع و سال تحصیلی")
        return [va.name(label) for label in self.velmora.find_all(va.Role.LABEL, root=group)][1]

    def announcement(self):
        """The last message the program gave a screen reader (its notification's name)."""
        return va.name(self.velmora.find(va.Role.NOTIFICATION))

    def wait_text(self, field_name, text):
        field = self.velmora.field(field_name)
        va.wait_for(lambda: va.text_of(field) == text,
                    what=f"field {field_name!r} to read {text!r} (it reads {va.text_of(field)!r})")

    def wait_tab(self, tab_name):
        tab_list = self.velmora.find(va.Role.PAGE_TAB_LIST)
        va.wait_for(lambda: va.name(tab_list) == tab_name,
                    what=f"tab {tab_name!r} (the tab is {va.name(tab_list)!r})")

    def help_box(self):
        """The window, besides the main one, that shows the help text; None if there is none."""
        for window in va.children(self.velmora.app):
            if va.name(window) == va.TITLE:
                continue
            for node in va.descendants(window):
                if va.role(node) == va.Role.LABEL and va.name(node) == HELP_TEXT:
                    return window
        return None

    def test_result_menu_and_print(self):
        v = self.velmora
        shown = va.watch_menus(self)
        area = va.extents(v.result_area())

        # Before any calculation Ctrl+P opens no dialog: a tooltip says why.
        self.key("ctrl+p")
        va.wait_for(lambda: any(va.role(w) == va.Role.TOOL_TIP and va.name(w) == NOTHING_TO_PRINT
                                for w in va.children(v.app)),
                    what=f"a tooltip reading {NOTHING_TO_PRINT!r}")
        self.assertEqual(self.announcement(), NOTHING_TO_PRINT)
        self.assertIsNone(self.velmora.other_window(va.Role.DIALOG),
                          "nothing to print, no print dialog")
        self.assertIsNone(v.process.poll(), "the program runs on")
        self.assertTrue(va.has_state(v.window, ACTIVE))
        self.assert_keys_reach("سال", "ctrl+p with nothing to print")

        # The same menu each time, read whole each time: it is kept, not made anew.
        for key, calculated in (("Menu", False), ("shift+F10", False), ("Menu", True)):
            with self.subTest(key=key, calculated=calculated):
                if calculated:
                    self.key("Tab")  # leaving the year field calculates
                    v.wait_age("95 سال و 6 ماه و 0 روز")
                shown.clear()
                self.key(key)
                menu = va.wait_for(lambda: shown and va.showing(shown[-1]) and shown[-1],
                                   what=f"{key} to open a menu")
                items = va.children(menu)
                self.assertEqual([(va.role(item), va.name(item)) for item in items],
                                 [(va.Role.MENU_ITEM, text) for text, _ in RESULT_MENU])
                self.assertEqual([va.Atspi.Action.get_key_binding(item, 0) for item in items],
                                 [binding for _, binding in RESULT_MENU])
                self.assertTrue(va.has_state(items[0], ENABLED))
                self.assertEqual(va.has_state(items[1], ENABLED), calculated,
                                 "printing waits for a calculation")
                # Opened by a key, it starts on copying, so that Return copies.
                self.assertEqual([va.has_focus(item) for item in items], [True, False])
                # At the result area's right edge, just below the ribbon.
                x, y, width, _ = va.extents(menu)
                self.assertEqual((x + width, y), (area[0] + area[2], area[1]))
                self.key("Escape")
                va.wait_for(lambda: not va.showing(menu), what="Escape to close the menu")
                self.assert_keys_reach("ماه" if calculated else "سال", "closing the menu")
        self.assertEqual(v.age(), "95 سال و 6 ماه و 0 روز", "the menu is no exit from a field")

        # Return chooses the item the menu starts on: it copies, and says so.
        shown.clear()
        self.key("shift+F10")
        menu = va.wait_for(lambda: shown and va.showing(shown[-1]) and shown[-1],
                           what="shift+F10 to open the menu")
        self.key("Return")
        va.wait_for(lambda: self.announcement() == COPIED,
                    what=f"Return to copy (the program says {self.announcement()!r})")
        va.wait_for(lambda: not va.showing(menu), what="the menu to close")
        self.assert_keys_reach("ماه", "copying")

        # Ctrl+P loads the print module and opens Qt's print dialog; Escape cancels it.
        self.key("ctrl+p")
        dialog = va.wait_for(lambda: self.velmora.other_window(va.Role.DIALOG),
                             what="the print dialog")
        va.wait_for(lambda: va.has_state(dialog, ACTIVE), what="the dialog to take the keyboard")
        self.key("Escape")
        va.wait_for(lambda: self.velmora.other_window(va.Role.DIALOG) is None,
                    what="Escape to close it")
        va.wait_for(lambda: va.has_state(v.window, ACTIVE) and self.focused("ماه"),
                    what="the focus to return to the month field")
        self.assertEqual(v.age(), "95 سال و 6 ماه و 0 روز", "printing changes nothing")
        self.assertEqual(va.text_of(v.field("سال")), "1300")

    def test_typical_road(self):
        v = self.velmora
        for field_name, typed, next_field in (("سال", "1390", "ماه"), ("ماه", "5", "روز"),
                                              ("روز", "20", "سال")):
            v.xdotool("type", typed)
            self.wait_text(field_name, typed)
            self.key("Tab")
            va.wait_for(lambda: self.focused(next_field),
                        what=f"Tab to move the focus to {next_field!r}")
        v.wait_age(AGE)

        # Ctrl+3 chooses the third mode from the year field, which types no 3.
        self.key("ctrl+3")
        group = v.find(va.Role.FILLER, "مقطع و سال تحصیلی")
        va.wait_for(lambda: [va.name(label) for label in v.find_all(va.Role.LABEL, root=group)][1]
                    == PREPARATORY, what=f"the mode label to read {PREPARATORY!r}")
        va.wait_for(lambda: [(title, status) for status, title in v.row_texts()]
                    == PREPARATORY_ROWS, what=f"the rows of {PREPARATORY!r}: {v.row_texts()}")
        self.assertEqual(va.text_of(v.field("سال")), "1390")
        self.assertTrue(self.focused("سال"), "a mode key leaves the focus where it is")

        # The mode page shows the chosen mode checked.
        self.key("ctrl+Next")
        self.wait_tab("مقطع")
        va.wait_for(lambda: va.showing(v.find(va.Role.FILLER, "مقاطع")), what="the mode page")
        va.wait_for(lambda: [va.name(m) for m in v.mode_buttons()
                             if va.checked(m) and va.showing(m)] == [PREPARATORY],
                    what=f"{PREPARATORY!r} alone to be checked, and shown")
        self.assertEqual(v.age(), AGE, "leaving the age page calculated the same age")

        self.key("ctrl+Prior")
        self.wait_tab("سن")
        va.wait_for(lambda: va.showing(v.field("سال")), what="the age page")
        self.key("ctrl+Prior")  # there is no tab before the first
        self.key("ctrl+Next")
        self.wait_tab("مقطع")

    def test_help_box(self):
        v = self.velmora
        for closing in ("Return", "Escape"):
            with self.subTest(closing=closing):
                self.key("F1")
                box = va.wait_for(self.help_box, what=f"a window showing {HELP_TEXT!r}")
                va.wait_for(lambda: va.has_state(box, ACTIVE),
                            what="the help box to take the keyboard")
                self.key(closing)
                va.wait_for(lambda: self.help_box() is None,
                            what=f"{closing} to close the help box")
                va.wait_for(lambda: va.has_state(v.window, ACTIVE),
                            what="the main window to take the keyboard back")
                self.assert_keys_reach("سال", f"closing the help box by {closing}")
        self.assertEqual(v.age(), va.NO_AGE, "the help box is no exit from the year field")

    def test_minimise_ribbon(self):
        v = self.velmora
        x, y, width, height = va.extents(v.window)
        self.key("ctrl+F1")
        va.wait_for(lambda: not va.showing(v.field("سال")),
                    what="the year field to be hidden with the page")
        self.assertTrue(va.showing(v.find(va.Role.PAGE_TAB_LIST)), "the tabs stay")
        # Leaving the page left the year field, as a tab change does.
        v.wait_age("95 سال و 6 ماه و 0 روز")
        # The rows are what shows: they take the focus, and the arrows walk them.
        self.wait_focus("row", 0, "ctrl+F1")
        self.walk("row", [("Down", 1)])
        self.key("ctrl+F1")
        va.wait_for(lambda: va.showing(v.field("سال")), what="the page to show again")
        self.wait_tab("سن")
        self.assert_keys_reach("سال", "ctrl+F1 again")
        self.assertEqual(va.extents(v.window), (x, y, width, height), "the window stays")

    def test_rows(self):
        v = self.velmora
        self.key("Tab")
        self.wait_focus("field", "ماه", "Tab")
        self.assertLength(va.children(v.result_area()), 9, "rows of the first mode")
        # F6 enters at the first row; the arrows and Home / End stop at the ends.
        self.walk("row", [("F6", 0), ("Down", 1), ("Down", 2), ("Up", 1), ("End", 8),
                          ("Down", 8), ("Up", 7), ("Home", 0), ("Up", 0), ("Down", 1)])
        # Leaving the month field for the rows calculated, as leaving it by Tab does.
        v.wait_age("95 سال و 6 ماه و 0 روز")
        for back, left in (("F6", 1), ("Escape", 2)):
            with self.subTest(back=back):
                self.key(back)
                self.assert_keys_reach("ماه", back)
                self.walk("row", [("F6", left), ("Down", left + 1)])  # back to the row it left
        self.key("Escape")
        self.wait_focus("field", "ماه", "Escape")
        # The fields are the only Tab stops, either way round.
        for key, to in (("Tab", "روز"), ("Tab", "سال"), ("Tab", "ماه"),
                        ("shift+Tab", "سال"), ("shift+Tab", "روز"), ("shift+Tab", "ماه")):
            self.key(key)
            self.wait_focus("field", to, key)

    def test_mode_keys_in_rows(self):
        names = [va.name(item) for item in self.mode_items()]
        self.walk("row", [("F6", 0), ("Down", 1)])
        # The rows of the mode before are hidden under the focus: the new mode's first row
        # takes it.
        for digit in "3608":
            with self.subTest(key=f"ctrl+{digit}"):
                name = names[(int(digit) - 1) % 10]
                self.key(f"ctrl+{digit}")
                va.wait_for(lambda: self.mode_label() == name,
                            what=f"the mode {name!r} (it is {self.mode_label()!r})")
                self.wait_focus("row", 0, f"ctrl+{digit}")
                self.walk("row", [("Down", 1)])
        self.wait_checked(names[7])

    def test_mode_items(self):
        v = self.velmora
        names = [va.name(item) for item in self.mode_items()]
        self.key("Tab")
        self.wait_focus("field", "ماه", "Tab")
        self.key("ctrl+3")
        va.wait_for(lambda: self.mode_label() == PREPARATORY, what=f"the mode {PREPARATORY!r}")
        self.key("ctrl+Next")
        self.wait_tab("مقطع")
        self.wait_focus("mode", 2, "ctrl+Next (onto the checked mode)")
        # Ten modes in columns of 3, 3, 3 and 1, left to right: Up / Down in table order,
        # Left / Right a column (3) either way, Right into the short column its one item.
        self.walk("mode", [("Down", 3), ("Up", 2), ("Up", 1), ("Up", 0), ("Up", 0),
                           ("Down", 1), ("Right", 4), ("Right", 7), ("Right", 9),
                           ("Down", 9), ("Left", 6), ("Left", 3), ("Left", 0), ("Left", 0),
                           ("Down", 1), ("Right", 4), ("Right", 7)])
        self.assertEqual(self.checked_modes(), [PREPARATORY], "walking chooses nothing")
        for key, moves, chosen in (("space", [], 7), ("Return", [("Left", 4), ("Down", 5)], 5)):
            with self.subTest(key=key):
                before = v.row_texts()
                self.walk("mode", moves)
                self.key(key)
                va.wait_for(lambda: self.mode_label() == names[chosen],
                            what=f"{key} to choose {names[chosen]!r}")
                self.wait_checked(names[chosen])
                va.wait_for(lambda: v.row_texts() != before, what="the rows to change")
                self.wait_focus("mode", chosen, key)
        self.key("ctrl+Prior")
        self.wait_tab("سن")
        self.assert_keys_reach("ماه", "ctrl+Prior")


if __name__ == "__main__":
    va.main()
