#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The typical road as a blind operator walks it: real keys, and what the screen reader says.

    test_screen_reader.py [VELMORA] [unittest arguments]

Orca (43 on Debian 12, 48 on Debian 13) reads the program with its default settings (desktop
keyboard layout); its debug log is the transcript (orca_session.py). Keys come from xdotool,
each once Orca is done with the one before; each check waits, with a timeout, for phrases
Orca speaks after that key, in the order given, in what it said however it split it into
utterances. Orca's text is compared after NFKC and without bidi marks, as whole words.

Besides Orca's words, two things are read from outside: the clipboard after a copy (by a
short GTK client), and the year field's text over AT-SPI after keys on the Persian layout.

VELMORA_TRANSCRIPT=FILE saves the transcript: every key, then what Orca said after it.
"""

import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import orca_session  # noqa: E402
import velmora_app as va  # noqa: E402
from velmora_app import AGE, PREPARATORY, PREPARATORY_ROWS, SHORT  # noqa: E402,F401
from orca_session import normalise, says  # noqa: E402

HELP_AUTHOR = "Brenhold Tarquil"
# What a field's description says after the typical road: the age, then the mode's count.
SUMMARY = f"{AGE}، {PREPARATORY}: قادر به ثبت نام در 6 از 9 شاخه"
YEAR_FOCUSED = ("سال", "1390", "spin button")
RULE = "حداقل سن"            # a row's description, its record's rule, starts so
ROWS = [f"{title}: {status}" for title, status in PREPARATORY_ROWS]   # as a row is read
# The result as copied: the child's birth date, the school year and its rule table (the
# built-in one), the age, the mode, then every row.
RESULT_TEXT = ["تاریخ تولد: 1390/05/20", "سال تحصیلی 96 - 1395", "جدول قوانین: جدول درونی برنامه",
               f"سن ثبت نام: {AGE}", f"مقطع: {PREPARATORY}", *ROWS]
FIRST_GRADE = "اول ابتدایی"   # the mode after آمادگی
DIGITS_ONLY = "فقط رقم پذیرفته می شود"
FIELD_KEYS = "شاخه ها با F6، راهنما با F1"  # what the fields say once a visit
# A GTK client that prints the clipboard's text (GTK comes with Orca); without the
# accessibility bridge, so that it never shows up as an application to Orca.
READ_CLIPBOARD = ("import gi, sys; gi.require_version('Gtk', '3.0'); "
                  "from gi.repository import Gdk, Gtk; "
                  "sys.stdout.write(Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD)"
                  ".wait_for_text() or '')")
# Any verdict a row can show: eligible, no age yet, or so much too young / too old.
VERDICT = re.compile("|".join([
    re.escape(normalise(va.ELIGIBLE)),
    re.escape(normalise(va.NO_AGE)),
    r"\d+ سال و \d+ ماه و \d+ روز (?:کم|اضافه) دارد",
]))
PHRASE_TIMEOUT = 5.0   # Orca speaks within a fraction of a second of the key
MAX_REVIEW_LINES = 60  # a bound on the walk down the window, far above its lines


class OrcaRoad(unittest.TestCase):
    """A fresh program read by Orca for each test; VOICE is the language of Orca's voice
    (None: Orca's own default)."""
    maxDiff = None
    VOICE = None

    def setUp(self):
        self.orca = orca_session.OrcaSession(va.executable(), voice_language=self.VOICE).start()
        self.addCleanup(self.orca.stop)
        self.addCleanup(self.save_transcript)

    def save_transcript(self):
        path = os.environ.get("VELMORA_TRANSCRIPT")
        if not path:
            return
        with open(path, "w", encoding="utf-8") as out:
            for key, utterances in self.orca.transcript():
                out.write(f"{key}\n")
                for text in utterances:
                    # An utterance of several lines (a row's rule) goes on indented.
                    first, *more = text.split("\n")
                    out.write(f"    » {first}\n")
                    out.writelines(f"      {line}\n" for line in more)

    def expect(self, after, *phrases):
        """Orca says, after log position `after`, each of phrases in this order: a phrase, or
        a tuple of phrases said together (orca_session.Speech)."""
        return self.orca.wait_spoken(*phrases, timeout=PHRASE_TIMEOUT * len(phrases),
                                     after=after)

    def expect_not(self, after, phrase):
        """Orca said nothing with phrase after log position `after` (key() has waited until
        Orca was done with the key)."""
        spoken = self.orca.spoken_since(after)
        self.assertFalse([text for text in spoken if says(text, phrase)],
                         f"Orca said {phrase!r}; all it said: {spoken}")

    def expect_row(self, after):
        """Orca says, after log position `after`, one of the rows, its title then its status."""
        va.wait_for(lambda: any(says(" ".join(self.orca.spoken_since(after)), row)
                                for row in ROWS), PHRASE_TIMEOUT,
                    f"Orca to read a row; it said {self.orca.spoken_since(after)}")

    @staticmethod
    def clipboard():
        result = subprocess.run(
            [sys.executable, "-c", READ_CLIPBOARD], capture_output=True, encoding="utf-8",
            timeout=orca_session.STEP_TIMEOUT,
            env=dict(os.environ, NO_AT_BRIDGE="1", PYTHONIOENCODING="utf-8"))
        if result.returncode:
            raise AssertionError(f"reading the clipboard: {result.stderr.strip()}")
        return result.stdout

    def program(self):
        """The program over AT-SPI (the process Orca's session started), for reading only."""
        app = va.VelmoraApp(va.executable())
        app.process = dict(self.orca.processes)["velmora"]
        return app.attach()

    @staticmethod
    def set_layout(layout):
        subprocess.run(["setxkbmap", layout], check=True, timeout=orca_session.STEP_TIMEOUT)

    def review_window(self):
        """Flat review from the window's top line down to its last: what Orca says."""
        o = self.orca
        after = o.key("KP_Insert+KP_Home")           # the top of the window
        lines = o.spoken_since(after)
        for _ in range(MAX_REVIEW_LINES):
            after = o.key("KP_Page_Up")               # the next line; none after the last
            spoken = o.spoken_since(after)
            if not spoken:
                return lines
            lines.extend(spoken)
        self.fail(f"flat review found no last line: {lines}")

    @staticmethod
    def rows_read(lines):
        """[(title, verdict)] of the review lines that carry a verdict, in reading order;
        a line whose verdict comes before its title gives (title, verdict, 'verdict first')."""
        rows = []
        for line in map(normalise, lines):
            match = VERDICT.search(line)
            if not match:
                continue
            before, after = line[:match.start()], line[match.end():]
            title = (before + after).strip(" :،,.-")
            row = (title, match.group(0))
            rows.append(row if before.strip(" :،,.-") else row + ("verdict first",))
        return rows



class ScreenReaderRoad(OrcaRoad):
    def test_typical_road(self):
        o = self.orca
        with self.subTest(step="start: the focus in the year field, read whole"):
            self.expect(o.program_start, ("سال", "1300"))

        with self.subTest(step=f"Ctrl+3: the mode {PREPARATORY}"):
            self.expect(o.key("ctrl+3"), f"مقطع: {PREPARATORY}")

        for digits, field in (("1390", "ماه"), ("5", "روز")):
            with self.subTest(step=f"type {digits}, Tab: {field} with its value"):
                o.key(*digits)
                self.expect(o.key("Tab"), (field, "1"))

        with self.subTest(step="type 20, Tab: the focus back in the year, the age and count"):
            o.key("2", "0")
            self.expect(o.key("Tab"), YEAR_FOCUSED, ("سن ثبت نام", SUMMARY))

        with self.subTest(step="F6: the rows, each its title, status, then its rule; F6 back"):
            self.expect(o.key("F6"), "List with 9 items", ROWS[0], RULE)
            self.expect(o.key("Down"), ROWS[1], RULE)
            self.expect(o.key("End"), ROWS[-1], RULE)
            self.expect(o.key("F6"), YEAR_FOCUSED)

        with self.subTest(step="Ctrl+F1: the ribbon minimised (the rows), restored (the year)"):
            after = o.key("ctrl+F1")
            self.expect(after, "List with 9 items")
            self.expect_row(after)
            self.expect(o.key("ctrl+F1"), YEAR_FOCUSED)

        for key, value in (("Up", "1391"), ("Down", "1390")):
            with self.subTest(step=f"{key} in the year field: the new value"):
                self.expect(o.key(key), value)

        with self.subTest(step="flat review: the rows, each its title then its verdict"):
            lines = self.review_window()
            self.assertEqual(self.rows_read(lines), PREPARATORY_ROWS,
                             f"the rows as read; the window's lines were {lines}")

        with self.subTest(step="Shift+F10: the result menu on copy; Return copies the result"):
            self.expect(o.key("shift+F10"), "کپی نتیجه")
            # Return closes the menu as it is pressed; its release may not reach Orca.
            self.expect(o.key("Return", released=False), "notification نتیجه کپی شد")
            try:
                va.wait_for(lambda: self.clipboard().splitlines() == RESULT_TEXT,
                            PHRASE_TIMEOUT, "the clipboard to hold the result")
            except AssertionError:
                self.assertEqual(self.clipboard().splitlines(), RESULT_TEXT, "the clipboard")
                raise

        with self.subTest(step="Ctrl+PageDown: the modes; Down, space chooses; Ctrl+PageUp"):
            after = o.key("ctrl+Next")
            self.expect(after, "مقطع panel", PREPARATORY, "selected radio button",
                        "قادر به ثبت نام در 6 از 9 شاخه")
            self.expect_not(after, "not selected")
            self.expect(o.key("Down"), FIRST_GRADE, "not selected radio button")
            after = o.key("space")
            self.expect(after, "selected", f"notification مقطع: {FIRST_GRADE}: "
                               "در هیچ یک از 9 شاخه قادر به ثبت نام نیست")
            self.expect_not(after, "not selected")
            self.expect(o.key("ctrl+Prior"), YEAR_FOCUSED)

        with self.subTest(step="Persian layout: a Persian digit goes in as 1; a letter is "
                               "refused with a hint"):
            year = self.program().field("سال")
            self.set_layout("ir")
            try:
                o.key("End", "Farsi_1")
                va.wait_for(lambda: va.text_of(year) == "13901", PHRASE_TIMEOUT,
                            f"the Persian 1 to go in as 1 (the year reads {va.text_of(year)!r})")
                o.key("BackSpace")
                va.wait_for(lambda: va.text_of(year) == "1390", PHRASE_TIMEOUT,
                            "BackSpace to take it out again")
                self.expect(o.key("Arabic_sheen"), f"notification {DIGITS_ONLY}")
                self.assertEqual(va.text_of(year), "1390", "the year after a Persian letter")
            finally:
                self.set_layout("us")

        with self.subTest(step="F1: the help box, its text read once"):
            after = o.key("F1")
            self.expect(after, HELP_AUTHOR, "OK")
            said = normalise(" ".join(o.spoken_since(after)))
            self.assertEqual(said.count(HELP_AUTHOR), 1, f"the help box's text; Orca said {said}")


class SpeechInItsTurn(OrcaRoad):
    """What Orca says is of the date the fields show, said once, and never dropped."""

    def test_every_word_in_its_turn(self):
        o = self.orca
        out_of_range = "بیرون از بازه 1300 تا 1394 است؛ 1394 گذاشته شد"
        with self.subTest(step="the typical road: the keys hint said once, with the mode"):
            o.key("ctrl+3")
            for digits in ("1390", "5"):
                o.key(*digits)
                o.key("Tab")
            o.key("2", "0")
            self.expect(o.key("Tab"), YEAR_FOCUSED, ("سن ثبت نام", SUMMARY))
            said = normalise(" ".join(o.spoken_since(o.program_start)))
            self.assertEqual(said.count(normalise(FIELD_KEYS)), 1,
                             f"the fields' keys hint; Orca said {said}")

        with self.subTest(step="1385 typed, Ctrl+3: the count of the date typed, with its age"):
            o.key(*"1385")
            after = o.key("ctrl+3")
            self.expect(after, f"10 سال و 1 ماه و 12 روز، مقطع: {PREPARATORY}")
            self.expect_not(after, "6 از 9")

        with self.subTest(step="Ctrl+F1: minimised, then restored, each said with its place"):
            self.expect(o.key("ctrl+F1"), "نوار بالا کوچک شد؛ اکنون در شاخه ها")
            self.expect(o.key("ctrl+F1"), "نوار بالا باز شد؛ اکنون در خانه سال")

        with self.subTest(step="2001 typed, Ctrl+P: the correction said before the dialog"):
            o.key("ctrl+a", *"2001")
            self.expect(o.key("ctrl+p", released=False), f"2001 {out_of_range}", "dialog")
            after = o.key("Escape", released=False)
            # The window, read again as it is activated, says no age of another date.
            self.expect(after, ("سال", "1394", "spin button"))
            self.expect_not(after, "10 سال و 1 ماه و 12 روز")

        with self.subTest(step="2000 typed, Ctrl+Shift+C: the correction and the confirmation"):
            va.wait_for(lambda: va.text_of(self.program().field("سال")) == "1394",
                        PHRASE_TIMEOUT, "the year field to hold the corrected year")
            o.key("ctrl+a", *"2000")
            self.expect(o.key("ctrl+shift+c"), f"2000 {out_of_range}، نتیجه کپی شد")


if __name__ == "__main__":
    va.main()
