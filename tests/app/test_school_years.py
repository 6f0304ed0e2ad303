#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""School years from table files, met from outside.

    test_school_years.py [VELMORA] [unittest arguments]

The program starts with a private XDG_DATA_HOME whose velmora/rules/ holds a good table of
another school year (1405-06) and a bad one, and no other data folder (XDG_DATA_DIRS names
a folder that does not exist, so no installed table enters). Under openbox, as a desktop has
it, the keys come from xdotool and the program is read over AT-SPI: the newest school year
chosen at start (the school-year item, the year field's range, the file's modes), the rows'
verdicts against the file's limits reckoned here on the school's scale, the bad file told to
a screen reader and listed, disabled, in the choice of the school year (Ctrl+Shift+Y), and
the built-in school year chosen there by keys.
"""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import velmora_app as va  # noqa: E402
from velmora_app import AGE, PREPARATORY, PREPARATORY_ROWS  # noqa: E402

HEADING = "سال تحصیلی,کد مقطع,نام مقطع,نام شاخه,حداقل سن,حداکثر سن"
CLOSED = "در این پایه ثبت نام انجام نمی شود"
ENABLED = va.Atspi.StateType.ENABLED
CHECKED = va.Atspi.StateType.CHECKED

FILE_YEAR = 1405
# The good table's modes, each (id, name, [(record, minimum, maximum)]), in file order. The
# first has the id and name of the built-in "آمادگی", so it stays chosen when the school year
# changes. Born 1390/05/20, a child is 15 years, 1 month and 12 days old on 1405/07/01: of
# age for some records, short of others, over others, and the closed record refuses anyone.
MODES = [
    (3, PREPARATORY, [("شاخه یک", 12, 18), ("شاخه دو", 16, 20), ("شاخه سه", 10, 14),
                      ("شاخه بسته", 15, 0)]),
    (21, "مقطع ویژه", [("پایه یکم", 6, 15), ("پایه دوم", 15, 16)]),
    (22, "مقطع پایانی", [("پایه آخر", 20, 25)]),
]
BIRTH = (1390, 5, 20)
# Line 3 gives a minimum above its maximum: the file is refused whole, by that line and the
# minimum's column.
BAD = f"{HEADING}\n1406,3,{PREPARATORY},شاخه,4,8\n1406,3,{PREPARATORY},شاخه دیگر,7,5\n"
# File names stand isolated (U+2068 ... U+2069) in the Persian texts.
BAD_PLACE = "«\u2068bad.csv\u2069»، سطر 3، ستون 5 (حداقل سن)"


# --- the school's scale, reckoned here: 31-day months, 372-day years ----------------------

def day_number(year, month, day):
    return (year - 1301) * 372 + (month - 1) * 31 + day


def age_on_first_day(school_year, birth):
    return day_number(school_year, 7, 1) - day_number(*birth)


def parts(days):
    return f"{days // 372} سال و {days % 372 // 31} ماه و {days % 31} روز"


def verdict(age, minimum, maximum):
    if maximum == 0:
        return CLOSED
    if age < minimum * 372:
        return parts(minimum * 372 - age) + " کم دارد"
    if age > maximum * 372:
        return parts(age - maximum * 372) + " اضافه دارد"
    return va.ELIGIBLE


def school_year_name(year):
    return f"سال تحصیلی {(year + 1) % 100:02d} - {year}"


class SchoolYears(va.WindowManagerTestCase):

    @classmethod
    def setUpClass(cls):
        cls.data_home = tempfile.mkdtemp(prefix="velmora-data-",
                                         dir=os.environ.get("XDG_RUNTIME_DIR"))
        cls.addClassCleanup(shutil.rmtree, cls.data_home, ignore_errors=True)
        rules = os.path.join(cls.data_home, "velmora", "rules")
        os.makedirs(rules)
        lines = [HEADING] + [f"{FILE_YEAR},{mode_id},{mode},{record},{minimum},{maximum}"
                             for mode_id, mode, records in MODES
                             for record, minimum, maximum in records]
        with open(os.path.join(rules, "good.csv"), "w", encoding="utf-8") as good:
            good.write("\r\n".join(lines) + "\r\n")  # as a spreadsheet saves it
        with open(os.path.join(rules, "bad.csv"), "w", encoding="utf-8") as bad:
            bad.write(BAD)
        super().setUpClass()

    @classmethod
    def program_env(cls):
        return dict(os.environ, XDG_DATA_HOME=cls.data_home,
                    XDG_DATA_DIRS=os.path.join(cls.data_home, "none"))

    # --- reading the window -------------------------------------------------------------

    def info_group(self):
        return self.velmora.find(va.Role.FILLER, "مقطع و سال تحصیلی")

    def year_item(self):
        """The school-year item: with table files a button that opens the choice."""
        return self.velmora.find(va.Role.PUSH_BUTTON, root=self.info_group())

    def mode_label(self):
        return va.name(self.velmora.find(va.Role.LABEL, root=self.info_group()))

    def year_range(self):
        field = self.velmora.field("سال")
        return (int(va.Atspi.Value.get_minimum_value(field)),
                int(va.Atspi.Value.get_maximum_value(field)))

    def mode_names(self):
        return [va.name(item) for item in self.velmora.mode_buttons()]

    def rows(self):
        return [(title, status) for status, title in self.velmora.row_texts()]

    def announcement(self):
        """The last message the program gave a screen reader (its notification's name)."""
        return va.name(self.velmora.find(va.Role.NOTIFICATION))

    def wait_school_year(self, year):
        expected = school_year_name(year)
        va.wait_for(lambda: va.name(self.year_item()) == expected,
                    what=f"the school-year item to read {expected!r} "
                         f"(it reads {va.name(self.year_item())!r})")

    def open_choice(self, shown):
        """Ctrl+Shift+Y from the window: the choice of the school year, and its items."""
        shown.clear()
        self.key("ctrl+shift+y")
        menu = va.wait_for(lambda: shown and va.showing(shown[-1]) and shown[-1],
                           what="Ctrl+Shift+Y to open the choice of the school year")
        return menu, va.children(menu)

    # --- the tests ------------------------------------------------------------------------

    def test_the_newest_school_year_is_chosen_at_start(self):
        self.wait_school_year(FILE_YEAR)
        # The 95 years before the school year's first.
        self.assertEqual(self.year_range(), (FILE_YEAR - 95, FILE_YEAR - 1))
        self.assertEqual(va.text_of(self.velmora.field("سال")), str(FILE_YEAR - 95))
        self.assertEqual(self.mode_names(), [mode for _, mode, _ in MODES])
        self.assertEqual([va.checked(item) for item in self.velmora.mode_buttons()],
                         [True] + [False] * (len(MODES) - 1))
        self.assertEqual(self.mode_label(), MODES[0][1])
        self.assertEqual(self.rows(), [(record, va.NO_AGE) for record, _, _ in MODES[0][2]])

    def test_the_verdicts_follow_the_files_limits(self):
        v = self.velmora
        # Typed as a person types: each field's text is selected when the focus enters it,
        # and leaving the day for the year calculates.
        for field_name, typed, next_field in (("سال", BIRTH[0], "ماه"), ("ماه", BIRTH[1], "روز"),
                                              ("روز", BIRTH[2], "سال")):
            v.xdotool("type", typed)
            field = v.field(field_name)
            va.wait_for(lambda: va.text_of(field) == str(typed),
                        what=f"field {field_name!r} to read {typed} "
                             f"(it reads {va.text_of(field)!r})")
            self.key("Tab")
            va.wait_for(lambda: self.focused(next_field),
                        what=f"Tab to move the focus to {next_field!r}")
        age = age_on_first_day(FILE_YEAR, BIRTH)
        v.wait_age(parts(age))

        for number, (_, mode, records) in enumerate(MODES, start=1):
            with self.subTest(mode=mode):
                self.key(f"ctrl+{number}")
                va.wait_for(lambda: self.mode_label() == mode,
                            what=f"Ctrl+{number} to choose {mode!r}")
                expected = [(record, verdict(age, minimum, maximum))
                            for record, minimum, maximum in records]
                va.wait_for(lambda: self.rows() == expected,
                            what=f"the rows of {mode!r} to read {expected} "
                                 f"(they read {self.rows()})")
        # Each kind of verdict was met.
        verdicts = {verdict(age, minimum, maximum)
                    for _, _, records in MODES for _, minimum, maximum in records}
        self.assertIn(va.ELIGIBLE, verdicts)
        self.assertIn(CLOSED, verdicts)
        self.assertTrue(any(text.endswith(" کم دارد") for text in verdicts))
        self.assertTrue(any(text.endswith(" اضافه دارد") for text in verdicts))

    def test_the_refused_file_is_told_and_the_built_in_year_chosen(self):
        v = self.velmora
        # Told to a screen reader at start, with the file's name, line and column.
        va.wait_for(lambda: BAD_PLACE in self.announcement(),
                    what=f"an announcement naming {BAD_PLACE!r} "
                         f"(the last one reads {self.announcement()!r})")
        self.wait_school_year(FILE_YEAR)
        v.set_date(*BIRTH)
        v.calculate()
        v.wait_age(parts(age_on_first_day(FILE_YEAR, BIRTH)))

        # The choice: the school years, newest first, the one shown checked, then the refused
        # file with its reason, which cannot be chosen.
        shown = va.watch_menus(self)
        menu, items = self.open_choice(shown)
        choices = [item for item in items if va.role(item) != va.Role.SEPARATOR]
        names = [va.name(item) for item in choices]
        self.assertEqual(len(names), 3, va.describe(menu))
        self.assertEqual(names[:2], [f"{school_year_name(FILE_YEAR)} («\u2068good.csv\u2069»)",
                                     f"{school_year_name(1395)} (جدول درونی برنامه)"])
        self.assertTrue(names[2].startswith(f"پذیرفته نشد: {BAD_PLACE}: "), names[2])
        self.assertEqual([va.has_state(item, ENABLED) for item in choices], [True, True, False])
        self.assertEqual([va.has_state(item, CHECKED) for item in choices], [True, False, False])
        va.wait_for(lambda: va.has_focus(choices[0]),
                    what="the choice to open on the school year shown")

        # Down, Return: the built-in school year, its range, its modes, and the date
        # calculated again for it.
        self.key("Down")
        va.wait_for(lambda: va.has_focus(choices[1]), what="Down to reach the built-in year")
        self.key("Return")
        va.wait_for(lambda: not va.showing(menu), what="Return to close the choice")
        self.wait_school_year(1395)
        self.assertEqual(self.year_range(), (1300, 1394))
        self.assertLength(v.mode_buttons(), 10, "the built-in table's modes")
        self.assertEqual(self.mode_label(), PREPARATORY, "the mode of the same id stays chosen")
        v.wait_age(AGE)
        va.wait_for(lambda: self.rows() == PREPARATORY_ROWS,
                    what=f"the built-in rows of {PREPARATORY!r} (they read {self.rows()})")

        # The choice opens again with the built-in year checked.
        _, items = self.open_choice(shown)
        choices = [item for item in items if va.role(item) != va.Role.SEPARATOR]
        self.assertEqual([va.has_state(item, CHECKED) for item in choices], [False, True, False])


if __name__ == "__main__":
    va.main()
