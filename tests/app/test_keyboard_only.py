#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The keyboard only: no click anywhere, under a real window manager.

    test_keyboard_only.py [VELMORA] [unittest arguments]

openbox (started as orca_session.py starts it) manages the screen, so the program's window
and its help box take the keyboard focus as on a desktop. Keys come from xdotool; the
program is read over AT-SPI. The road: the birth date typed with Tab from field to field,
Ctrl+3 for the third mode, Ctrl+PageDown / Ctrl+PageUp for the tabs, F1 for the help box
(closed by Return or Escape), Ctrl+F1 to minimise and restore the ribbon, the Menu key and
Shift+F10 for the result menu, Ctrl+P for the print dialog (closed by Escape).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import orca_session  # noqa: E402
import velmora_app as va  # noqa: E402
from velmora_app import AGE, PREPARATORY, PREPARATORY_ROWS  # noqa: E402

HELP_TEXT = "Brenhold Tarquil"
FOCUSED = va.Atspi.StateType.FOCUSED
ACTIVE = va.Atspi.StateType.ACTIVE
ENABLED = va.Atspi.StateType.ENABLED
RESULT_MENU = [("رونوشت نتیجه", "Ctrl+Shift+C"), ("چاپ…", "Ctrl+P")]


def start_window_manager():
    """openbox on the session's display, as an Orca session starts it; stop() ends it."""
    session = orca_session.OrcaSession(executable=None)
    try:
        session._prepare()
        session._start_window_manager()
    except BaseException:
        session.stop()
        raise
    return session


class KeyboardOnly(va.AppTestCase):

    @classmethod
    def setUpClass(cls):
        cls.addClassCleanup(start_window_manager().stop)
        super().setUpClass()

    def setUp(self):
        super().setUp()
        v = self.velmora
        # The window manager gave the new window the keyboard; the year field has it there.
        va.wait_for(lambda: va.has_state(v.window, ACTIVE), what="the window to be active")
        va.wait_for(lambda: self.focused("سال"), what="the year field to have the focus")

    def focused(self, field_name):
        return va.has_state(self.velmora.field(field_name), FOCUSED)

    def key(self, *keys):
        self.velmora.xdotool("key", *keys)

    def wait_text(self, field_name, text):
        field = self.velmora.field(field_name)
        va.wait_for(lambda: va.text_of(field) == text,
                    what=f"field {field_name!r} to read {text!r} (it reads {va.text_of(field)!r})")

    def wait_tab(self, tab_name):
        tab_list = self.velmora.find("page tab list")
        va.wait_for(lambda: va.name(tab_list) == tab_name,
                    what=f"tab {tab_name!r} (the tab is {va.name(tab_list)!r})")

    def help_box(self):
        """The window, besides the main one, that shows the help text; None if there is none."""
        for window in va.children(self.velmora.app):
            if va.name(window) == va.TITLE:
                continue
            for node in va.descendants(window):
                if va.role(node) == "label" and va.name(node) == HELP_TEXT:
                    return window
        return None

    def other_window(self, role_name):
        """A window of the program besides the main one, of that role; None if there is none."""
        for window in va.children(self.velmora.app):
            if va.name(window) != va.TITLE and va.role(window) == role_name:
                return window
        return None

    def watch_menus(self):
        """The popup menus as they are shown, newest last. Qt lists no popup menu among the
        application's children on AT-SPI; a client meets it by the event of its showing."""
        shown = []

        def showing(event):
            if event.detail1 and va.role(event.source) == "popup menu":
                shown.append(event.source)
        listener = va.Atspi.EventListener.new(showing)
        listener.register("object:state-changed:showing")
        # The cleanup holds the listener, so it lives as long as the test.
        self.addCleanup(listener.deregister, "object:state-changed:showing")
        return shown

    def test_result_menu_and_print(self):
        v = self.velmora
        shown = self.watch_menus()
        area = va.extents(v.result_area())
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
                                 [("menu item", text) for text, _ in RESULT_MENU])
                self.assertEqual([va.Atspi.Action.get_key_binding(item, 0) for item in items],
                                 [binding for _, binding in RESULT_MENU])
                self.assertTrue(va.has_state(items[0], ENABLED))
                self.assertEqual(va.has_state(items[1], ENABLED), calculated,
                                 "printing waits for a calculation")
                # At the result area's right edge, just below the ribbon.
                x, y, width, _ = va.extents(menu)
                self.assertEqual((x + width, y), (area[0] + area[2], area[1]))
                self.key("Escape")
                va.wait_for(lambda: not va.showing(menu), what="Escape to close the menu")
                va.wait_for(lambda: self.focused("ماه" if calculated else "سال"),
                            what="the focus to stay in its field")
        self.assertEqual(v.age(), "95 سال و 6 ماه و 0 روز", "the menu is no exit from a field")

        # Ctrl+P loads the print module and opens Qt's print dialog; Escape cancels it.
        self.key("ctrl+p")
        dialog = va.wait_for(lambda: self.other_window("dialog"), what="the print dialog")
        va.wait_for(lambda: va.has_state(dialog, ACTIVE), what="the dialog to take the keyboard")
        self.key("Escape")
        va.wait_for(lambda: self.other_window("dialog") is None, what="Escape to close it")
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
        group = v.find("filler", "مقطع و سال تحصیلی")
        va.wait_for(lambda: [va.name(label) for label in v.find_all("label", root=group)][1]
                    == PREPARATORY, what=f"the mode label to read {PREPARATORY!r}")
        va.wait_for(lambda: [(title, status) for status, title in v.row_texts()]
                    == PREPARATORY_ROWS, what=f"the rows of {PREPARATORY!r}: {v.row_texts()}")
        self.assertEqual(va.text_of(v.field("سال")), "1390")
        self.assertTrue(self.focused("سال"), "a mode key leaves the focus where it is")

        # The mode page shows the chosen mode checked.
        self.key("ctrl+Next")
        self.wait_tab("مقطع")
        va.wait_for(lambda: va.showing(v.find("filler", "مقاطع")), what="the mode page")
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
                va.wait_for(lambda: va.has_state(v.window, ACTIVE) and self.focused("سال"),
                            what="the focus to return to the year field")
        self.assertEqual(v.age(), va.NO_AGE, "the help box is no exit from the year field")

    def test_minimise_ribbon(self):
        v = self.velmora
        x, y, width, height = va.extents(v.window)
        self.key("ctrl+F1")
        va.wait_for(lambda: not va.showing(v.field("سال")),
                    what="the year field to be hidden with the page")
        self.assertTrue(va.showing(v.find("page tab list")), "the tabs stay")
        # Leaving the page left the year field, as a tab change does.
        v.wait_age("95 سال و 6 ماه و 0 روز")
        self.key("ctrl+F1")
        va.wait_for(lambda: va.showing(v.field("سال")), what="the page to show again")
        self.wait_tab("سن")
        self.assertEqual(va.extents(v.window), (x, y, width, height), "the window stays")


if __name__ == "__main__":
    va.main()
