#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up benchmark: velmora against a minimal Qt window, on a private Xvfb.

    python3 bench/startup/run.py build/src/velmora build/bench/startup/startup_minimal
    python3 bench/startup/run.py --wrapper /usr/lib/wine/wine64 velmora.exe startup_minimal.exe

Each run starts one program and times it from the moment it is spawned to its first
frame, then closes it and reads its peak memory. The programs run alternately (A B B A ...)
after one unmeasured warm-up run each, and the medians are printed side by side with their
ratio, and with the median of the ratios of the runs made next to each other ("paired").

First frame, measured from outside the same way for both programs: the driver watches the
X server with the DAMAGE extension. Every top-level window created on the (otherwise empty)
display gets a damage object at once, long before it is mapped. The frame is complete when
the rectangles the client has drawn into the mapped window since it was mapped cover the
whole window. Qt gives a top-level window no background, so the server paints nothing
itself; only the program's own drawing counts. No program is changed or told it is timed.

Peak memory: the program is closed with WM_DELETE_WINDOW, as a window manager closes it,
a moment after its first frame; its maximum resident set size comes from wait4().
"""

import argparse
import ctypes
import ctypes.util
import os
import select
import signal
import statistics
import sys
import tempfile
import time

# --- Xlib and XDamage through ctypes (the run-time libraries are all that is needed) ---

Window = ctypes.c_ulong
Atom = ctypes.c_ulong


class XAnyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", Window)]


class XCreateWindowEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("parent", Window), ("window", Window), ("x", ctypes.c_int),
                ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("override_redirect", ctypes.c_int)]


class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("event", Window), ("window", Window), ("override_redirect", ctypes.c_int)]


class XConfigureEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("event", Window), ("window", Window), ("x", ctypes.c_int),
                ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("above", Window),
                ("override_redirect", ctypes.c_int)]


class XDestroyWindowEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("event", Window), ("window", Window)]


class XRectangle(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort)]


class XDamageNotifyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("drawable", Window), ("damage", ctypes.c_ulong), ("level", ctypes.c_int),
                ("more", ctypes.c_int), ("timestamp", ctypes.c_ulong), ("area", XRectangle),
                ("geometry", XRectangle)]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", Window), ("message_type", Atom), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("any", XAnyEvent), ("create", XCreateWindowEvent),
                ("map", XMapEvent), ("configure", XConfigureEvent),
                ("destroy", XDestroyWindowEvent),
                ("damage", XDamageNotifyEvent), ("client", XClientMessageEvent),
                ("pad", ctypes.c_long * 24)]


CREATE_NOTIFY, DESTROY_NOTIFY, MAP_NOTIFY, CONFIGURE_NOTIFY, CLIENT_MESSAGE = 16, 17, 19, 22, 33
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
DAMAGE_REPORT_RAW_RECTANGLES = 0


def load_x11():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    damage = ctypes.CDLL(ctypes.util.find_library("Xdamage") or "libXdamage.so.1")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = Window
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSelectInput.argtypes = [ctypes.c_void_p, Window, ctypes.c_long]
    x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XInternAtom.restype = Atom
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(XEvent)]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    # A window that is gone by the time a request about it arrives is no error for us.
    handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
    x11._ignore_errors = handler_type(lambda display, error: 0)
    x11.XSetErrorHandler.argtypes = [handler_type]
    x11.XSetErrorHandler(x11._ignore_errors)
    damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                             ctypes.POINTER(ctypes.c_int)]
    damage.XDamageQueryVersion.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                           ctypes.POINTER(ctypes.c_int)]
    damage.XDamageCreate.restype = ctypes.c_ulong
    damage.XDamageCreate.argtypes = [ctypes.c_void_p, Window, ctypes.c_int]
    return x11, damage


class Watcher:
    """Follows the top-level windows of one display and reports their first full frame."""

    def __init__(self, display_name):
        self.x11, self.xdamage = load_x11()
        self.display = self.x11.XOpenDisplay(display_name.encode())
        if not self.display:
            sys.exit(f"cannot open display {display_name}")
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not self.xdamage.XDamageQueryExtension(self.display, ctypes.byref(event_base),
                                                  ctypes.byref(error_base)):
            sys.exit("the X server has no DAMAGE extension")
        major, minor = ctypes.c_int(1), ctypes.c_int(1)
        self.xdamage.XDamageQueryVersion(self.display, ctypes.byref(major), ctypes.byref(minor))
        self.damage_notify = event_base.value
        self.root = self.x11.XDefaultRootWindow(self.display)
        self.x11.XSelectInput(self.display, self.root, SUBSTRUCTURE_NOTIFY_MASK)
        self.x11.XSync(self.display, 0)
        self.fd = self.x11.XConnectionNumber(self.display)
        self.wm_protocols = self.x11.XInternAtom(self.display, b"WM_PROTOCOLS", 0)
        self.wm_delete = self.x11.XInternAtom(self.display, b"WM_DELETE_WINDOW", 0)
        self.reset()

    def reset(self):
        self.sizes = {}  # top-level window -> (width, height)
        self.drawn = {}  # mapped top-level window -> bounding box of drawing since its map
        self.mapped_at = None
        self.frame_at = None
        self.frame_window = None

    def pump(self, timeout):
        """Handles the events that arrive within timeout seconds."""
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready and not self.x11.XPending(self.display):
            return
        event = XEvent()
        while self.x11.XPending(self.display):
            self.x11.XNextEvent(self.display, ctypes.byref(event))
            self.handle(event, time.monotonic_ns())

    def handle(self, event, now):
        kind = event.type
        if kind == CREATE_NOTIFY and event.create.parent == self.root:
            window = event.create.window
            self.sizes[window] = (event.create.width, event.create.height)
            self.xdamage.XDamageCreate(self.display, window, DAMAGE_REPORT_RAW_RECTANGLES)
            self.x11.XFlush(self.display)
        elif kind == CONFIGURE_NOTIFY and event.configure.window in self.sizes:
            self.sizes[event.configure.window] = (event.configure.width, event.configure.height)
        elif kind == MAP_NOTIFY and event.map.window in self.sizes:
            self.drawn[event.map.window] = None
            if self.mapped_at is None:
                self.mapped_at = now
        elif kind == DESTROY_NOTIFY:
            self.sizes.pop(event.destroy.window, None)
            self.drawn.pop(event.destroy.window, None)
        elif kind == self.damage_notify:
            window = event.damage.drawable
            if window not in self.drawn or self.frame_at is not None:
                return
            area = event.damage.area
            box = (area.x, area.y, area.x + area.width, area.y + area.height)
            seen = self.drawn[window]
            if seen:
                box = (min(seen[0], box[0]), min(seen[1], box[1]), max(seen[2], box[2]),
                       max(seen[3], box[3]))
            self.drawn[window] = box
            width, height = self.sizes[window]
            if box[0] <= 0 and box[1] <= 0 and box[2] >= width and box[3] >= height:
                self.frame_at = now
                self.frame_window = window

    def close(self, window):
        """Asks the window to close, as a window manager does."""
        event = XEvent()
        event.client.type = CLIENT_MESSAGE
        event.client.window = window
        event.client.message_type = self.wm_protocols
        event.client.format = 32
        event.client.data[0] = self.wm_delete
        event.client.data[1] = 0  # CurrentTime
        self.x11.XSendEvent(self.display, window, 0, 0, ctypes.byref(event))
        self.x11.XFlush(self.display)


def start_xvfb():
    """Starts Xvfb on a display it picks itself; returns (process id, display name)."""
    read_end, write_end = os.pipe()
    os.set_inheritable(write_end, True)
    pid = os.posix_spawnp("Xvfb", ["Xvfb", "-displayfd", str(write_end), "-noreset",
                                   "-nolisten", "tcp", "-screen", "0", "1280x1024x24"],
                          os.environ, file_actions=[
                              (os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
                              (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)])
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            sys.exit("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return pid, ":" + number.decode().strip()


def run_once(watcher, argv, env, settle, log):
    """Runs argv once; returns (ms to map, ms to first frame, peak RSS in KiB, window size)."""
    program = argv[0]
    watcher.reset()
    start = time.monotonic_ns()
    pid = os.posix_spawn(program, argv, env, file_actions=[
        (os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
        (os.POSIX_SPAWN_OPEN, 2, log, os.O_WRONLY | os.O_CREAT | os.O_APPEND, 0o644)])
    deadline = time.monotonic() + 30
    while watcher.frame_at is None:
        if time.monotonic() > deadline:
            os.kill(pid, signal.SIGKILL)
            os.wait4(pid, 0)
            sys.exit(f"{program} showed no frame within 30 s (see {log})")
        watcher.pump(0.05)
    size = watcher.sizes[watcher.frame_window]
    # Let the program finish what it does right after its first frame before closing it.
    settle_until = time.monotonic() + settle
    while time.monotonic() < settle_until:
        watcher.pump(settle_until - time.monotonic())
    watcher.close(watcher.frame_window)
    closed_by = time.monotonic() + 10
    while True:
        done, status, usage = os.wait4(pid, os.WNOHANG)
        if done:
            break
        if time.monotonic() > closed_by:
            print(f"warning: {program} did not close; killed", file=sys.stderr)
            os.kill(pid, signal.SIGKILL)
            done, status, usage = os.wait4(pid, 0)
            break
        watcher.pump(0.01)
    while watcher.sizes:  # wait for its windows to be gone before the next run
        watcher.pump(0.05)
        if time.monotonic() > closed_by + 5:
            break
    return ((watcher.mapped_at - start) / 1e6, (watcher.frame_at - start) / 1e6,
            usage.ru_maxrss, size)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="the program to measure (velmora)")
    parser.add_argument("reference", help="the minimal window program")
    parser.add_argument("--runs", type=int, default=15, help="measured runs of each (15)")
    parser.add_argument("--settle", type=float, default=0.5,
                        help="seconds a program stays open after its first frame (0.5)")
    parser.add_argument("--natural-size", action="store_true",
                        help="show the reference at its own size, not the program's")
    parser.add_argument("--verbose", action="store_true", help="print every run")
    parser.add_argument("--wrapper", default="",
                        help="a program that runs both, e.g. Wine's loader for the Windows build")
    args = parser.parse_args()
    program, reference = os.path.abspath(args.program), os.path.abspath(args.reference)
    wrapper = [args.wrapper] if args.wrapper else []
    names = [os.path.basename(program), os.path.basename(reference)]

    xvfb_pid, display = start_xvfb()
    try:
        watcher = Watcher(display)
        env = {k: v for k, v in os.environ.items()
               if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR")}
        env["DISPLAY"] = display
        results = {name: [] for name in names}
        with tempfile.TemporaryDirectory() as logs:
            log = [os.path.join(logs, "program.log"), os.path.join(logs, "reference.log")]
            # Warm-up runs (page cache, font caches), which also tell the program's window size.
            width, height = run_once(watcher, wrapper + [program], env, args.settle, log[0])[3]
            argvs = [wrapper + [program],
                     wrapper + [reference] + ([] if args.natural_size else [f"{width}x{height}"])]
            reference_size = run_once(watcher, argvs[1], env, args.settle, log[1])[3]
            for run in range(args.runs):
                for index in ([0, 1] if run % 2 == 0 else [1, 0]):
                    figures = run_once(watcher, argvs[index], env, args.settle, log[index])
                    results[names[index]].append(figures)
                    if args.verbose:
                        print(f"{names[index]:>16}: map {figures[0]:7.1f} ms, "
                              f"first frame {figures[1]:7.1f} ms, peak RSS {figures[2]} KiB")
    finally:
        os.kill(xvfb_pid, signal.SIGTERM)
        os.waitpid(xvfb_pid, 0)

    medians = {name: [statistics.median(r[i] for r in runs) for i in range(3)]
               for name, runs in results.items()}
    a, b = medians[names[0]], medians[names[1]]
    print(f"start-up under Xvfb, medians of {args.runs} alternating runs each; windows "
          f"{width}x{height} and {reference_size[0]}x{reference_size[1]}")
    print(f"{'':18}{names[0]:>16}{names[1]:>16}{'ratio':>8}{'paired':>8}")
    rows = [("window mapped, ms", 0, "{:.1f}"), ("first frame, ms", 1, "{:.1f}"),
            ("peak RSS, KiB", 2, "{:.0f}")]
    for label, i, fmt in rows:
        # Runs n of both programs ran next to each other, under much the same load from the
        # rest of the machine; the median of their ratios is steadier than the ratio of the
        # medians when that load changes during the benchmark.
        paired = statistics.median(x[i] / y[i] for x, y in zip(results[names[0]],
                                                               results[names[1]]))
        print(f"{label:18}{fmt.format(a[i]):>16}{fmt.format(b[i]):>16}{a[i] / b[i]:>8.3f}"
              f"{paired:>8.3f}")


if __name__ == "__main__":
    main()
