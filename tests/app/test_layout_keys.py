#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Control shortcuts on the Persian keyboard layout alone, as a person presses them.

    test_layout_keys.py [VELMORA] [unittest arguments]

Under a window manager (openbox), with `setxkbmap ir` the only layout: its keys give Persian
letters and digits, and xdotool presses the keys by the keysyms that layout has on them
(Arabic_zain on the C key, Farsi_5 on the 5 key), so the X server sends the physical keys.
Ctrl+C and Ctrl+Shift+C copy the result (the clipboard read by a short GTK client, its text and
its HTML table), Ctrl+5 and Ctrl+0 choose modes, Ctrl+F1 minimises and restores the ribbon,
and Ctrl+P opens the print dialog.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import velmora_app as va  # noqa: E402

ACTIVE = va.Atspi.StateType.ACTIVE
# A GTK client that prints the clipboard's text, or its text/html target with "html"; without
# the accessibility bridge, so that it never shows up on the bus.
READ_CLIPBOARD = """
import gi, sys
gi.require_version('Gtk', '3.0')
from gi.repository import Gdk, Gtk
clipboard = Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD)
if sys.argv[1:] == ['html']:
    data = clipboard.wait_for_contents(Gdk.Atom.intern('text/html', False))
    sys.stdout.write(data.get_data().decode('utf-8') if data else '')
else:
    sys.stdout.write(clipboard.wait_for_text() or '')
"""
MODE_5 = "پایان دوره ابتدایی"
MODE_10 = "دوره  متوسطه حرفه ای"


def clipboard(target="text"):
    result = subprocess.run(
        [sys.executable, "-c", READ_CLIPBOARD, target], capture_output=True, encoding="utf-8",
        timeout=va.DEFAULT_TIMEOUT, env=dict(os.environ, NO_AT_BRIDGE="1",
                                             PYTHONIOENCODING="utf-8"))
    if result.returncode:
        raise AssertionError(f"reading the clipboard: {result.stderr.strip()}")
    return result.stdout


class PersianLayoutKeys(va.WindowManagerTestCase):

    def setUp(self):
        super().setUp()
        subprocess.run(["setxkbmap", "ir"], check=True, timeout=va.DEFAULT_TIMEOUT)
        self.addCleanup(subprocess.run, ["setxkbmap", "us"], check=False,
                        timeout=va.DEFAULT_TIMEOUT)

    def test_copy_keys(self):
        v = self.velmora
        v.set_date(1390, 5, 20)
        v.calculate()
        v.wait_age(va.AGE)
        year = v.field("سال")
        # Ctrl+C in a field with nothing selected copies the result.
        self.key("End", "ctrl+Arabic_zain")
        text = va.wait_for(lambda: va.AGE in clipboard() and clipboard(),
                           what="Ctrl+C to copy the result")
        self.assertIn("تاریخ تولد: 1390/05/20", text)
        html = clipboard("html")
        self.assertIn("<table", html)
        self.assertIn(va.AGE, html)
        # Ctrl+A selects the field's text, Ctrl+C copies that.
        self.key("ctrl+Arabic_sheen", "ctrl+Arabic_zain")
        va.wait_for(lambda: clipboard() == "1390", what="Ctrl+A, Ctrl+C to copy the year")
        # Ctrl+Shift+C copies the result everywhere.
        self.key("ctrl+shift+Arabic_jeh")
        va.wait_for(lambda: va.AGE in clipboard(), what="Ctrl+Shift+C to copy the result")
        self.assertEqual(va.text_of(year), "1390", "no Persian letter went into the field")

    def test_mode_keys_and_the_ribbon(self):
        v = self.velmora
        for keys, mode in (("ctrl+Farsi_5", MODE_5), ("ctrl+Farsi_0", MODE_10)):
            self.key(keys)
            va.wait_for(lambda: mode in [va.name(n) for n in va.descendants(v.window)
                                         if va.role(n) == va.Role.LABEL],
                        what=f"{keys} to choose {mode!r}")
        page = v.find(va.Role.FILLER, "سن ثبت نام")
        self.key("ctrl+F1")
        va.wait_for(lambda: not va.showing(page), what="Ctrl+F1 to minimise the ribbon")
        self.key("ctrl+F1")
        va.wait_for(lambda: va.showing(page), what="Ctrl+F1 to restore the ribbon")

    def test_print_key(self):
        v = self.velmora
        v.set_date(1390, 5, 20)
        v.calculate()
        v.wait_age(va.AGE)
        self.key("ctrl+Arabic_hah")
        dialog = va.wait_for(lambda: v.other_window(va.Role.DIALOG), what="Ctrl+P to open the dialog")
        va.wait_for(lambda: va.has_state(dialog, ACTIVE), what="the dialog to take the keyboard")
        self.key("Escape")
        va.wait_for(lambda: v.other_window(va.Role.DIALOG) is None, what="Escape to close the dialog")


if __name__ == "__main__":
    va.main()
