#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The keyboard road: a click into the year field, typing, Tab from field to field.

    test_keyboard.py [VELMORA] [unittest arguments]

Keys and clicks come from xdotool (with no window manager the keyboard focus follows the
pointer); the program is read over AT-SPI. Leaving a field calculates, and so does Return, which leaves the focus in the field.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import velmora_app as va  # noqa: E402
from velmora_app import AGE  # noqa: E402


class KeyboardRoad(va.AppTestCase):

    def wait_text(self, field_name, text):
        field = self.velmora.field(field_name)
        va.wait_for(lambda: va.text_of(field) == text,
                    what=f"field {field_name!r} to read {text!r} (it reads {va.text_of(field)!r})")

    def wait_whole_text_selected(self, field_name):
        field = self.velmora.field(field_name)

        def selected():
            text = va.Atspi.Text
            if text.get_n_selections(field) != 1:
                return False
            selection = text.get_selection(field, 0)
            return (selection.start_offset, selection.end_offset) == (
                0, text.get_character_count(field))
        va.wait_for(selected, what=f"the whole text of {field_name!r} to be selected")

    def click_into_year(self):
        v = self.velmora
        v.click_centre(v.field("سال"))
        va.wait_for(lambda: self.focused("سال"), what="the year field to take the focus")

    def type_over_year(self, text):
        """A click into the year field, Ctrl+A to select its whole text, then text typed
        over it."""
        v = self.velmora
        self.click_into_year()
        v.xdotool("key", "ctrl+a")
        self.wait_whole_text_selected("سال")
        v.xdotool("type", text)

    def type_at_end_of_year(self, *texts):
        """A click into the year field, End, then each of texts typed after its text."""
        self.click_into_year()
        self.key("End")
        for text in texts:
            self.velmora.xdotool("type", text)

    def tab_to(self, field_name):
        self.velmora.xdotool("key", "Tab")
        va.wait_for(lambda: self.focused(field_name), what=f"the focus to reach {field_name!r}")

    def test_typing_and_tab_calculate(self):
        v = self.velmora
        self.type_over_year("1390")
        self.wait_text("سال", "1390")

        self.tab_to("ماه")
        # Leaving the year calculated with the month and day as they stood.
        va.wait_for(lambda: v.age() != va.NO_AGE, what="leaving the year to calculate")
        self.wait_whole_text_selected("ماه")
        v.xdotool("type", "5")
        self.wait_text("ماه", "5")

        self.tab_to("روز")
        self.wait_whole_text_selected("روز")
        v.xdotool("type", "20")
        self.wait_text("روز", "20")

        v.xdotool("key", "Tab")
        va.wait_for(lambda: not self.focused("روز"), what="the focus to leave the day field")
        v.wait_age(AGE)
        self.assertTrue(self.focused("سال"), "Tab goes round the three fields")
        statuses = [status for status, _ in v.row_texts()]
        self.assertNotIn(va.NO_AGE, statuses, "every shown row has its verdict")

    def test_click_on_another_field_calculates(self):
        v = self.velmora
        self.type_over_year("1390")
        self.wait_text("سال", "1390")
        self.assertEqual(v.age(), va.NO_AGE)
        v.click_centre(v.field("روز"))
        va.wait_for(lambda: self.focused("روز"), what="the day field to take the focus")
        self.assertFalse(self.focused("سال"))
        va.wait_for(lambda: v.age().startswith("5 سال"),
                    what=f"leaving the year by a click to calculate (age: {v.age()!r})")

    def test_return_calculates_and_keeps_the_focus(self):
        v = self.velmora
        self.type_over_year("1390")
        self.wait_text("سال", "1390")
        v.xdotool("key", "Return")
        va.wait_for(lambda: v.age().startswith("5 سال"),
                    what=f"Return to calculate (age: {v.age()!r})")
        self.assertTrue(self.focused("سال"), "Return leaves the focus in the field")
        # Keypad Enter takes a year beyond the range as leaving would: the bound.
        v.xdotool("type", "5")
        self.wait_text("سال", "13905")
        v.xdotool("key", "KP_Enter")
        self.wait_text("سال", "1394")
        va.wait_for(lambda: v.age().startswith("1 سال"),
                    what=f"keypad Enter to calculate (age: {v.age()!r})")
        self.assertTrue(self.focused("سال"))
        # Calculate (a press on the ribbon) does too, with the typed year.
        self.type_over_year("1380")
        self.wait_text("سال", "1380")
        v.calculate()
        va.wait_for(lambda: v.age().startswith("15 سال"), what="Calculate to calculate")
        self.assertTrue(self.focused("سال"), "Calculate leaves the focus in the field")

    def test_letters_are_refused(self):
        self.type_at_end_of_year("ab", "5")
        self.wait_text("سال", "13005")

    def test_leaving_corrects_the_field(self):
        # 13005 is beyond the year's range (1300-1394); leaving the field shows the bound.
        v = self.velmora
        self.type_at_end_of_year("5")
        self.wait_text("سال", "13005")
        self.tab_to("ماه")
        self.wait_text("سال", "1394")
        va.wait_for(lambda: v.age() != va.NO_AGE, what="leaving the year to calculate")


if __name__ == "__main__":
    va.main()
