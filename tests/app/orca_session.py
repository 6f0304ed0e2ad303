#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Velmora read by the real screen reader, Orca, in a private headless desktop.

As a module: `OrcaSession(executable).start()` (inside a session from velmora_session.py)
gives the session a private HOME, starts speech-dispatcher, openbox, Orca and then the
program, and reads Orca's debug log as the transcript. `key()` presses keys with xdotool,
each after Orca is done with the one before; `wait_spoken()` waits for a phrase spoken after
a position in the log; `spoken_since()` returns the utterances; `transcript()` pairs every
key with what Orca said after it. `stop()` ends what it started, each process by its id.

As a probe, by hand:

    /usr/bin/python3 tests/app/orca_session.py build/src/velmora \\
        --keys "1 3 9 0 Tab 5 Tab 2 0 Tab Up ctrl+3 F1 KP_Up" [--why] [--log FILE]

prints every key, then what Orca spoke after it (its SPEECH OUTPUT lines) and, with --why,
the log lines in which Orca says why it did not present an event, each with the event.
A key is an xdotool key name or combination (ctrl+3, KP_Insert+KP_Home); KEY*N presses KEY
N times at once (KP_Up*2 makes Orca spell the line). --log FILE keeps Orca's whole debug log.

Flat review with Orca's desktop layout (NumLock off): KP_Home / KP_Up / KP_Page_Up =
previous / current / next line, KP_Left / KP_Begin / KP_Right = previous / current / next
item, KP_Insert+KP_Home / KP_Insert+KP_Page_Up = top / bottom of the window, KP_Divide =
left click on the reviewed item, KP_Subtract = leave flat review, KP_Enter = where am I.

Needs the packages orca, speech-dispatcher, speech-dispatcher-espeak-ng, openbox, xdotool and
x11-utils (xprop), besides those of velmora_session.py and velmora_app.py.

Several sessions may run at once: each has its own display, D-Bus, XDG_RUNTIME_DIR (with
the speech server's socket), HOME, Orca preferences and log. Orca is never started with
--replace (which kills every Orca of the user); in its launcher only, its refusal to start
beside another Orca of the user is switched off and it keeps its process name (python3), so
that no other Orca, started with --replace, takes it for one of its own.
"""

import argparse
import bisect
import json
import os
import re
import shutil
import subprocess
import sys
import time
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import velmora_session  # noqa: E402
from velmora_session import wait_until  # noqa: E402

ORCA = shutil.which("orca") or "orca"     # a Python script; its main() is run by launch_orca
SCREEN_READER_ON = "Screen reader on."
START_TIMEOUT = 30.0      # Orca's start-up (it takes 2-3 s here)
STEP_TIMEOUT = 10.0       # a key, a window, a phrase
QUIET = 0.35              # Orca is done with a key when its log is quiet this long
POLL = 0.02

SPEECHD_CONF = """\
AudioOutputMethod "alsa"
AudioALSADevice "null"
DefaultModule espeak-ng
LogDir "{log_dir}"
"""

_BIDI_MARKS = dict.fromkeys([0x200E, 0x200F, *range(0x202A, 0x202F), *range(0x2066, 0x206A)])

# SPEECH OUTPUT: 'text' then the voice: a dict, a list of one dict, or " voice=NAME{...}".
_SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\S+?)? ?(?:\[?\{.*\}\]?)?$", re.S)
_TIMESTAMP = re.compile(r"^\d\d:\d\d:\d\d\.\d{6} - ")
_CONTINUATION = " " * 18  # orca/debug.py indents a message's further lines by the timestamp
_KEY_DONE = "^^^^^ PROCESS ATSPI_KEY_RELEASED_EVENT: "

# Orca's log lines that say it did not present an event, and why (orca/event_manager.py
# _ignore, orca/scripts/default.py, orca/scripts/toolkits/Qt/script.py,
# orca/script_utilities.py isPresentableTextChangedEventForLocusOfFocus and friends).
WHY = re.compile(
    r"EVENT MANAGER: Ignoring|EVENT MANAGER: Not processing|QT: Ignoring|"
    r"DEFAULT: Ignoring|DEFAULT: Not speaking|DEFAULT: Event is (?:for|redundant)|"
    r"DEFAULT: Event source|DEFAULT: Source|DEFAULT: Old (?:name|description)|"
    r"INFO: Event is not being presented|INFO: Not echoable|DEFAULT: Not clearing state|"
    r"is not active window|ERROR: Event is from|ERROR: New locusOfFocus")
# The event a reason belongs to: filtered when it arrives, or handled when dequeued.
_EVENT_ARRIVED = re.compile(r"EVENT MANAGER: (\S+) for (.*?) in (?:\[application|None)")
_EVENT_DEQUEUED = re.compile(r"EVENT MANAGER: Dequeued (\S+) (.*?) \(")
_SOURCE = re.compile(r"\[(.*?) \| (.*)\]")


def normalise(text):
    """Text as compared: NFKC, no bidi marks, white space runs as one space."""
    text = unicodedata.normalize("NFKC", text).translate(_BIDI_MARKS)
    return " ".join(text.split())


def _words(phrase):
    """A pattern of phrase (normalised) as whole words: '130' is not in '1300', and '1300'
    is not in '13000'."""
    return re.compile(r"(?<!\w)" + re.escape(normalise(phrase)) + r"(?!\w)")


def says(utterance, phrase):
    """Whether phrase is in utterance (both normalised) as whole words."""
    return _words(phrase).search(normalise(utterance)) is not None


class Speech:
    """What Orca said, as one text: its utterances normalised and joined by spaces.

    Orca versions split the same speech into utterances differently (Orca 43 says
    "notification" and the message in one, Orca 48 in two; Orca 48 says a radio button's
    state with its role), so phrases are looked for in what was said, across utterances. The
    phrases of a tuple, said together, may come in any order within TOGETHER utterances (Orca
    43 says a spin button's value before its role, Orca 48 after)."""

    TOGETHER = 3

    def __init__(self, utterances):
        self.starts, self.positions, parts, offset = [], [], [], 0
        for index, text in utterances:
            part = normalise(text)
            self.starts.append(offset)
            self.positions.append(index + 1)
            parts.append(part)
            offset += len(part) + 1
        self.text = " ".join(parts)

    def find(self, phrase, cursor=0):
        """The end of the first saying of phrase (or of a tuple of phrases) at or after the
        offset cursor; None if it was not said."""
        if isinstance(phrase, str):
            match = _words(phrase).search(self.text, cursor)
            return match.end() if match else None
        patterns = [_words(p) for p in phrase]
        first = max(bisect.bisect_right(self.starts, cursor) - 1, 0)
        for k in range(first, len(self.starts)):
            start = max(cursor, self.starts[k])
            last = k + self.TOGETHER
            end = self.starts[last] - 1 if last < len(self.starts) else len(self.text)
            matches = [p.search(self.text, start, end) for p in patterns]
            if all(matches):
                return max(match.end() for match in matches)
        return None

    def position_after(self, offset):
        """The log position after the utterance that holds the text before offset."""
        return self.positions[bisect.bisect_right(self.starts, max(offset - 1, 0)) - 1]


class OrcaLog:
    """Orca's debug log, read as it grows. Positions are indexes into its lines."""

    def __init__(self, path):
        self.path = path
        self.lines = []
        self.partial = b""      # the start of a line still being written
        self._offset = 0

    def read(self):
        """Takes in what was written since the last read; returns the number of lines."""
        try:
            with open(self.path, "rb") as log:
                log.seek(self._offset)
                data = log.read()
        except FileNotFoundError:
            return len(self.lines)
        self._offset += len(data)
        *complete, self.partial = (self.partial + data).split(b"\n")
        self.lines.extend(line.decode("utf-8", "replace") for line in complete)
        return len(self.lines)

    def utterances(self, start=0, end=None):
        """[(line index, text)] of the SPEECH OUTPUT lines in lines[start:end]; a text with
        line breaks goes on over the following indented lines."""
        end = len(self.lines) if end is None else end
        found = []
        i = start
        while i < end:
            at = self.lines[i].find("SPEECH OUTPUT: '")
            if at < 0:
                i += 1
                continue
            text = self.lines[i][at:]
            j = i + 1
            while (not _SPEECH.match(text) and j < end
                   and self.lines[j].startswith(_CONTINUATION)):
                text += "\n" + self.lines[j][len(_CONTINUATION):]
                j += 1
            match = _SPEECH.match(text)
            found.append((i, match.group(1) if match else text[len("SPEECH OUTPUT: '"):]))
            i = j
        return found

    def released_keys(self, start=0):
        """How many key releases Orca finished handling after position start."""
        return sum(1 for line in self.lines[start:] if line.startswith(_KEY_DONE))

    def why(self, start=0, end=None):
        """['event [role | name]: reason'] for the events after start that Orca did not
        present, one line per event type, role and reason, in the order first seen (with
        how many other names and how many times, if more)."""
        end = len(self.lines) if end is None else end
        kinds = {}
        event = ("(no event)", "", None)
        for line in self.lines[start:end]:
            match = _EVENT_DEQUEUED.search(line) or _EVENT_ARRIVED.search(line)
            if match:
                source = _SOURCE.fullmatch(match.group(2))
                # "[role | name]", or as Orca wrote it ("[DEAD]").
                role, name = source.groups() if source else (match.group(2), None)
                event = (match.group(1), role, name)
            elif WHY.search(line):
                kind = kinds.setdefault((event[0], event[1], _TIMESTAMP.sub("", line).strip()),
                                        {"names": [], "count": 0})
                kind["count"] += 1
                if event[2] not in kind["names"]:
                    kind["names"].append(event[2])
        lines = []
        for (event_type, role, reason), kind in kinds.items():
            names, count = kind["names"], kind["count"]
            source = role if names[0] is None else f"[{role} | {names[0]}]"
            more = f" and {len(names) - 1} other names" if len(names) > 1 else ""
            times = f" (×{count})" if count > 1 else ""
            lines.append(f"{event_type} {source}{more}: {reason}{times}")
        return lines


class OrcaSession(velmora_session.Desktop):
    """Speech server, window manager, Orca and the program, started in this order."""

    patience = {"orca": 1.0}   # Orca may ignore SIGTERM for a while; its log is line-buffered

    def __init__(self, executable, keep_log=None, voice_language=None):
        super().__init__()
        self.executable = executable
        self.keep_log = keep_log
        self.voice_language = voice_language   # Orca's default voice's language, or its own
        self.log = None
        self.keys = []             # [(log position before the key, key)]
        self.program_start = 0     # log position before the program started

    # --- life cycle -------------------------------------------------------------------------

    def start(self):
        try:
            self.prepare()
            self._start_speech_dispatcher()
            self.start_window_manager()
            self._start_orca()
            self._start_program()
        except BaseException:
            self.stop()
            raise
        return self

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()
        return False

    def prepare(self):
        super().prepare()
        speechd = os.path.join(self.home, ".config", "speech-dispatcher")
        speechd_log = os.path.join(self.base, "speechd-log")
        self.prefs = os.path.join(self.base, "orca-prefs")     # empty: Orca's defaults
        for folder in (speechd, speechd_log, self.prefs):
            os.makedirs(folder)
        with open(os.path.join(speechd, "speechd.conf"), "w") as conf:
            conf.write(SPEECHD_CONF.format(log_dir=speechd_log))
        if self.voice_language:
            # As an operator sets it in Orca's preferences (Voice: language): the default
            # voice speaks this language; everything else stays Orca's default.
            voice = {"established": True,
                     "family": {"name": "default", "lang": self.voice_language,
                                "dialect": "", "variant": None}}
            prefs = {"general": {}, "pronunciations": {}, "keybindings": {},
                     "profiles": {"default": {"profile": ["Default", "default"],
                                              "pronunciations": {}, "keybindings": {},
                                              "voices": {"default": voice}}}}
            with open(os.path.join(self.prefs, "user-settings.conf"), "w") as conf:
                json.dump(prefs, conf)
        self.log_path = os.path.join(self.base, "orca-debug.log")
        self.log = OrcaLog(self.log_path)

    def _start_speech_dispatcher(self):
        process = self.spawn("speech-dispatcher",
                             ["speech-dispatcher", "--run-single", "--timeout", "0"])
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        wait_until(lambda: os.path.exists(socket), STEP_TIMEOUT,
                   "speech-dispatcher's socket", process)

    def _start_orca(self):
        launcher = [sys.executable, os.path.abspath(__file__), "--launch-orca"]
        process = self.spawn("orca", launcher + ["-u", self.prefs, "--debug-file", self.log_path])
        wait_until(lambda: self._find((SCREEN_READER_ON,), 0), START_TIMEOUT,
                   f"Orca to say {SCREEN_READER_ON!r}", process)
        self.settle()

    def _start_program(self):
        self.program_start = self.mark()
        process = self.spawn("velmora", [self.executable], quiet=False)   # its warnings show
        # openbox activates the window; Orca speaks its title, then the focused field.
        wait_until(lambda: self.spoken_since(self.program_start), STEP_TIMEOUT,
                   "Orca to speak about the program's window", process)
        self.settle(quiet=2 * QUIET)

    def stop(self):
        """Ends every process started here, the last started first, each by its id; keeps
        Orca's log if asked to."""
        self.stop_processes()
        if self.log is not None:
            self.log.read()
        if self.base is not None and self.keep_log and os.path.exists(self.log_path):
            shutil.copyfile(self.log_path, self.keep_log)
        super().stop()

    def program_running(self):
        return any(what == "velmora" and process.poll() is None
                   for what, process in self.processes)

    # --- the transcript ---------------------------------------------------------------------

    def mark(self):
        """The log's current end: what Orca logs from now on comes after this position."""
        return self.log.read()

    def spoken_since(self, position=0, end=None):
        """What Orca spoke after position (and before end), utterance by utterance."""
        self.log.read()
        return [text for _, text in self.log.utterances(position, end)]

    def _find(self, phrases, after):
        """The log position after the saying of the last of phrases, each said after the one
        before (see Speech), after position `after`; None if not all were said."""
        self.log.read()
        speech = Speech(self.log.utterances(after))
        cursor = 0
        for phrase in phrases:
            cursor = speech.find(phrase, cursor)
            if cursor is None:
                return None
        return speech.position_after(cursor)

    def wait_spoken(self, *phrases, timeout=STEP_TIMEOUT, after=0):
        """Waits until Orca has said, after position `after`, each of phrases in this order: a
        phrase, or a tuple of phrases said together (normalised, as whole words, however Orca
        splits them into utterances); returns the position after the last."""
        deadline = time.monotonic() + timeout
        while True:
            found = self._find(phrases, after)
            if found:
                return found
            if time.monotonic() >= deadline:
                raise AssertionError(f"Orca did not say {phrases!r} within {timeout:g} s; it "
                                     f"said {self.spoken_since(after)!r}")
            time.sleep(POLL)

    def why(self, position=0, end=None):
        """Why Orca did not present the events logged after position (see OrcaLog.why)."""
        self.log.read()
        return self.log.why(position, end)

    def settle(self, quiet=QUIET, timeout=STEP_TIMEOUT):
        """Waits until Orca's log has been quiet for `quiet` seconds (or timeout)."""
        deadline = time.monotonic() + timeout
        count, partial = self.log.read(), self.log.partial
        last_change = time.monotonic()
        while True:
            time.sleep(POLL)
            now = time.monotonic()
            if (self.log.read(), self.log.partial) != (count, partial):
                count, partial = len(self.log.lines), self.log.partial
                last_change = now
            elif now - last_change >= quiet or now >= deadline:
                return count

    def transcript(self):
        """[(key or '(start)', [utterances after it, before the next key])]."""
        self.log.read()
        marks = [(self.program_start, "(start)")] + self.keys
        ends = [position for position, _ in marks[1:]] + [len(self.log.lines)]
        return [(name, self.spoken_since(position, end))
                for (position, name), end in zip(marks, ends)]

    # --- keys -------------------------------------------------------------------------------

    def key(self, *keys, released=True):
        """Presses keys (xdotool names; 'ctrl+3'; 'KEY*N' for N presses at once), each
        once Orca is done with the one before. Returns the log position before the first.

        Orca is done with a key when it has handled the key's releases and its log has been
        quiet for a moment (what it says about the key, and the program's events that follow,
        are in the log by then). A key that closes a popup menu on its press may reach Orca
        without its release: with released=False only the quiet is waited for, and the caller
        waits for what Orca says.
        """
        start = self.mark()
        for name in keys:
            combination, _, times = name.partition("*")
            times = int(times or 1)
            before = self.mark()
            self.keys.append((before, name))
            result = subprocess.run(["xdotool", "key", *[combination] * times], env=self.env,
                                    capture_output=True, text=True, timeout=STEP_TIMEOUT)
            if result.returncode or "No such key" in result.stderr:
                raise AssertionError(f"xdotool key {combination}: {result.stderr.strip()}")
            releases = times * len(combination.split("+"))
            try:
                if released:
                    wait_until(lambda: self.log.read() and self.log.released_keys(before)
                               >= releases, STEP_TIMEOUT, f"Orca to handle key {name}")
            finally:
                self.settle()
        return start


# --- Orca's launcher (runs as Orca's process) ---------------------------------------------

def launch_orca(argv):
    """Runs the orca script's main() with argv, its --debug-file opened line-buffered.

    The script opens that file with open(path, 'w') in its main(); the open that module
    sees is replaced, in this process only. Its pgrep for other Orcas of the user is off and
    it keeps this process's name (see the module's notes).
    """
    import builtins

    with open(ORCA, encoding="utf-8") as script:
        code = compile(script.read(), ORCA, "exec")
    module = {"__name__": "orca_main", "__file__": ORCA}
    exec(code, module)      # defines main() and the rest; runs nothing
    debug_file = argv[argv.index("--debug-file") + 1]

    def line_buffered_open(file, mode="r", *args, **kwargs):
        if file == debug_file:
            return builtins.open(file, mode, buffering=1, encoding="utf-8",
                                 errors="backslashreplace")
        return builtins.open(file, mode, *args, **kwargs)

    module["open"] = line_buffered_open
    module["otherOrcas"] = lambda: []
    module["setProcessName"] = lambda name: False
    sys.argv = [ORCA] + argv
    sys.exit(module["main"]())


# --- the probe ----------------------------------------------------------------------------

def probe(arguments):
    parser = argparse.ArgumentParser(
        prog="orca_session.py", description="Keys to Velmora; what Orca says after each.")
    parser.add_argument("executable", help="the built program (build/src/velmora)")
    parser.add_argument("--keys", default="", help="xdotool key names, separated by spaces")
    parser.add_argument("--why", action="store_true",
                        help="also the log lines that tell why Orca did not present an event")
    parser.add_argument("--log", help="keep Orca's whole debug log in this file")
    args = parser.parse_args(arguments)
    if not os.access(args.executable, os.X_OK):
        sys.exit(f"no program at {args.executable}")
    keep_log = os.path.abspath(args.log) if args.log else None
    began = time.monotonic()
    session = OrcaSession(os.path.abspath(args.executable), keep_log=keep_log).start()
    try:
        def show(title, position, end):
            print(title)
            for text in session.spoken_since(position, end):
                print(f"    » {text}")
            if args.why:
                for line in session.why(position, end):
                    print(f"    ? {line}")
            sys.stdout.flush()

        show(f"(start, {time.monotonic() - began:.1f} s)", session.program_start,
             session.mark())
        for name in args.keys.split():
            try:
                before = session.key(name)
            except AssertionError as error:
                print(f"{name}\n    ! {error}")
                continue
            show(name, before, session.mark())
            if not session.program_running():
                print("    ! the program has ended")
                break
    finally:
        session.stop()
    print(f"({time.monotonic() - began:.1f} s)")


if __name__ == "__main__":
    if sys.argv[1:2] == ["--launch-orca"]:
        launch_orca(sys.argv[2:])
    velmora_session.run_inside_session()
    probe(sys.argv[1:])
