#!/usr/bin/python3
"""The game played by ear with Debian's own screen reader, Orca, started before the game.

    test_orca.py PROGRAM

A blind player's keys only: Tab to move, Orca's left-click key (keypad slash) to take a
figure, Enter to row, Orca's Where Am I (keypad Enter, also with Orca's modifier), its flat
review of the current line (keypad 8), and space to close the eaten dialog. What Orca says is read from its debug output ("SPEECH OUTPUT" lines),
through a pseudo-terminal, so that each line arrives as it is written.
"""

import os
import re
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop, fail  # noqa: E402

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\[?\{'established")
# What Orca says of the control that takes the focus ends with its role.
FOCUS = re.compile(r"(push button|image)\.$")


class OrcaOutput(threading.Thread):
    """Orca's debug lines, read from the master side of the terminal it writes to."""

    def __init__(self, fd, copy):
        super().__init__(daemon=True)
        self.fd = fd
        self.copy = copy
        self.lines = []
        self.changed = threading.Condition()

    def run(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                return
            if not chunk:
                return
            self.copy.write(chunk.decode(errors="replace"))
            pending += chunk
            *complete, pending = pending.split(b"\n")
            with self.changed:
                self.lines.extend(line.decode(errors="replace").rstrip("\r") for line in complete)
                self.changed.notify_all()

    def mark(self):
        with self.changed:
            return len(self.lines)

    def spoken(self, since=0):
        with self.changed:
            lines = self.lines[since:]
        return [m.group(1) for m in map(SPOKEN.search, lines) if m]

    def wait(self, test, seconds, since=0):
        """Waits until test(lines since `since`) is true; returns whether it came."""
        deadline = time.monotonic() + seconds
        with self.changed:
            while not test(self.lines[since:]):
                left = deadline - time.monotonic()
                if left <= 0:
                    return False
                self.changed.wait(left)
            return True


def own_orcas_only(desktop):
    """The desktop's environment for Orca, which will not start while the same user runs
    another Orca anywhere (it asks pgrep): its pgrep sees only the Orcas of this desktop."""
    folder = os.path.join(desktop.root, "bin")
    os.makedirs(folder)
    shim = os.path.join(folder, "pgrep")
    with open(shim, "w") as f:
        f.write('#!/bin/sh\n'
                'for pid in $(/usr/bin/pgrep "$@"); do\n'
                '  tr "\\0" "\\n" < /proc/$pid/environ 2>/dev/null |'
                ' grep -qx "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" && echo $pid\n'
                'done\n'
                'exit 0\n')
    os.chmod(shim, 0o755)
    env = dict(desktop.env)
    env["PATH"] = folder + os.pathsep + env.get("PATH", "/usr/bin:/bin")
    return env


def main():
    program = sys.argv[1]
    with Desktop(window_manager=True, speech=True) as desktop:
        copy = open(os.path.join(desktop.root, "orca-debug.txt"), "w")
        master, slave = os.openpty()
        orca_log = open(os.path.join(desktop.root, "orca.log"), "w")
        desktop.start(["/usr/bin/orca", "--debug-file=" + os.ttyname(slave)],
                      stdin=subprocess.DEVNULL, stdout=orca_log, stderr=orca_log,
                      env=own_orcas_only(desktop))
        output = OrcaOutput(master, copy)
        output.start()

        def show_speech():
            print("What Orca said:")
            for text in output.spoken():
                print("  SPEECH OUTPUT: %r" % text)

        def expect(text, since, seconds=6.0):
            """Waits for one utterance that holds the text, or all the texts of a list."""
            parts = text if isinstance(text, list) else [text]
            found = output.wait(lambda lines: any(all(p in t for p in parts) for t in
                                                  [m.group(1) for m in map(SPOKEN.search, lines) if m]),
                                seconds, since)
            if not found:
                show_speech()
                fail("Orca never said %r" % text)

        def never(text, since, seconds):
            output.wait(lambda lines: False, seconds, since)
            said = [t for t in output.spoken(since) if text in t]
            if said:
                show_speech()
                fail("Orca said %r" % said)

        def xdotool(*args):
            subprocess.run(["xdotool"] + list(args), env=desktop.env, check=True)

        def press(*keys):
            # Held a moment, as a finger does: Orca acts on the key while it is down, before
            # its release reaches the registry (a release racing Orca's own click stalls both).
            for key in keys:
                xdotool("keydown", key)
            time.sleep(0.15)
            for key in reversed(keys):
                xdotool("keyup", key)

        def tab_to(name, back=False, tries=30):
            for _ in range(tries):
                since = output.mark()
                xdotool("key", "shift+Tab" if back else "Tab")
                output.wait(lambda lines: any(FOCUS.search(t) for t in
                                              [m.group(1) for m in map(SPOKEN.search, lines) if m]),
                            5.0, since)
                if any(t == name + " push button." for t in output.spoken(since)):
                    return
            show_speech()
            fail("Tab never reached %r" % name)

        def hear(keys, *texts):
            """Presses the keys together and waits to hear each text. Waiting for a press's
            announcement also keeps the next key from landing before the focus it moves."""
            since = output.mark()
            press(*keys.split("+"))
            for text in texts:
                expect(text, since)

        expect("Screen reader on", 0, 30)
        game_log = open(os.path.join(desktop.root, "program.log"), "w")
        game = desktop.start([program], stdout=game_log, stderr=game_log)
        expect("Row push button", 0, 15)

        # A first flat review: Orca reads the whole window, the far bank's hidden places too.
        since = output.mark()
        press("KP_Up")
        if not output.wait(lambda lines: any("FLAT REVIEW: Zones clustered" in l for l in lines),
                           5, since):
            show_speech()
            fail("Orca made no flat review")

        # Orca's own keys stay Orca's: Where Am I and Orca's modifier with keypad Enter.
        since = output.mark()
        press("KP_Enter")
        if not output.wait(lambda lines: any("Handler is Perform the basic Where Am I" in l
                                             for l in lines), 5, since):
            show_speech()
            fail("Orca did not take keypad Enter as Where Am I")
        press("Insert", "KP_Enter")
        never("notification", since, 1.0)
        print("PASS: Where Am I and Insert+keypad Enter reached Orca and rowed nothing", flush=True)

        # Enter rows wherever the focus is: the empty boat says so, and again.
        hear("Return", "notification No rower")
        hear("Return", "notification No rower")
        print("PASS: \"No rower\" heard twice", flush=True)

        # Boarding by Orca's click on the focused figure; the focus goes along to the seat.
        tab_to("Rowing Vorrak on the left bank")
        hear("KP_Divide", "Boat seat 1, at the left bank: Rowing Vorrak push button",
             "notification Rowing Vorrak boards seat 1 at the left bank")
        tab_to("Vorrak 1 on the left bank", back=True)
        hear("KP_Divide", "notification Vorrak 1 boards seat 2 at the left bank")
        print("PASS: two boardings heard, the focus on the seat that took the figure", flush=True)

        hear("Return", "notification The boat reached the right bank. Crossings: 1",
             "notification Rowing Vorrak lands from seat 1 on the right bank",
             "notification Vorrak 1 lands from seat 2 on the right bank")
        print("PASS: the arrival and both landings heard", flush=True)

        # Flat review finds the places that were hidden when Orca first read the window: the
        # rowing Vorrak now stands on the right bank, on Explorer 1's line.
        tab_to("Explorer 1 on the left bank", back=True)
        # (The scenery on the same line comes and goes.)
        hear("KP_Up", ["Explorer 1 on the left bank ", " Rowing Vorrak on the right bank"])
        print("PASS: flat review reads a place shown since Orca first read the window", flush=True)
        hear("KP_Divide", "notification Rowing-boat on opposite bank")
        tab_to("Rowing Vorrak on the right bank")
        hear("KP_Divide", "notification Rowing Vorrak boards seat 1 at the right bank")
        hear("Return", "notification The boat reached the left bank. Crossings: 2",
             "notification Rowing Vorrak lands from seat 1 on the left bank")
        tab_to("Vorrak 1 on the right bank", back=True)
        hear("KP_Divide", "notification La barca è sull'altro lato")
        print("PASS: both refusals heard, in English and in Italian", flush=True)

        # The rowing Vorrak takes Explorer 1 over to Vorrak 1: eaten on arrival.
        tab_to("Rowing Vorrak on the left bank", back=True)
        hear("KP_Divide", "notification Rowing Vorrak boards seat 1 at the left bank")
        tab_to("Explorer 1 on the left bank", back=True)
        hear("KP_Divide", "notification Explorer 1 boards seat 2 at the left bank")
        hear("Return", "notification Be careful!",
             "The Vorraks have eaten the explorers. A new game begins.")
        hear("space", "notification New game")
        print("PASS: the loss heard: \"Be careful!\", the eaten dialog's words, the new game",
              flush=True)

        # At rest, with Orca listening, the game hardly runs.
        ticks = os.sysconf("SC_CLK_TCK")

        def cpu_seconds():
            with open("/proc/%d/stat" % game.pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            return (int(fields[11]) + int(fields[12])) / ticks

        time.sleep(1.0)
        before, start = cpu_seconds(), time.monotonic()
        time.sleep(4.0)
        share = (cpu_seconds() - before) / (time.monotonic() - start)
        if share > 0.03:
            fail("the game used %.1f %% of a core at rest with Orca listening" % (share * 100))
        print("PASS: %.2f %% of a core at rest over 4 s with Orca listening" % (share * 100),
              flush=True)

        if game.poll() is not None:
            fail("the game ended early with status %s" % game.returncode)
        show_speech()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
