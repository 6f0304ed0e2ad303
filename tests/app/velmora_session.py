#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A private headless desktop in which a screen-reader client can meet Velmora.

    velmora_session.py COMMAND [ARG...]

runs COMMAND inside a fresh X server and a fresh D-Bus session with accessibility switched
on, and exits with COMMAND's exit code. The tests call `run_inside_session()` first, which
re-runs the calling script this way unless it already runs inside such a session. Inside
it, `Desktop` adds a window manager (and a panel) for the tests that need one, and
`start_process`, `end_process`, `start_xvfb` and `wait_until` are the session's ways to start,
end and wait for other processes.

The session is one nobody else uses, so that tests run side by side and never touch the
user's own desktop:
- Xvfb on a display it picks itself (-displayfd, so no race for a number), -nolisten tcp,
  24-bit colour (for the colour checks on screenshots), and -noreset: without it the server
  resets when its last client leaves, which between two short clients (xdotool, xprop)
  wipes the root window's properties, the accessibility bus's address among them;
- dbus-run-session with a private XDG_RUNTIME_DIR (where the buses' sockets live) and
  GSETTINGS_BACKEND=memory (no settings read from or written to the user's);
- inside it, before the program starts: org.a11y.Bus.GetAddress (starts the accessibility
  bus) and org.a11y.Status IsEnabled = true. Qt's accessibility bridge reads the flag when
  the application starts, so set first, the program registers with the accessibility bus
  from its first window, as on a desktop where a screen reader runs.

Every process started here is ended here, each by its id or its session's process group:
- on the way out (also on SIGTERM/SIGINT/SIGHUP) Xvfb and what is left of the
  dbus-run-session group (the bus daemons it activated) are ended; the outer process is a
  child subreaper, so the daemons, which detach themselves, are reaped here too;
- if the outer process is killed outright, Xvfb and dbus-run-session get SIGTERM
  (PR_SET_PDEATHSIG), the inner script gets it in turn, and it ends its whole process
  group (the bus daemons and the program) before it exits.
"""

import ctypes
import os
import re
import select
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

MARKER = "VELMORA_A11Y_SESSION"
SCREEN = "1280x1024x24"
STARTUP_TIMEOUT = 10.0

_libc = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1
_PR_SET_CHILD_SUBREAPER = 36


def die_with_parent():
    """For preexec_fn: the child gets SIGTERM when the process that started it dies."""
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM, 0, 0, 0)


def start_xvfb(env, screen=SCREEN):
    """Starts Xvfb with a screen of that size (WIDTHxHEIGHTxDEPTH); returns it and its display."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
         "-screen", "0", screen],
        pass_fds=(write_end,), env=env, stdin=subprocess.DEVNULL,
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
    os.close(write_end)
    data = b""
    deadline = time.monotonic() + STARTUP_TIMEOUT
    try:
        while not data.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            if remaining <= 0 or xvfb.poll() is not None:
                raise RuntimeError("Xvfb did not report a display")
            ready, _, _ = select.select([read_end], [], [], remaining)
            if ready:
                chunk = os.read(read_end, 64)
                if not chunk:
                    raise RuntimeError("Xvfb closed -displayfd without a display")
                data += chunk
    except BaseException:
        end_process(xvfb)
        raise
    finally:
        os.close(read_end)
    return xvfb, ":" + data.decode().strip()


def end_process(process, group=False, timeout=5.0):
    """Ends the process (or its process group) with SIGTERM, and SIGKILL after timeout."""
    if process is None or process.poll() is not None:
        return
    try:
        if group:
            os.killpg(process.pid, signal.SIGTERM)
        else:
            process.terminate()
        process.wait(timeout)
    except subprocess.TimeoutExpired:
        if group:
            os.killpg(process.pid, signal.SIGKILL)
        else:
            process.kill()
        process.wait()
    except ProcessLookupError:
        pass


def _live_members(pgid):
    """Processes of the group that still run (zombies, which no one may reap here, do not)."""
    members = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as stat:
                fields = stat.read().rsplit(b")", 1)[1].split()
        except OSError:
            continue
        if int(fields[2]) == pgid and fields[0] not in (b"Z", b"X"):
            members.append(int(entry))
    return members


def _end_group_leftovers(pgid):
    """Ends what is left of the session's process group (the bus daemons it activated)."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        if not _live_members(pgid):
            return
        try:
            os.killpg(pgid, sig)
        except ProcessLookupError:
            return
        deadline = time.monotonic() + 2.0
        while time.monotonic() < deadline and _live_members(pgid):
            time.sleep(0.02)


def _reap_orphans():
    """Waits for the orphans this process adopted as a subreaper (the bus daemons)."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def run_in_session(command, x_server=True):
    """Runs command (a list) in a fresh X server + D-Bus session; returns its exit code.

    Without x_server there is no X server and no DISPLAY: the command brings its own display
    server (a Wayland compositor) into the session, and Qt's platform is wayland.
    """
    # The bus daemons detach themselves; as a subreaper this process adopts them when they
    # do, so they end as its children (and are reaped here), never as orphans elsewhere.
    _libc.prctl(_PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    runtime_dir = tempfile.mkdtemp(prefix="velmora-a11y-")
    os.chmod(runtime_dir, 0o700)
    env = dict(os.environ)
    for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY",
                 "QT_QPA_PLATFORM", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY",
                 "NO_AT_BRIDGE", "SESSION_MANAGER"):
        env.pop(name, None)
    env.update({
        "XDG_RUNTIME_DIR": runtime_dir,
        "GSETTINGS_BACKEND": "memory",
        "QT_QPA_PLATFORM": "xcb" if x_server else "wayland",
        "LC_ALL": env.get("LC_ALL") or "C.UTF-8",
        MARKER: "1",
    })
    xvfb = session = None
    previous = {}

    def on_signal(signum, _frame):
        raise SystemExit(128 + signum)

    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        previous[sig] = signal.signal(sig, on_signal)
    try:
        if x_server:
            xvfb, display = start_xvfb(env)
            env["DISPLAY"] = display
        session = subprocess.Popen(["dbus-run-session", "--"] + list(command), env=env,
                                   start_new_session=True, preexec_fn=die_with_parent)
        return session.wait()
    finally:
        if session is not None:
            end_process(session, group=True)
            _end_group_leftovers(session.pid)
        end_process(xvfb)
        _reap_orphans()
        for sig, handler in previous.items():
            signal.signal(sig, handler)
        shutil.rmtree(runtime_dir, ignore_errors=True)


def enable_accessibility():
    """Inside the session: starts the accessibility bus and sets org.a11y.Status IsEnabled."""
    base = ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus"]
    subprocess.run(base + ["org.a11y.Bus.GetAddress"], check=True, timeout=STARTUP_TIMEOUT,
                   stdout=subprocess.DEVNULL)
    subprocess.run(base + ["org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                           "string:IsEnabled", "variant:boolean:true"],
                   check=True, timeout=STARTUP_TIMEOUT, stdout=subprocess.DEVNULL)


def run_inside_session(x_server=True):
    """Called first by a script: re-runs it inside a session unless it already is in one.

    Outside, this never returns (the process exits with the inner run's exit code). Inside,
    it makes the script die with its parent, switches accessibility on and returns.
    x_server=False gives a session without an X server (see run_in_session).
    """
    if os.environ.get(MARKER) != "1":
        sys.exit(run_in_session([sys.executable, os.path.abspath(sys.argv[0])] + sys.argv[1:],
                                x_server))
    _end_session_with_this_process()
    enable_accessibility()


def _end_session_with_this_process():
    """Inside: a SIGTERM (also the one sent when dbus-run-session dies) ends the whole session.

    dbus-run-session leaves its bus daemons running when it is killed; this process shares
    their process group, and takes them (and the program) with it.
    """
    def on_term(signum, _frame):
        signal.signal(signal.SIGTERM, signal.SIG_DFL)
        os.killpg(os.getpgrp(), signal.SIGTERM)
        # The outer process removes the runtime folder too, if it still can.
        shutil.rmtree(os.environ.get("XDG_RUNTIME_DIR", ""), ignore_errors=True)
        os._exit(128 + signum)

    signal.signal(signal.SIGTERM, on_term)
    die_with_parent()


# --- inside the session: processes, X's view, the desktop --------------------------------

POLL = 0.02


def start_process(command, env=None, quiet=False, stderr=None):
    """Starts command with no standard input, to die with this process. quiet sends its
    output to /dev/null; otherwise its standard output is this process's, and its standard
    error goes to stderr (None: this process's)."""
    if quiet:
        stdout = stderr = subprocess.DEVNULL
    else:
        stdout = None
    return subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=stdout,
                            stderr=stderr, preexec_fn=die_with_parent)


def wait_until(predicate, timeout, what, process=None):
    """Polls predicate until it returns something true, and returns that; raises on timeout,
    or as soon as process (if given) has ended."""
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if process is not None and process.poll() is not None:
            raise AssertionError(f"{what}: {process.args[0]} ended with {process.returncode}")
        if time.monotonic() >= deadline:
            raise AssertionError(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(POLL)


def x_run(*command):
    """The output of an X tool run on the session's display."""
    return subprocess.run(command, capture_output=True, text=True, check=True,
                          timeout=STARTUP_TIMEOUT).stdout


def screen_size():
    """(width, height) of the display's screen, as the X server has it."""
    dimensions = x_run("xdpyinfo").split("dimensions:", 1)[1].split()[0]
    width, height = (int(n) for n in dimensions.split("x"))
    return width, height


def work_area():
    """(x, y, width, height) of the first desktop's work area, as the window manager has it."""
    values = x_run("xprop", "-root", "_NET_WORKAREA").split("=", 1)[-1]
    numbers = [int(n) for n in re.findall(r"-?\d+", values)]
    return tuple(numbers[:4]) if len(numbers) >= 4 else None


class Desktop:
    """A desktop on the session's display: openbox, and with panel=True a tint2 panel, in a
    private HOME in the session's runtime folder (which the session removes even when this
    process is killed before stop()). spawn() starts further processes in it; stop() ends
    them all, the last started first, each by its id, and removes the folder."""

    STEP_TIMEOUT = 10.0
    # How long a process may take to end on SIGTERM before it is killed, by what it is.
    patience = {}

    def __init__(self):
        self.base = None
        self.home = None
        self.env = None
        self.processes = []        # [(what, Popen)] in the order started

    def start(self, panel=False):
        try:
            self.prepare()
            self.start_window_manager()
            if panel:
                self.start_panel()
        except BaseException:
            self.stop()
            raise
        return self

    def prepare(self):
        if os.environ.get(MARKER) != "1":
            raise RuntimeError(f"a {type(self).__name__} runs inside a session of "
                               "velmora_session.py")
        self.base = tempfile.mkdtemp(prefix="velmora-desktop-",
                                     dir=os.environ.get("XDG_RUNTIME_DIR"))
        self.home = os.path.join(self.base, "home")
        os.makedirs(self.home)
        self.env = dict(os.environ)
        self.env.update({
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_STATE_HOME": os.path.join(self.home, ".local", "state"),
        })

    def spawn(self, what, command, quiet=True):
        """Starts command in the desktop's environment; stop() ends it."""
        process = start_process(command, env=self.env, quiet=quiet)
        self.processes.append((what, process))
        return process

    def start_window_manager(self):
        # openbox names itself the window manager (_NET_SUPPORTING_WM_CHECK) before it has
        # taken over the screen, and a window mapped in between may stay unmanaged, never
        # given the keyboard. Its --startup command runs once it has taken over.
        ready = os.path.join(self.base, "openbox-ready")
        process = self.spawn("openbox", ["openbox", "--sm-disable",
                                         "--startup", f"touch {shlex.quote(ready)}"])
        wait_until(lambda: os.path.exists(ready), self.STEP_TIMEOUT,
                   "openbox to take over the screen", process)

    def start_panel(self):
        height = screen_size()[1]
        process = self.spawn("tint2", ["tint2"])
        # The panel reserves its strip: the work area is smaller than the screen.
        wait_until(lambda: (work_area() or (0, 0, 0, height))[3] < height, self.STEP_TIMEOUT,
                   "the panel to reserve its strip of the screen", process)

    def stop_processes(self):
        """Ends every process started here, the last started first, each by its id."""
        for what, process in reversed(self.processes):
            end_process(process, timeout=self.patience.get(what, 3.0))
        self.processes = []

    def stop(self):
        self.stop_processes()
        if self.base is not None:
            shutil.rmtree(self.base, ignore_errors=True)
            self.base = None


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    if os.environ.get(MARKER) == "1":
        _end_session_with_this_process()
        enable_accessibility()
        sys.exit(subprocess.call(sys.argv[1:]))
    # The command runs after the accessibility flag is set: this script runs itself inside.
    sys.exit(run_in_session([sys.executable, os.path.abspath(__file__)] + sys.argv[1:]))
