#!/usr/bin/python3
"""The game played by ear with Debian's own screen reader, Orca, started before the game.

    test_orca.py PROGRAM PART

A blind player's keys only. PART is one sitting, each on a desktop of its own so that CTest
runs them side by side:
  keys      Tab, Orca's left-click key (keypad slash), Enter, Orca's Where Am I (keypad
            Enter, also with Orca's modifier; on a figure and a seat, the head counts), its
            flat review (keypad 8), space for the eaten dialog; a full boat and an empty seat
            said so; a loss explained, and heard again in the eaten dialog by Where Am I and
            flat review; the game at rest with Orca listening;
  win       a whole game won with Tab, Shift+Tab, Space and Enter alone;
  arrows    the shortest win with the scene's arrow keys, Space and Alt+R, in at most 90 keys;
  solution  the automatic solution, each crossing told, the focus kept where it was, a key
            meanwhile answered;
  rest      30 s without a key: the focus stays where it is; then Help read line by line,
            Escape in it answered; About's Tab stops named;
  wayland   the game under a Wayland compositor (headless sway; Orca keeps its X display to
            start): a figure seated by Space;
  later     Orca started after the game, then quit with its own key and started again: heard
            at once each time, the screen-reader keys only while Orca runs;
  later_wayland  the same under sway, Orca killed instead of quit.
What Orca says is read from its debug output ("SPEECH OUTPUT" lines), through a
pseudo-terminal, so that each line arrives as it is written.
"""

import os
import re
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop, cannot, fail, need  # noqa: E402
from figures import (FIGURES, HELP, MENU, MENU_KEY, SOLUTION, WORDS, arrived,  # noqa: E402
                     boarded, boat_at, crossed, departed, headcount, headcounts, landed, menu_key,
                     outnumbered, place, position, seat)

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\[?\{'established")
# What Orca says of the control that takes the focus: its name, then its role ("Row push
# button." in Orca 43; "Row button.", and "The river image" with no stop, its description
# following in the same breath, in Orca 48).
FOCUS = re.compile(r" (button|image)(\.|$| )")
# Orca 48 names the river first when the focus enters a seat or the hull from outside it.
CONTEXT = WORDS["river"] + " image"


def position_start():
    """How the whole position begins, before the left bank's head count."""
    return WORDS["position"].split("%1")[0]


def stop(text):
    """Whether Orca named the control the focus moved to (not just the river around it)."""
    return bool(FOCUS.search(text)) and text != CONTEXT


# The role word Orca says after a button's name, by the versions that say it.
BUTTON_WORDS = {"push button": "Orca 43", "button": "Orca 48"}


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

    @staticmethod
    def said(lines):
        texts = [m.group(1) for m in map(SPOKEN.search, lines) if m]
        # Orca 43 says a notification's role and its text in one utterance ("notification No
        # rower"), Orca 48 in two: taken as one.
        joined = []
        for text in texts:
            if joined and joined[-1] == "notification":
                joined[-1] += " " + text
            else:
                joined.append(text)
        return joined

    def spoken(self, since=0):
        with self.changed:
            lines = self.lines[since:]
        return self.said(lines)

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

    def wait_spoken(self, test, seconds, since=0):
        """Waits until test(what Orca said since `since`) is true; returns whether it came."""
        return self.wait(lambda lines: test(self.said(lines)), seconds, since)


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


# The places in the order Tab reaches them, as a player learns it: Vorraks in the outer column
# on the left bank, nearer the river on the right. Between them the boat's hull; after them
# the two seats, then Row again.
TAB_ORDER = ([place(f, "left") for f in (3, 4, 5, 0, 1, 2)] +
             [place(f, "right") for f in (2, 1, 0, 5, 4, 3)] +
             [seat(1), seat(2), WORDS["row"]])


def wayland_session(desktop):
    """A headless sway beside the desktop's X server, and the game's environment for it. Sway
    refuses to run as root, so it runs as nobody, in a runtime folder of its own."""
    runtime = os.path.join(desktop.root, "sway")
    os.makedirs(runtime, mode=0o700)
    os.chmod(desktop.root, 0o711)
    os.chown(runtime, 65534, 65534)
    config = os.path.join(runtime, "config")
    with open(config, "w") as f:
        f.write("xwayland disable\noutput HEADLESS-1 resolution 1024x768\n")
    os.chmod(config, 0o644)
    env = {"HOME": runtime, "XDG_RUNTIME_DIR": runtime, "WLR_BACKENDS": "headless",
           "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman", "PATH": "/usr/bin:/bin",
           "VORRAKS_TEST_TAG": desktop.env.get("VORRAKS_TEST_TAG", "")}
    need("sway", "wtype")
    sway = desktop.start(["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "sway",
                          "-c", config], env=env, quiet=True)
    socket = os.path.join(runtime, "wayland-1")
    deadline = time.monotonic() + 10
    while not os.path.exists(socket):
        if time.monotonic() > deadline or sway.poll() is not None:
            cannot("sway did not start")
        time.sleep(0.05)
    game_env = {k: v for k, v in desktop.env.items() if k != "DISPLAY"}
    game_env.update(WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland")
    return game_env


def later(program, wayland):
    """The game first, Orca after it; Orca gone, then back. What the game does meanwhile with
    nobody listening is read over AT-SPI by this script, which registers no listener."""
    checks = []

    def passed(text):
        checks.append(text)
        print("PASS: " + text, flush=True)

    need("/usr/bin/orca", "xdotool")
    with Desktop(window_manager=True, speech=True) as desktop:
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib
        game_log = open(os.path.join(desktop.root, "program.log"), "w")
        game_env = wayland_session(desktop) if wayland else desktop.env
        game = desktop.start([program], stdout=game_log, stderr=game_log, env=game_env)
        orca_env = own_orcas_only(desktop)
        copy = open(os.path.join(desktop.root, "orca-debug.txt"), "w")
        orca = {}

        def start_orca():
            master, slave = os.openpty()
            log = open(os.path.join(desktop.root, "orca.log"), "a")
            orca["process"] = desktop.start(
                ["/usr/bin/orca", "--debug-file=" + os.ttyname(slave)], stdin=subprocess.DEVNULL,
                stdout=log, stderr=log, env=orca_env)
            orca["output"] = OrcaOutput(master, copy)
            orca["output"].start()
            spoke = orca["output"].wait_spoken(
                lambda said: any("Screen reader on" in t for t in said), 25)
            orca["spoke"] = time.monotonic()
            if not spoke:
                show_speech()
                cannot("Orca did not start (%s)" % ("it ended with status %s" %
                                                    orca["process"].returncode
                                                    if orca["process"].poll() is not None
                                                    else "silent for 25 s"))

        def show_speech():
            if "output" in orca:
                print("What Orca said:")
                for text in orca["output"].spoken():
                    print("  SPEECH OUTPUT: %r" % text)

        def still_running():
            if game.poll() is not None:
                fail("the game ended early with status %s" % game.returncode)

        def key(name):
            if wayland:
                # A virtual keyboard of its own, which the compositor hands the keyboard to:
                # the window is active again a moment before the key.
                subprocess.run(["wtype", "-s", "600", "-k", name], env=game_env, check=True)
            else:
                # Held a moment, as a finger does (see main's press).
                subprocess.run(["xdotool", "keydown", name], env=desktop.env, check=True)
                time.sleep(0.15)
                subprocess.run(["xdotool", "keyup", name], env=desktop.env, check=True)

        def shown(name):
            root = Atspi.get_desktop(0)
            for app in (root.get_child_at_index(i) for i in range(root.get_child_count())):
                if app is None or app.get_name() != "vorraks":
                    continue
                stack = [app]
                while stack:
                    acc = stack.pop()
                    try:
                        if acc.get_name() == name and \
                                acc.get_state_set().contains(Atspi.StateType.SHOWING):
                            return acc
                        stack.extend(acc.get_child_at_index(i)
                                     for i in range(acc.get_child_count()))
                    except GLib.Error:
                        continue
            return None

        def focus_on(name):
            deadline = time.monotonic() + 10
            while True:
                if not wayland:
                    # The window manager may not have given the window the focus yet.
                    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                    "^%s$" % WORDS["mainCaption"], "windowactivate", "--sync"],
                                   env=desktop.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, timeout=10)
                acc = shown(name)
                if acc is not None:
                    acc.get_component_iface().grab_focus()
                    # Under sway the window is active only while a virtual keyboard types
                    # into it: the focus is the window's own until then.
                    if wayland or acc.get_state_set().contains(Atspi.StateType.FOCUSED):
                        return
                if time.monotonic() > deadline:
                    show_speech()
                    fail("the focus never went to %r (%s)" % (name, "not shown" if acc is None
                         else [str(st) for st in acc.get_state_set().get_states()]))
                still_running()
                time.sleep(0.1)

        def expect(text, since, seconds=6.0):
            if not orca["output"].wait_spoken(lambda said: any(text in t for t in said),
                                              seconds, since):
                show_speech()
                fail("Orca never said %r" % text)

        scenery = {WORDS[k] for k in ("ripplesSpoken", "lilySpoken", "snakeSpoken",
                                      "crocodileSpoken")}

        def keys_follow(listening, since):
            """Waits until the game keeps the keys of a screen reader listening or its own, as
            it shows it: while one listens the scenery is no Tab stop. Orca names the focus as
            it starts, before it has asked the registry for everything it listens to."""
            deadline = time.monotonic() + 10
            while True:
                root = Atspi.get_desktop(0)
                focusable = []
                for app in (root.get_child_at_index(i) for i in range(root.get_child_count())):
                    if app is None or app.get_name() != "vorraks":
                        continue
                    stack = [app]
                    while stack:
                        acc = stack.pop()
                        try:
                            if acc.get_name() in scenery:
                                focusable.append(acc.get_state_set().contains(
                                    Atspi.StateType.FOCUSABLE))
                            stack.extend(acc.get_child_at_index(i)
                                         for i in range(acc.get_child_count()))
                        except GLib.Error:
                            continue
                if focusable and not any(focusable) == listening:
                    return time.monotonic() - since
                if time.monotonic() > deadline:
                    show_speech()
                    fail("the game never took the keys of %s" %
                         ("a screen reader" if listening else "its own"))
                time.sleep(0.05)

        def seats_with_orca(figure, number):
            # Heard since this Orca started: Orca 48 names the focus as it starts.
            output = orca["output"]
            focus_on(place(figure, "left"))
            if not wayland:  # (under sway the window takes the focus with the key)
                expect(place(figure, "left"), 0)
            since = output.mark()
            key("space")
            expect(place(figure, "left"), 0)
            expect("notification " + boarded(figure, number, "left"), since)
            passed("Orca started after the game: it names %r and Space seats it" %
                   place(figure, "left"))

        def seats_nothing(figure, number):
            focus_on(place(figure, "left"))
            key("space")
            deadline = time.monotonic() + 1.0
            while time.monotonic() < deadline:
                if not shown(place(figure, "left")) or \
                        not shown(seat(number, boat_at("left"), WORDS["emptyBoat"])):
                    fail("Space seated %r with no screen reader" % place(figure, "left"))
                time.sleep(0.05)
            passed("no screen reader: Space on %r seats nothing" % place(figure, "left"))

        deadline = time.monotonic() + 15
        while not shown(place(3, "left")):
            if time.monotonic() > deadline:
                fail("the game never showed its places over AT-SPI")
            still_running()
            time.sleep(0.1)
        seats_nothing(3, 1)
        start = time.monotonic()
        start_orca()
        took = keys_follow(True, start)
        print("The screen-reader keys %.2f s after Orca started (%.2f s after it spoke)" %
              (took, took - (orca["spoke"] - start)), flush=True)
        seats_with_orca(3, 1)
        # Stopped as the desktop stops it, by SIGTERM (Orca 43 and 48 bind no key to quit by
        # default), or killed: gone from the bus either way. Orca acts on the signal once its
        # main loop wakes, on the next key the player presses.
        if wayland:
            orca["process"].kill()
        else:
            orca["process"].terminate()
        deadline = time.monotonic() + 15
        while orca["process"].poll() is None:
            if time.monotonic() > deadline:
                show_speech()
                fail("Orca did not end")
            subprocess.run(["xdotool", "key", "shift"], env=desktop.env, check=True)
            time.sleep(0.5)
        print("The game's own keys %.2f s after Orca ended" %
              keys_follow(False, time.monotonic()), flush=True)
        seats_nothing(4, 2)
        start_orca()
        keys_follow(True, time.monotonic())
        seats_with_orca(4, 2)
        still_running()
    print("%d passed, 0 failed" % len(checks))


def main():
    program, part = sys.argv[1], sys.argv[2]
    if part in ("later", "later_wayland"):
        return later(program, part == "later_wayland")
    checks = []

    def passed(text):
        checks.append(text)
        print("PASS: " + text, flush=True)

    need("/usr/bin/orca", "xdotool")
    with Desktop(window_manager=True, speech=True) as desktop:
        copy = open(os.path.join(desktop.root, "orca-debug.txt"), "w")
        master, slave = os.openpty()
        orca_log = open(os.path.join(desktop.root, "orca.log"), "w")
        orca = desktop.start(["/usr/bin/orca", "--debug-file=" + os.ttyname(slave)],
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
            found = output.wait_spoken(lambda said: any(all(p in t for p in parts) for t in said),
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

        focus = {"at": WORDS["row"]}
        role = {}

        def button(name):
            return "%s %s" % (name, role["word"])

        def tab_to(name, back=False, tries=30):
            for _ in range(tries):
                since = output.mark()
                xdotool("key", "shift+Tab" if back else "Tab")
                output.wait_spoken(lambda said: any(stop(t) for t in said), 5.0, since)
                heard = [t for t in output.spoken(since) if stop(t)]
                if heard:
                    focus["at"] = heard[-1]
                if any(t.startswith(name) and t.endswith(" %s." % role["word"]) for t in heard):
                    return
            show_speech()
            fail("Tab never reached %r" % name)

        def open_menu():
            """The Game menu by its access keys. Orca may still be busy with what it said last
            (Qt waits 100 ms for its answer about a key): then the keys are tried again."""
            for _ in range(5):
                since = output.mark()
                press("alt", MENU_KEY)
                # The menu opens on its first entry.
                if output.wait_spoken(lambda said: any(MENU[0]["name"] in t for t in said), 5.0,
                                      since):
                    return
                xdotool("key", "Escape")
                time.sleep(1.0)
            show_speech()
            fail("Alt+%s never opened the Game menu" % MENU_KEY.upper())

        def stop_of(text):
            for i, stop in enumerate(TAB_ORDER):
                if text.startswith(stop):
                    return i
            return None

        def go_to(name):
            """Tab or Shift+Tab, whichever reaches the stop sooner by the order a player knows."""
            here, there = stop_of(focus["at"]), stop_of(name)
            back = here is not None and there is not None and \
                (here - there) % len(TAB_ORDER) < (there - here) % len(TAB_ORDER)
            tab_to(name, back=back)

        def hear(keys, *texts):
            """Presses the keys together and waits to hear each text. Waiting for a press's
            announcement also keeps the next key from landing before the focus it moves."""
            since = output.mark()
            press(*keys.split("+"))
            for text in texts:
                expect(text, since)
            moved = [t for t in output.spoken(since) if stop(t)]
            if moved:
                focus["at"] = moved[-1]

        def where_am_i(*texts):
            """Orca's Where Am I on the focused control. Orca 48 keeps the descriptions it has
            spoken for up to 2 s ("GENERATOR: Clearing cache.") and leaves them out meanwhile,
            Orca 43 none: asked once that has passed, as a player who has just heard them."""
            if BUTTON_WORDS[role["word"]] != "Orca 43":
                since = output.mark()
                output.wait(lambda lines: any("GENERATOR: Clearing cache." in l for l in lines),
                            2.5, since)
            hear("KP_Enter", *texts)

        # An Orca that cannot start here ends, or stays silent: told within 25 s.
        deadline = time.monotonic() + 25
        while not output.wait_spoken(lambda said: any("Screen reader on" in t for t in said), 1.0):
            if orca.poll() is not None or time.monotonic() > deadline:
                show_speech()
                with open(os.path.join(desktop.root, "orca.log")) as f:
                    print(f.read()[-2000:])
                cannot("Orca did not start (%s)" % ("it ended with status %s" % orca.returncode
                                                     if orca.poll() is not None else
                                                     "silent for 25 s"))
        game_log = open(os.path.join(desktop.root, "program.log"), "w")
        game_env = desktop.env
        if part == "wayland":
            game_env = wayland_session(desktop)
        game = desktop.start([program], stdout=game_log, stderr=game_log, env=game_env)
        # The game opens with the focus on Row; Orca names it with the role word of its version.
        row_named = WORDS["row"] + " "
        if not output.wait_spoken(lambda said: any(t.startswith(row_named) for t in said), 15):
            show_speech()
            fail("Orca never named %s when the game showed" % WORDS["row"])
        row = next(t for t in output.spoken() if t.startswith(row_named))
        role["word"] = row[len(row_named):].rstrip(".")
        if role["word"] not in BUTTON_WORDS:
            show_speech()
            fail("Orca said %r for %s; the versions known say %s" % (row, WORDS["row"], ", ".join(
                "'%s%s.' (%s)" % (row_named, word, version)
                for word, version in BUTTON_WORDS.items())))

        def still_running():
            if game.poll() is not None:
                fail("the game ended early with status %s" % game.returncode)

        if part == "win":
            for number, (bank, aboard) in enumerate(SOLUTION, 1):
                start = "left" if bank == "right" else "right"
                for number_in_boat, figure in enumerate(aboard, 1):
                    go_to(place(figure, start))
                    hear("space", boarded(figure, number_in_boat, start))
                    focus["at"] = seat(number_in_boat)
                go_to(WORDS["row"])
                texts = [departed(start, aboard), arrived(bank, number)]
                if number == len(SOLUTION):
                    texts.append(WORDS["won"])
                hear("Return", *texts)
                if number == 1:
                    # Where Am I on Row: the whole position, as it stands now, as a player who
                    # has just heard the crossing asks for it.
                    where_am_i(position([0, 1, 3, 4], boat_at("right"), [], [2, 5], 1))
                    passed("Where Am I on Row speaks the position after the first crossing")
            hear("space", "notification " + WORDS["gameBegun"])
            passed("a whole game won with Tab, Shift+Tab, Space and Enter alone")
            still_running()
            show_speech()
            print("%d passed, 0 failed" % len(checks))
            return

        if part == "arrows":
            # The shortest win by ear with the scene's keys as Row's first words name them, every
            # key counted. Where the focus is comes from the stop Orca names after each key, who
            # stands where from the boardings and landings it speaks.
            expect(WORDS["keysSpoken"], 0, 10)
            passed("the keys said on first focus")
            pressed = {"keys": 0}
            standing = {"left": set(range(len(FIGURES))), "right": set()}

            def key(keys, *texts):
                pressed["keys"] += 1
                since = output.mark()
                press(*keys.split("+"))
                for text in texts:
                    expect(text, since)
                if not texts:
                    output.wait_spoken(lambda said: any(stop(t) for t in said), 5.0, since)
                moved = [t for t in output.spoken(since) if stop(t)]
                if not moved and not texts:
                    show_speech()
                    fail("Orca named no stop after %s" % keys)
                if moved:
                    focus["at"] = moved[-1]

            def standing_at(bank):
                """The figure whose place has the focus, if it is one on `bank`."""
                return next((f for f in standing[bank] if focus["at"].startswith(place(f, bank))),
                            None)

            walked = output.mark()
            key("Tab")
            for number, (bank, aboard) in enumerate(SOLUTION, 1):
                start = "left" if bank == "right" else "right"
                for number_in_boat, figure in enumerate(aboard, 1):
                    if standing_at(start) is None:
                        key("Left" if start == "left" else "Right")
                    while standing_at(start) != figure:
                        order = sorted(standing[start])
                        here, there = order.index(standing_at(start)), order.index(figure)
                        down = (there - here) % len(order)
                        key("Down" if down <= len(order) - down else "Up")
                    key("space", boarded(figure, number_in_boat, start))
                    standing[start].discard(figure)
                texts = [departed(start, aboard), arrived(bank, number)]
                texts += [landed(f, n, bank) for n, f in enumerate(aboard, 1)]
                if number == len(SOLUTION):
                    texts.append(WORDS["won"])
                key("alt+" + WORDS["rowKey"], *texts)
                standing[bank].update(aboard)
            key("space", "notification " + WORDS["gameBegun"])
            print("Keys pressed for the shortest win by ear: %d (the game-over dialog's included)"
                  % pressed["keys"])
            if pressed["keys"] > 90:
                show_speech()
                fail("the shortest win took %d keys, more than 90" % pressed["keys"])
            passed("the shortest win by ear in %d keys" % pressed["keys"])
            again = [t for t in output.spoken(walked) if WORDS["keysSpoken"] in t]
            if again:
                show_speech()
                fail("the keys were said again once the focus had left Row: %s" % again)
            passed("the keys not said again once the focus had left Row")
            still_running()
            show_speech()
            print("%d passed, 0 failed" % len(checks))
            return

        if part == "solution":
            time.sleep(1.5)  # Orca reads Row's description of the position first
            open_menu()
            since = output.mark()
            hear(menu_key(WORDS["solutionEntry"]), WORDS["automaticSolution"])
            # A key meanwhile does nothing, and says why.
            expect(crossed(sorted(SOLUTION[0][1]), SOLUTION[0][0]), since, 10)
            hear("Tab", "notification " + WORDS["solutionPlaying"])
            for number, (bank, aboard) in enumerate(SOLUTION, 1):
                expect(crossed(sorted(aboard), bank), since, 10)
            expect(WORDS["won"], since, 10)
            passed("each of the solution's 13 crossings told: who crosses, to which bank")
            # Meanwhile the focus stayed where it was: no other control named over the
            # solution's words than Row, which Orca names again, unavailable, as the menu
            # closes, and no position read before its "New game".
            said = output.spoken(since)
            said = said[:next(i for i, t in enumerate(said) if WORDS["won"] in t)]
            moves = [t for t in said if stop(t) and not t.startswith(WORDS["row"] + " ")]
            began = said.index("notification " + WORDS["gameBegun"]) if \
                "notification " + WORDS["gameBegun"] in said else len(said)
            early = [t for t in said[:began] if t.startswith(position_start())]
            if moves or early:
                show_speech()
                fail("during the solution Orca said %s" % (moves + early))
            passed("no focus move through the solution, and no position before its new game; "
                   "a key said why it did nothing")
            # Closed, the game-over dialog leaves the focus on Row again, in the new game.
            hear("space", "notification " + WORDS["gameBegun"], button(WORDS["row"]))
            passed("the focus back on Row after the solution")
            still_running()
            show_speech()
            print("%d passed, 0 failed" % len(checks))
            return

        if part == "wayland":
            def wtype(*args):
                subprocess.run(["wtype"] + list(args), env=game_env, check=True)

            # One virtual keyboard for the whole sitting: a new one for each key makes the
            # compositor hand the game its keyboard afresh, and the key is lost meanwhile.
            # Row, the river, End, the hull, then Explorer 1.
            since = output.mark()
            wtype(*(["-s", "1000"] + ["-k", "Tab", "-s", "400"] * 4 + ["-k", "space", "-s", "1000"]))
            expect(button(place(3, "left")), since)
            expect("notification " + boarded(3, 1, "left"), since)
            expect(button(seat(1, boat_at("left"), FIGURES[3])), since)
            passed("under Wayland, Space on a figure seats it and Orca follows it to its seat")
            still_running()
            print("%d passed, 0 failed" % len(checks))
            return

        if part == "rest":
            # The focus beside the scenery, on the last seat; then no key for 30 s.
            tab_to(seat(2), back=True)
            since = output.mark()
            time.sleep(30)
            hops = [t for t in output.spoken(since) if FOCUS.search(t)]
            if hops:
                show_speech()
                fail("the focus moved with no key pressed: %s" % hops)
            passed("no focus move in 30 s at rest, the focus beside the scenery")
            # The next stop Orca names after a Tab (a key Orca never heard is sent again).
            for _ in range(3):
                since = output.mark()
                press("Tab")
                if output.wait_spoken(lambda said: any(stop(t) for t in said), 3.0, since):
                    break
            stops = [t for t in output.spoken(since) if stop(t)]
            if stops[:1] != [button(WORDS["row"]) + "."]:
                show_speech()
                fail("Tab from the last seat went to %s" % stops)
            passed("Tab from the last seat goes on to Row, past the scenery")

            # Help, line by line from its first, an empty line said as blank.
            time.sleep(1.0)  # Orca reads Row's description of the position first
            open_menu()
            hear(menu_key(WORDS["helpEntry"]), WORDS["helpCaption"] + " dialog")
            # Each line up to its first colon or bracket, an empty one as it is said.
            for line in HELP[:6]:
                hear("Down", re.split(r"[:(]", line)[0].strip() or WORDS["blank"])
            hear("Up", WORDS["blank"])
            passed("Help read from its first line, a blank line said as blank")
            # Escape, which does nothing in Help, says how it closes.
            hear("Escape", "notification " + WORDS["closesByOk"])
            hear("alt+o", button(WORDS["row"]))
            passed("Escape in Help: \"%s\"" % WORDS["closesByOk"])
            # About: each Tab stop named.
            open_menu()
            hear(menu_key(WORDS["aboutEntry"]), WORDS["aboutCaption"] + " dialog",
                 WORDS["aboutIcon"])
            hear("Tab", button(WORDS["ok"]))
            hear("Tab", WORDS["aboutUpFace"])
            hear("Tab", WORDS["aboutDownFace"])
            hear("alt+o", button(WORDS["row"]))
            passed("About's Tab stops named")
            # Qt waits 100 ms for Orca's answer about each key, and Orca takes about that long
            # over each line of a list: on a loaded machine some answers come late (the key
            # then goes on all the same). Shown, not judged.
            with open(os.path.join(desktop.root, "program.log")) as f:
                print("Key queries Orca answered late: %d" % f.read().count("keyEventError"))
            still_running()
            print("%d passed, 0 failed" % len(checks))
            return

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
        expect(position(range(6), boat_at("left"), [], [], 0), since)
        press("Insert", "KP_Enter")
        never("notification", since, 1.0)
        passed("Where Am I and Insert+keypad Enter reached Orca, spoke the position and rowed nothing")

        # Enter on Row with an empty boat says so, and again.
        hear("Return", "notification " + WORDS["noRower"])
        hear("Return", "notification " + WORDS["noRower"])
        passed("\"No rower\" heard twice")

        # Boarding by Orca's click on the focused figure; the focus goes along to the seat.
        # Where Am I on a figure gives its bank's head count, on a seat both banks'.
        tab_to(place(0, "left"))
        where_am_i(place(0, "left"), headcount(3, 3))
        hear("KP_Divide", button(seat(1, boat_at("left"), FIGURES[0])),
             "notification " + boarded(0, 1, "left"))
        where_am_i(seat(1, boat_at("left"), FIGURES[0]), headcounts([1, 2, 3, 4, 5], []))
        tab_to(place(1, "left"), back=True)
        hear("KP_Divide", "notification " + boarded(1, 2, "left"))
        passed("two boardings heard, the focus on the seat that took the figure, "
               "Where Am I on a figure and on a seat saying the banks' head counts")
        # A third figure with the boat full: said so, the focus left where it is.
        go_to(place(3, "left"))
        hear("KP_Divide", "notification " + WORDS["boatFull"])
        passed("a third figure pressed with the boat full: \"%s\"" % WORDS["boatFull"])

        go_to(WORDS["row"])  # Enter on a seat would land its figure
        hear("Return", "notification " + departed("left", [0, 1]),
             "notification " + arrived("right", 1),
             "notification " + landed(0, 1, "right"),
             "notification " + landed(1, 2, "right"))
        passed("the arrival and both landings heard")
        # Space on an empty seat says so.
        tab_to(seat(2), back=True)
        hear("space", "notification " + WORDS["seatEmpty"])
        passed("Space on an empty seat: \"%s\"" % WORDS["seatEmpty"])

        # Flat review finds the places that were hidden when Orca first read the window: the
        # rowing Vorrak now stands on the right bank, on Explorer 1's line.
        tab_to(place(3, "left"), back=True)
        # (The scenery on the same line comes and goes.)
        hear("KP_Up", [place(3, "left") + " ", " " + place(0, "right")])
        passed("flat review reads a place shown since Orca first read the window")
        hear("KP_Divide", "notification " + WORDS["leftBankRefused"])
        tab_to(place(0, "right"))
        hear("KP_Divide", "notification " + boarded(0, 1, "right"))
        go_to(WORDS["row"])  # Enter on a seat would land its figure
        hear("Return", "notification " + arrived("left", 2),
             "notification " + landed(0, 1, "left"))
        tab_to(place(1, "right"), back=True)
        hear("KP_Divide", "notification " + WORDS["rightBankRefused"])
        passed("both refusals heard, in English and in Italian")

        # The rowing Vorrak takes Explorer 1 over to Vorrak 1: eaten on arrival.
        tab_to(place(0, "left"), back=True)
        hear("KP_Divide", "notification " + boarded(0, 1, "left"))
        tab_to(place(3, "left"), back=True)
        hear("KP_Divide", "notification " + boarded(3, 2, "left"))
        go_to(WORDS["row"])  # Enter on a seat would land its figure
        reason = outnumbered("right", 2, 1)
        hear("Return", "notification " + WORDS["beCareful"], "notification " + reason,
             WORDS["eatenDescription"])
        # The reason heard again while the dialog is up: Where Am I on its button, and flat
        # review, whose line above the button is the picture; an arrow key says how it closes.
        where_am_i(WORDS["ok"] + " " + role["word"], reason)
        hear("KP_Up", WORDS["ok"])
        hear("KP_Home", reason)
        hear("Down", "notification " + WORDS["closesByOk"])
        hear("space", "notification " + WORDS["gameBegun"])
        passed("the loss heard: \"Be careful!\", the eaten dialog's words, its reason again by "
               "Where Am I and flat review, the new game")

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
        passed("%.2f %% of a core at rest over 4 s with Orca listening" % (share * 100))

        if game.poll() is not None:
            fail("the game ended early with status %s" % game.returncode)
        show_speech()
    print("%d passed, 0 failed" % len(checks))


if __name__ == "__main__":
    main()
