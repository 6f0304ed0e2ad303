#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up phases, velmora's against the minimal window's, on a private Xvfb.

    python3 bench/startup/phases.py build/bench/startup/startup_phases [--runs 31]
    python3 bench/startup/phases.py --wrapper /usr/lib/wine/wine64 startup_phases.exe

Runs `startup_phases` and `startup_phases --minimal 705x530` alternately (A B B A ...), after a
warm-up run of each, and prints each phase's median in milliseconds. The phases are wall time
inside the process from main() on: the application object (for velmora also fontconfig's
start and Tahoma), the windows (velmora's form and its set-up, then the data holder), the
school years (the wait for the table files read on their own thread, and the choice), show
(for velmora FormShow: the mode items, the 59 rows, SetMode; then the native window), the
first exposure, and the first paint with its flush. What happens before main (exec and the
dynamic linker) is in run.py's totals only.
"""

import argparse
import os
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from run import start_xvfb  # noqa: E402


def run(argv, env):
    line = subprocess.run(argv, env=env, capture_output=True, text=True, check=True).stdout
    return {name: float(value) for name, value in
            (part.split("=") for part in line.split())}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="startup_phases")
    parser.add_argument("--runs", type=int, default=31)
    parser.add_argument("--wrapper", default="",
                        help="a program that runs it, e.g. Wine's loader for the Windows build")
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    wrapper = [args.wrapper] if args.wrapper else []
    pid, display = start_xvfb()
    try:
        env = {k: v for k, v in os.environ.items()
               if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR")}
        env["DISPLAY"] = display
        argvs = {"velmora": wrapper + [program],
                 "minimal": wrapper + [program, "--minimal", "705x530"]}
        for argv in argvs.values():
            run(argv, env)
        results = {name: [] for name in argvs}
        for index in range(args.runs):
            order = ["velmora", "minimal"] if index % 2 == 0 else ["minimal", "velmora"]
            for name in order:
                results[name].append(run(argvs[name], env))
    finally:
        os.kill(pid, 15)
        os.waitpid(pid, 0)
    phases = ["application", "home", "windows", "years", "show", "expose", "paint", "total"]
    print(f"start-up phases, medians of {args.runs} alternating runs, ms")
    print(f"{'phase':14}{'velmora':>10}{'minimal':>10}{'difference':>12}")
    for phase in phases:
        v = [r[phase] for r in results["velmora"] if phase in r]
        m = [r[phase] for r in results["minimal"] if phase in r]
        mv = statistics.median(v) if v else 0.0
        mm = statistics.median(m) if m else 0.0
        print(f"{phase:14}{mv:10.2f}{mm:10.2f}{mv - mm:12.2f}")


if __name__ == "__main__":
    main()
