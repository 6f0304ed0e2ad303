#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Qt's own texts in Persian, and a sheet printed from a field not yet left, by keys alone.

    test_persian.py [VELMORA] [unittest arguments]

Under a window manager (openbox), as a person works: the field's own menu (a right click)
and Qt's print dialog read in Persian over AT-SPI; a year typed into a calculated window
and printed at once with Ctrl+P is the year on the sheet, with its age (the PDF read back
with pdftotext), and the confirmation a screen reader hears names the file and its folder.
"""

import os
import re
import subprocess
import sys
import tempfile
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import velmora_app as va  # noqa: E402

ACTIVE = va.Atspi.StateType.ACTIVE
PERSIAN = re.compile("[\u0600-\u06ff]")
ENGLISH_MENU = {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"}
_BIDI_MARKS = dict.fromkeys([0x200E, 0x200F, *range(0x202A, 0x202F), *range(0x2066, 0x206A)])


def pdf_lines(path):
    """The PDF's text lines as pdftotext gives them: NFKC (its Persian comes in presentation
    forms), without bidi marks."""
    text = subprocess.run(["pdftotext", path, "-"], check=True, capture_output=True,
                          text=True).stdout
    text = unicodedata.normalize("NFKC", text).translate(_BIDI_MARKS)
    return text.splitlines()


def letters(text):
    return "".join(c for c in text if c.isalpha())


class Persian(va.WindowManagerTestCase):

    def test_field_menu_in_persian(self):
        v = self.velmora
        shown = va.watch_menus(self)
        v.click_centre(v.field("سال"))
        v.xdotool("click", "3")
        menu = va.wait_for(lambda: shown and va.showing(shown[-1]) and shown[-1],
                           what="a right click to open the field's menu")
        names = [va.name(item) for item in va.children(menu) if va.role(item) == va.Role.MENU_ITEM]
        self.assertTrue(names, "the menu has items")
        self.assertFalse(ENGLISH_MENU & {name.replace("&", "") for name in names},
                         f"no English item: {names}")
        self.assertTrue(all(PERSIAN.search(name) for name in names), f"Persian items: {names}")
        self.key("Escape")
        va.wait_for(lambda: not va.showing(menu), what="Escape to close the menu")
        self.assertEqual(v.age(), va.NO_AGE, "the menu is no exit from the field")

    def test_sheet_of_a_year_typed_and_printed_at_once(self):
        v = self.velmora
        for typed in ("1390", "Tab", "5", "Tab", "20", "Tab"):
            v.xdotool("key", "Tab") if typed == "Tab" else v.xdotool("type", typed)
        v.wait_age(va.AGE)
        # Back in the year field, its text selected: another child's year, not left.
        va.wait_for(lambda: self.focused("سال"), what="the focus back in the year field")
        v.xdotool("type", "1385")
        va.wait_for(lambda: va.text_of(v.field("سال")) == "1385", what="the year typed")

        self.key("ctrl+p")
        dialog = va.wait_for(lambda: self.velmora.other_window(va.Role.DIALOG),
                             what="the print dialog")
        va.wait_for(lambda: va.has_state(dialog, ACTIVE), what="the dialog to take the keyboard")
        title = va.name(dialog)
        self.assertTrue(PERSIAN.search(title) and "Print" not in title,
                        f"the print dialog's title in Persian: {title!r}")
        # The field was taken as left: the window shows the child being printed.
        self.assertEqual(v.age(), "10 سال و 1 ماه و 12 روز")

        folder = tempfile.mkdtemp(prefix="velmora-sheet-")
        self.addCleanup(lambda: subprocess.run(["rm", "-rf", folder], check=False))
        path = os.path.join(folder, "sheet.pdf")
        file_field = va.wait_for(
            lambda: next((node for node in va.descendants(dialog)
                          if va.role(node) == va.Role.TEXT and va.text_of(node).endswith(".pdf")),
                         None), what="the dialog's file name field")
        va.Atspi.EditableText.set_text_contents(file_field, path)
        va.wait_for(lambda: va.text_of(file_field) == path, what="the file name set")
        self.key("Return")
        va.wait_for(lambda: self.velmora.other_window(va.Role.DIALOG) is None,
                    what="Return to print")
        va.wait_for(lambda: os.path.exists(path) and os.path.getsize(path) > 0,
                    what="the sheet to be written")
        va.wait_for(lambda: subprocess.run(["pdfinfo", path], capture_output=True).returncode
                    == 0, what="the sheet to be complete")
        # The window tells a screen reader the news first, then where the sheet went.
        printed = f"برگه چاپ شد: «sheet.pdf» در پوشه «{folder}»"
        va.wait_for(lambda: va.name(v.find(va.Role.NOTIFICATION)) == printed,
                    what=f"the confirmation {printed!r}")

        lines = pdf_lines(path)
        words = [set(re.findall(r"\d+", line)) for line in lines]
        self.assertTrue(any("1385" in numbers for numbers in words),
                        f"the sheet holds the year typed:\n{lines}")
        self.assertFalse(any("1390" in numbers for numbers in words),
                         "the sheet holds nothing of the child calculated before")
        age_line = [numbers for line, numbers in zip(lines, words)
                    if letters("سال و ماه و روز") in letters(line)]
        self.assertIn({"10", "1", "12"}, [numbers & {"10", "1", "12"} for numbers in age_line],
                      f"the sheet holds that year's age:\n{lines}")


if __name__ == "__main__":
    va.main()
