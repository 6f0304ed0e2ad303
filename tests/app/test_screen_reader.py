#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The typical road as a blind operator walks it: real keys, and what the screen reader says.

    test_screen_reader.py [VELMORA] [unittest arguments]

Orca 43 reads the program with its default settings (desktop keyboard layout); its debug log
is the transcript (orca_session.py). Keys come from xdotool, each once Orca is done with the
one before; each check waits, with a timeout, for a phrase Orca speaks after that key. Orca's
text is compared after NFKC and without bidi marks, as whole words.

VELMORA_TRANSCRIPT=FILE saves the transcript: every key, then what Orca said after it.
"""

import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import orca_session  # noqa: E402
import velmora_app as va  # noqa: E402
from velmora_app import AGE, PREPARATORY, PREPARATORY_ROWS, SHORT  # noqa: E402,F401
from orca_session import normalise, says  # noqa: E402

HELP_AUTHOR = "Brenhold Tarquil"
# Any verdict a row can show: eligible, no age yet, or so much too young / too old.
VERDICT = re.compile("|".join([
    re.escape(normalise(va.ELIGIBLE)),
    re.escape(normalise(va.NO_AGE)),
    r"\d+ سال و \d+ ماه و \d+ روز (?:کم|اضافه) دارد",
]))
PHRASE_TIMEOUT = 5.0   # Orca speaks within a fraction of a second of the key
MAX_REVIEW_LINES = 60  # a bound on the walk down the window, far above its lines


class ScreenReaderRoad(unittest.TestCase):
    maxDiff = None

    def setUp(self):
        self.orca = orca_session.OrcaSession(va.executable()).start()
        self.addCleanup(self.orca.stop)
        self.addCleanup(self.save_transcript)

    def save_transcript(self):
        path = os.environ.get("VELMORA_TRANSCRIPT")
        if not path:
            return
        with open(path, "w", encoding="utf-8") as out:
            for key, utterances in self.orca.transcript():
                out.write(f"{key}\n")
                out.writelines(f"    » {text}\n" for text in utterances)

    def expect(self, after, *utterances):
        """Orca says, after log position `after`, each of utterances: a phrase, or a tuple
        of phrases said together in one utterance."""
        for phrases in utterances:
            self.orca.wait_spoken(phrases, PHRASE_TIMEOUT, after)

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

    def test_typical_road(self):
        o = self.orca
        with self.subTest(step="start: the focus in the year field, read whole"):
            self.expect(o.program_start, ("سال", "1300"))

        for digits, field in (("1390", "ماه"), ("5", "روز")):
            with self.subTest(step=f"type {digits}, Tab: {field} with its value"):
                o.key(*digits)
                self.expect(o.key("Tab"), (field, "1"))

        with self.subTest(step="type 20, Tab: the age, and the focus back in the year"):
            o.key("2", "0")
            self.expect(o.key("Tab"), AGE, ("سال", "1390"))

        for key, value in (("Up", "1391"), ("Down", "1390")):
            with self.subTest(step=f"{key} in the year field: the new value"):
                self.expect(o.key(key), value)

        with self.subTest(step=f"Ctrl+3: the mode {PREPARATORY}"):
            self.expect(o.key("ctrl+3"), PREPARATORY)

        with self.subTest(step="flat review: the rows, each its title then its verdict"):
            lines = self.review_window()
            self.assertEqual(self.rows_read(lines), PREPARATORY_ROWS,
                             f"the rows as read; the window's lines were {lines}")

        with self.subTest(step="F1: the help box"):
            self.expect(o.key("F1"), HELP_AUTHOR)


if __name__ == "__main__":
    va.main()
