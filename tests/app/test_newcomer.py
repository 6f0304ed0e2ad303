#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A blind newcomer's first child, as Orca speaks it with its voice set to Persian.

    test_newcomer.py [VELMORA] [unittest arguments]

Orca's default voice speaks Persian (espeak-ng's "fa", as docs/using.md tells a screen-reader
user to choose it). The road: a whole date typed at 20 ms a key, the result spoken once, with
the way to the records; a year retyped over the child, no half-typed result spoken; F6 on a
new child's first row, each row with its place and the list's end; the Menu key on a row;
the ribbon minimised, then Tab; a mode key on the mode tab; F1's keys.

VELMORA_TRANSCRIPT=FILE saves the transcript, as test_screen_reader.py does.
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import orca_session  # noqa: E402
import velmora_app as va  # noqa: E402
from orca_session import says  # noqa: E402
from test_screen_reader import OrcaRoad  # noqa: E402

AGE_CAPTION = "سن ثبت نام"
WAY = "برای شنیدن شاخه ها F6 را بزنید"
MINIMISED = "نوار بالا کوچک شده است؛ Ctrl+F1 آن را باز می کند"
FIFTH_MODE = "پایان دوره ابتدایی"  # Ctrl+5


class NewcomerRoad(OrcaRoad):
    VOICE = "fa"

    def type_fast(self, *keys, delay_ms=20):
        """Keys typed at one every delay_ms, without waiting for Orca; returns the log
        position before the first, once Orca has been quiet for a moment after them."""
        o = self.orca
        start = o.mark()
        o.keys.append((start, " ".join(keys) + f" (at {delay_ms} ms a key)"))
        subprocess.run(["xdotool", "key", "--delay", str(delay_ms), *keys], env=o.env,
                       check=True, timeout=orca_session.STEP_TIMEOUT)
        o.settle()
        return start

    def results_spoken(self, after):
        """What Orca said of a result (a notification with the age) after log position after."""
        return [text for text in self.orca.spoken_since(after) if says(text, AGE_CAPTION)]

    def test_first_child(self):
        o = self.orca
        with self.subTest(step="a whole date typed at 20 ms a key: its result, once"):
            after = self.type_fast("ctrl+a", "1", "3", "8", "9", "Tab", "0", "7", "Tab",
                                   "0", "1", "Tab")
            self.expect(after, ("notification", AGE_CAPTION, "6 سال و 0 ماه و 0 روز", WAY))
            results = self.results_spoken(after)
            self.assertEqual(len(results), 1, f"the results spoken: {results}")

        with self.subTest(step="Orca's voice speaks Persian"):
            # Orca's log gives each utterance's voice after its text, on its line or the next.
            lines = o.log.lines
            voices = ["\n".join(lines[i:i + 3]) for i in range(after, len(lines))
                      if "SPEECH OUTPUT" in lines[i] and "6 سال" in lines[i]]
            self.assertTrue(voices, "the result's speech line in Orca's log")
            persian = re.compile(r"""lang['"]?\s*[:=]\s*['"]?fa\b""")
            self.assertTrue(all(persian.search(voice) for voice in voices),
                            f"the voice of the result: {voices}")

        with self.subTest(step="a year retyped over the child: no half-typed result"):
            after = o.key("ctrl+a", "1", "3", "9", "2", "Tab")
            self.assertEqual(self.results_spoken(after), [],
                             "leaving the year spoke a result with the last child's month")
            o.key("Tab")
            self.expect(o.key("Tab"), ("notification", "3 سال و 0 ماه و 0 روز"))
            self.assertFalse([text for text in o.spoken_since(after) if says(text, WAY)],
                             "the way to the records is said once a run")

        with self.subTest(step="F6: the first row, with its place; Down; F6 back"):
            self.expect(o.key("F6"), "List with 9 items", "1 از 9")
            self.expect(o.key("Down"), "2 از 9")
            o.key("F6")

        with self.subTest(step="another child: F6 on its first row again"):
            o.key("ctrl+a", "1", "3", "9", "1", "Tab", "Tab", "Tab")
            self.expect(o.key("F6"), "1 از 9")

        with self.subTest(step="End, Down: the end of the list"):
            self.expect(o.key("End"), "9 از 9")
            self.expect(o.key("Down"), ("notification", "پایان فهرست"))

        with self.subTest(step="the Menu key on a row: the menu on its first item"):
            self.expect(o.key("Menu"), "کپی نتیجه")
            # Escape closes the menu as it is pressed; its release may not reach Orca.
            self.expect(o.key("Escape", released=False), "escape")

        with self.subTest(step="the ribbon minimised, then Tab: why the keys stay"):
            o.key("ctrl+F1")
            self.expect(o.key("Tab"), ("notification", MINIMISED))
            o.key("ctrl+F1")

        with self.subTest(step="a mode key on the mode tab: the focus on the mode chosen"):
            o.key("ctrl+Next")
            self.expect(o.key("ctrl+5"), FIFTH_MODE)
            o.key("ctrl+Prior")

        with self.subTest(step="F1: the help box with the program's keys"):
            after = o.key("F1")
            for phrase in ("Brenhold Tarquil", "F6", "Ctrl+F1"):
                self.expect(after, phrase)


if __name__ == "__main__":
    va.main()
