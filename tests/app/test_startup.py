#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Velmora starts; its window and first state as a screen reader meets them.

    test_startup.py [VELMORA] [unittest arguments]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import velmora_app as va  # noqa: E402

MODE_ONE = "بدو تشخیص تا چهار سال تمام"
MODES = 10
GREY = (128, 128, 128)


class Startup(va.AppTestCase):
    shared = True  # these tests only read

    def test_window_is_found_by_its_title(self):
        window = self.velmora.window
        self.assertEqual(va.name(window), va.TITLE)
        self.assertIn(va.role(window), (va.Role.FILLER, va.Role.FRAME))
        self.assertTrue(va.showing(window))
        # Mode 1 is shown: 9 rows below the ribbon.
        self.assertEqual(self.velmora.window_size(), (705, 530))

    def test_fields_start_at_1300_1_1(self):
        for field_name, text in (("سال", "1300"), ("ماه", "1"), ("روز", "1")):
            with self.subTest(field=field_name):
                field = self.velmora.field(field_name)
                self.assertTrue(va.showing(field))
                self.assertEqual(va.text_of(field), text)
                self.assertIn("EditableText", field.get_interfaces(),
                              "a field a screen reader can type into")
                for prefix in ("افزایش", "کاهش"):
                    button = self.velmora.find(va.Role.PUSH_BUTTON, f"{prefix} {field_name}")
                    self.assertIn("Press", va.action_names(button))

    def test_no_age_yet(self):
        label = self.velmora.age_label()
        self.assertEqual(va.name(label), va.NO_AGE)
        self.assertTrue(va.showing(label))

    def test_school_year_and_mode_labels(self):
        group = self.velmora.find(va.Role.FILLER, "مقطع و سال تحصیلی")
        labels = [va.name(label) for label in self.velmora.find_all(va.Role.LABEL, root=group)]
        self.assertEqual(labels, ["سال تحصیلی 96 - 1395", MODE_ONE])

    def test_nine_rows_without_a_verdict(self):
        rows = self.velmora.rows()
        self.assertLength(rows, 9, "rows shown")
        for index, (status, title, status_label, _) in enumerate(rows):
            with self.subTest(row=index, title=title):
                self.assertEqual(status, va.NO_AGE)
                self.assertTrue(title)
                self.assertNotEqual(title, va.NO_AGE)
        # Before any verdict the rows are drawn in the window's grey.
        self.assertInk(rows[0][2], GREY, "first status before any calculation")

    def test_hidden_rows_are_not_listed(self):
        # The list holds the shown rows only, so a reader's "1 of 9" counts what is seen.
        all_rows = self.velmora.rows(only_showing=False)
        self.assertLength(all_rows, 9, "rows listed")
        self.assertEqual(all_rows, self.velmora.rows(), "every listed row is showing")
        shown_tops = [status[1] for _, _, status, _ in self.velmora.rows()]
        self.assertEqual(shown_tops, sorted(shown_tops), "rows stand in order, top to bottom")
        window_x, window_y, window_w, window_h = va.extents(self.velmora.window)
        for top in shown_tops:
            self.assertLess(top, window_y + window_h)

    def test_ribbon_controls(self):
        v = self.velmora
        calculate = v.find(va.Role.PUSH_BUTTON, "محاسبه")
        self.assertIn("Press", va.action_names(calculate))
        for button in ("راهنما", "کوچک کردن", "بستن"):
            with self.subTest(button=button):
                element = v.find(va.Role.PUSH_BUTTON, button)
                self.assertTrue(va.showing(element))
                self.assertIn("Press", va.action_names(element))
        tab_list = v.find(va.Role.PAGE_TAB_LIST)
        self.assertEqual(va.name(tab_list), "سن")
        tabs = v.find_all(va.Role.PAGE_TAB, root=tab_list)
        self.assertEqual([va.name(tab) for tab in tabs], ["سن", "مقطع"])
        self.assertTrue(va.has_focus(tabs[0]), "current tab")

    def test_ten_modes_the_first_checked(self):
        modes = self.velmora.mode_buttons()
        self.assertLength(modes, MODES, "mode items")
        self.assertEqual(va.name(modes[0]), MODE_ONE)
        self.assertEqual([va.checked(mode) for mode in modes], [True] + [False] * (MODES - 1))
        # (Qt 6.4's AT-SPI bridge never sends the CHECKABLE state, so it is not asked for.)
        for mode in modes:
            self.assertIn("Press", va.action_names(mode))
        self.assertEqual(len({va.name(mode) for mode in modes}), MODES, "unique names")

    def test_every_shown_control_has_a_unique_name(self):
        controls = (va.Role.PUSH_BUTTON, va.Role.SPIN_BUTTON, va.Role.RADIO_BUTTON, va.Role.PAGE_TAB,
                    va.Role.CHECK_BOX)
        seen = {}
        for node in va.descendants(self.velmora.window):
            if va.role(node) in controls and va.showing(node):
                element_name = va.name(node)
                with self.subTest(role=va.role(node), name=element_name):
                    self.assertTrue(element_name.strip(), "an unnamed control")
                    key = (va.role(node), element_name)
                    self.assertNotIn(key, seen, "two shown controls share a name")
                    seen[key] = node
        self.assertNotIn(va.Role.CHECK_BOX, {role for role, _ in seen}, "mode items read as radios")


if __name__ == "__main__":
    va.main()
