#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Takes the documentation's screenshot of Velmora after the typical road.

    screenshot.py [VELMORA] [OUTPUT]

VELMORA defaults to build-app/src/velmora and OUTPUT to docs/screenshot.png (both under
the source tree). The program runs in a private headless session (velmora_session.py):
birth date 1390/5/20, Calculate, mode "آمادگی" (six rows in green, three in red), then
back to the page "سن" so that the date and the age show. The picture is the window alone,
cropped to its screen extents, taken once the screen has stopped changing.
"""

import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import velmora_session  # noqa: E402

DEFAULT_OUTPUT = os.path.normpath(os.path.join(HERE, "..", "..", "docs", "screenshot.png"))


def main():
    velmora_session.run_inside_session()
    import velmora_app as va

    args = sys.argv[1:]
    executable = os.path.abspath(args[0]) if args else va.DEFAULT_EXECUTABLE
    output = os.path.abspath(args[1]) if len(args) > 1 else DEFAULT_OUTPUT

    with va.VelmoraApp(executable) as v:
        # The pointer away from the window: no hover highlight in the picture.
        v.xdotool("mousemove", 0, 0)
        v.set_date(1390, 5, 20)
        v.calculate()
        v.wait_age("5 سال و 1 ماه و 12 روز")
        v.choose_mode("آمادگی")
        va.wait_for(lambda: len(v.rows()) == 9 and v.window_size() == (705, 530),
                    what="the nine rows of آمادگی")
        v.choose_tab("سن")
        rect = va.extents(v.window)

        # Repaints may trail the accessibility reports: wait for two equal pictures.
        previous = [None]

        def settled():
            picture = va.grab(rect).pixels
            same = picture == previous[0]
            previous[0] = picture
            return same
        time.sleep(0.1)
        va.wait_for(settled, what="the screen to settle")

        x, y, w, h = rect
        os.makedirs(os.path.dirname(output), exist_ok=True)
        subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                        output], check=True, timeout=va.DEFAULT_TIMEOUT)
        print(f"{output}: {w}x{h}")


if __name__ == "__main__":
    main()
