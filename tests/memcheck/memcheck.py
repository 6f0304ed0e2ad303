#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a program under valgrind's memcheck and judges what it reports.

    memcheck.py --ours DIR [--ours DIR ...] [--suppressions FILE ...] -- PROGRAM [ARGS...]

Fails when the program fails, when memory is definitely lost and the allocation's stack runs
through our code (a frame whose source lies under one of the --ours folders), or when memcheck
reports an error of another kind (invalid access, uninitialised value, bad free) with our code
on its stack. Reports lost only inside the platform's libraries are listed but do not fail;
known ones are silenced by the suppression files. Each report that is not silenced comes with
a suppression entry, ready to be copied into a suppression file once it is known to be the
platform's.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

LEAK_KINDS = ("Leak_DefinitelyLost", "Leak_IndirectlyLost", "Leak_PossiblyLost",
              "Leak_StillReachable")


def frames(error):
    stack = error.find("stack")
    return [] if stack is None else stack.findall("frame")


def frame_path(frame):
    directory = frame.findtext("dir")
    name = frame.findtext("file")
    if not name:
        return None
    return os.path.normpath(os.path.join(directory, name) if directory else name)


def is_ours(error, ours):
    for frame in frames(error):
        path = frame_path(frame)
        if path and any(path == d or path.startswith(d + os.sep) for d in ours):
            return True
    return False


def describe(error):
    what = error.find("xwhat")
    text = what.findtext("text") if what is not None else error.findtext("what")
    lines = [f"{error.findtext('kind')}: {text}"]
    for frame in frames(error)[:25]:
        where = frame_path(frame)
        line = frame.findtext("line")
        place = f"{where}:{line}" if where else frame.findtext("obj") or "?"
        lines.append(f"    {frame.findtext('fn') or '???'}  ({place})")
    suppression = error.find("suppression/rawtext")
    if suppression is not None:
        lines.append("  suppression:")
        lines.extend("    " + l for l in suppression.text.strip().splitlines())
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ours", action="append", default=[], required=True)
    parser.add_argument("--suppressions", action="append", default=[])
    parser.add_argument("program", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    program = args.program[1:] if args.program[:1] == ["--"] else args.program
    ours = [os.path.normpath(os.path.abspath(d)) for d in args.ours]

    with tempfile.TemporaryDirectory() as scratch:
        xml_file = os.path.join(scratch, "memcheck.xml")
        command = ["valgrind", "--tool=memcheck", "--leak-check=full",
                   "--show-leak-kinds=definite", "--errors-for-leak-kinds=definite",
                   "--num-callers=40", "--gen-suppressions=all", "--xml=yes",
                   f"--xml-file={xml_file}"]
        command += [f"--suppressions={s}" for s in args.suppressions]
        print(" ".join(command + program), flush=True)
        status = subprocess.run(command + program).returncode
        root = ET.parse(xml_file).getroot()

    errors = root.findall("error")
    failures = []
    platform_lost = 0
    for error in errors:
        kind = error.findtext("kind")
        if kind in LEAK_KINDS and kind != "Leak_DefinitelyLost":
            continue
        if is_ours(error, ours):
            failures.append(error)
        else:
            if kind == "Leak_DefinitelyLost":
                platform_lost += int(error.findtext("xwhat/leakedbytes") or 0)
            print("platform report, not ours:\n" + describe(error), flush=True)

    lost_ours = sum(int(e.findtext("xwhat/leakedbytes") or 0) for e in failures
                    if e.findtext("kind") == "Leak_DefinitelyLost")
    suppressed = sum(int(pair.findtext("count")) for pair in root.findall("suppcounts/pair"))
    for error in failures:
        print("OURS:\n" + describe(error), flush=True)
    print(f"memcheck: program exit status {status}; definitely lost through our code: "
          f"{lost_ours} bytes; other errors in our code: "
          f"{sum(1 for e in failures if e.findtext('kind') != 'Leak_DefinitelyLost')}; "
          f"definitely lost in the platform only: {platform_lost} bytes; "
          f"suppressed reports: {suppressed}")
    return 1 if status != 0 or failures else 0


if __name__ == "__main__":
    sys.exit(main())
