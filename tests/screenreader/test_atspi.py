#!/usr/bin/python3
"""The real program as a screen reader reaches it: over AT-SPI, from another process, with
accessibility on before the program starts.

    test_atspi.py PROGRAM [extents|switch]

Every shown place and seat is a push button with Press; a press is answered at once, also one
that opens a dialog; a place that becomes shown says it is visible as well as showing; at rest
the program sends nothing but the scenery's changes; and a whole game is won by presses alone.
With `switch`, the desktop's accessibility on and no screen reader: the game's own keys, and the
screen-reader keys only while a client listens as a screen reader does, from the moment it
registers to the moment it leaves.
"""

import collections
import os
import re
import signal
import subprocess
import sys
import time
import warnings

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop, fail  # noqa: E402
from figures import FIGURES, SOLUTION, WORDS, boarded, boat_at, landed, place, say, seat  # noqa: E402

# libatspi's action names have a newer spelling that Python cannot reach past get_name().
warnings.filterwarnings("ignore", category=DeprecationWarning)


def walk(acc):
    """An accessible object and everything under it."""
    yield acc
    for i in range(acc.get_child_count()):
        child = acc.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def creature_names():
    """The spoken names of the scenery, read from the main window's creature rows, so that a
    creature added there is checked here too (its name is a text the build writes out)."""
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "ui",
                          "mainwindow.cpp")
    with open(source) as f:
        rows = re.findall(r'\{\{"[^"]+", piece\([^)]*\), Pic::\w+, \d+, texts::(\w+)\}, scenery::\w+\}',
                          f.read())
    if not rows:
        fail("no creature rows found in %s" % source)
    missing = [name for name in rows if name not in WORDS]
    if missing:
        fail("tests/screenreader/gamewords.cpp writes out no text named %s" % ", ".join(missing))
    return set(WORDS[name] for name in rows)


SCENERY = creature_names()
# A screen reader gives up on a call after 800 ms; an answer must come well within that.
ANSWER_SECONDS = 0.3


def extents(program):
    """Where the window, a figure, a seat and Row lie, as another process reads them over
    AT-SPI, against where the X server has the window: in screen pixels at scale 1 and 2."""
    checks = 0
    with Desktop(screen="2048x1536x24") as desktop:
        desktop.enable_accessibility()
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
        measured = {}
        for scale in (1, 2):
            env = dict(desktop.env, QT_SCALE_FACTOR=str(scale))
            game = desktop.start([program], env=env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
            deadline = time.monotonic() + 15
            boxes = None
            while boxes is None:
                if time.monotonic() > deadline:
                    fail("the game at scale %d never showed its controls over AT-SPI" % scale)
                time.sleep(0.1)
                root = Atspi.get_desktop(0)
                for i in range(root.get_child_count()):
                    app = root.get_child_at_index(i)
                    if app is None or app.get_name() != "vorraks" or not app.get_child_count():
                        continue
                    found = {}
                    stack = [app]
                    while stack:
                        acc = stack.pop()
                        name = acc.get_name()
                        if name in (WORDS["mainCaption"], place(3, "left"), WORDS["row"]) or \
                                name.startswith(seat(1)):
                            box = acc.get_extents(Atspi.CoordType.SCREEN)
                            found[name.split(",")[0]] = (box.x, box.y, box.width, box.height)
                        stack.extend(acc.get_child_at_index(c) for c in range(acc.get_child_count()))
                    if len(found) == 4:
                        boxes = found
            x_server = subprocess.run(
                ["xdotool", "search", "--sync", "--onlyvisible", "--name", "^%s$" % WORDS["mainCaption"],
                 "getwindowgeometry", "--shell"], env=desktop.env, capture_output=True,
                text=True, check=True).stdout
            geometry = dict(line.split("=") for line in x_server.split() if "=" in line)
            window = tuple(int(geometry[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
            if boxes[WORDS["mainCaption"]] != window:
                fail("at scale %d the window is at %s over AT-SPI, %s on the X server" %
                     (scale, boxes[WORDS["mainCaption"]], window))
            measured[scale] = boxes
            os.killpg(game.pid, signal.SIGTERM)
            game.wait()
        checks += 1
        print("PASS: the window's extents are the X server's at scale 1 and 2: %s, %s" %
              (measured[1][WORDS["mainCaption"]], measured[2][WORDS["mainCaption"]]), flush=True)
        for name in (place(3, "left"), seat(1), WORDS["row"]):
            inside = lambda b, w: (b[0] - w[0], b[1] - w[1], b[2], b[3])
            at1 = inside(measured[1][name], measured[1][WORDS["mainCaption"]])
            at2 = inside(measured[2][name], measured[2][WORDS["mainCaption"]])
            if at2 != tuple(2 * v for v in at1):
                fail("%r lies at %s in the window at scale 1 and %s at scale 2" % (name, at1, at2))
        checks += 1
        print("PASS: a figure, a seat and Row at twice their place and size at scale 2", flush=True)
    print("%d passed, 0 failed" % checks)


def switch(program):
    """Accessibility on, the game on the bus, and no screen reader: Space on a focused figure
    seats nothing and Enter rows wherever the focus is, End too. A client that registers for
    what a screen reader hears (focus and names) brings the screen-reader keys at once, and
    they go with it."""
    checks = 0
    with Desktop(window_manager=True) as desktop:
        desktop.enable_accessibility()
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib
        log = open(os.path.join(desktop.root, "program.log"), "w")
        game = desktop.start([program], stdout=log, stderr=log)


        def shown(name, role=None):
            root = Atspi.get_desktop(0)
            for app in (root.get_child_at_index(i) for i in range(root.get_child_count())):
                if app is None or app.get_name() != "vorraks":
                    continue
                for acc in walk(app):
                    try:
                        if acc.get_name() == name and (role is None or acc.get_role() == role) \
                                and acc.get_state_set().contains(Atspi.StateType.SHOWING):
                            return acc
                    except GLib.Error:
                        continue
            return None

        def wait(what, test, seconds=5.0):
            deadline = time.monotonic() + seconds
            while not test():
                if game.poll() is not None:
                    fail("the program ended (status %s) while waiting for %s" %
                         (game.returncode, what))
                if time.monotonic() > deadline:
                    fail("no %s within %.1f s" % (what, seconds))
                time.sleep(0.05)

        def key_on(name, key):
            acc = shown(name)
            if acc is None:
                fail("no shown %r" % name)
            acc.get_component_iface().grab_focus()
            wait("focus on " + name,
                 lambda: acc.get_state_set().contains(Atspi.StateType.FOCUSED))
            subprocess.run(["xdotool", "key", key], env=desktop.env, check=True)

        def stays(what, test, seconds=0.8):
            deadline = time.monotonic() + seconds
            while time.monotonic() < deadline:
                if not test():
                    fail(what)
                time.sleep(0.05)

        empty = lambda n: seat(n, boat_at("left"), WORDS["emptyBoat"])
        wait("the game on the accessibility bus", lambda: shown(empty(1)), 15)
        key_on(place(3, "left"), "space")
        stays("Space on a focused figure seated it with no screen reader",
              lambda: shown(empty(1)) and shown(place(3, "left")))
        key_on(WORDS["end"], "Return")
        wait("\"%s\" after Enter on %s" % (WORDS["noRower"], WORDS["end"]),
             lambda: shown(WORDS["noRower"], Atspi.Role.NOTIFICATION))
        stays("Enter on %s ended the program" % WORDS["end"], lambda: game.poll() is None)
        checks += 1
        print("PASS: accessibility on, no screen reader: Space seats nothing, Enter on %s rows"
              % WORDS["end"], flush=True)

        reader = Atspi.EventListener.new(lambda event: None)
        heard = ("object:state-changed:focused", "object:property-change:accessible-name")
        for kind in heard:
            reader.register(kind)
        time.sleep(0.5)  # the registry's word reaches the game
        key_on(place(3, "left"), "space")
        wait("%r seated by Space with a screen reader listening" % FIGURES[3],
             lambda: shown(seat(1, boat_at("left"), FIGURES[3])))
        for kind in heard:
            reader.deregister(kind)
        time.sleep(0.5)
        key_on(place(4, "left"), "space")
        stays("Space on a figure seated it once the screen reader had gone",
              lambda: shown(empty(2)) and shown(place(4, "left")))
        checks += 1
        print("PASS: the screen-reader keys come with a listener for focus and names, and go "
              "with it", flush=True)
    print("%d passed, 0 failed" % checks)


def main():
    program = sys.argv[1]
    if sys.argv[2:] == ["extents"]:
        return extents(program)
    if sys.argv[2:] == ["switch"]:
        return switch(program)
    checks = 0
    with Desktop() as desktop:
        desktop.enable_accessibility()
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib

        log = open(os.path.join(desktop.root, "program.log"), "w")
        game = desktop.start([program], stdout=log, stderr=log)

        def states(acc):
            s = acc.get_state_set()
            return s.contains(Atspi.StateType.SHOWING), s.contains(Atspi.StateType.VISIBLE)


        def application():
            root = Atspi.get_desktop(0)
            for i in range(root.get_child_count()):
                app = root.get_child_at_index(i)
                if app is not None and app.get_name() == "vorraks" and app.get_child_count():
                    return app
            return None

        def wait(what, test, seconds=5.0):
            deadline = time.monotonic() + seconds
            while True:
                result = test()
                if result:
                    return result
                if game.poll() is not None:
                    fail("the program ended (status %s) while waiting for %s" % (game.returncode, what))
                if time.monotonic() > deadline:
                    fail("no %s within %.1f s" % (what, seconds))
                time.sleep(0.02)

        app = wait("program on the accessibility bus", application, 15)

        def find(name, role=None, showing=True):
            for acc in walk(app):
                try:
                    if acc.get_name() != name:
                        continue
                    if role is not None and acc.get_role() != role:
                        continue
                    if showing and not states(acc)[0]:
                        continue
                    return acc
                except GLib.Error:
                    continue
            return None

        def actions(acc):
            return [acc.get_action_name(i) for i in range(acc.get_n_actions())]

        def press(acc):
            names = actions(acc)
            if "Press" not in names:
                fail("%r offers no Press (only %s)" % (acc.get_name(), names))
            start = time.monotonic()
            acc.do_action(names.index("Press"))
            took = time.monotonic() - start
            if took > ANSWER_SECONDS:
                fail("pressing %r took %.2f s to answer" % (acc.get_name(), took))
            return took

        def press_named(name):
            acc = wait("shown " + name, lambda: find(name))
            return press(acc)

        def counter():
            acc = find(say("crossings", ""), showing=False)
            return None if acc is None else acc.get_name()

        def counter_reads(text):
            return find(text, Atspi.Role.LABEL) is not None

        # Every shown place and seat is a push button with Press; the far bank's are hidden.
        main_window = wait("main window", lambda: find(WORDS["mainCaption"], Atspi.Role.FRAME))
        wait("boat seats", lambda: find(seat(1, boat_at("left"), WORDS["emptyBoat"])))
        for figure in range(6):
            for bank, shown in (("left", True), ("right", False)):
                acc = find(place(figure, bank), showing=False)
                if acc is None:
                    fail("no object named %r" % place(figure, bank))
                if acc.get_role() != Atspi.Role.PUSH_BUTTON:
                    fail("%r is a %s, not a push button" % (acc.get_name(), acc.get_role_name()))
                if states(acc) != (shown, shown):
                    fail("%r: showing and visible are %s" % (acc.get_name(), states(acc)))
                if shown and "Press" not in actions(acc):
                    fail("%r offers no Press" % acc.get_name())
        for number in (1, 2):
            acc = find(seat(number, boat_at("left"), WORDS["emptyBoat"]))
            if acc is None or acc.get_role() != Atspi.Role.PUSH_BUTTON or "Press" not in actions(acc):
                fail("seat %d is no push button with Press" % number)
        checks += 1
        print("PASS: every shown place and seat is a push button with Press", flush=True)

        # Each creature row is an image on the river.
        for name in sorted(SCENERY):
            if not any(acc.get_name() == name and acc.get_role() == Atspi.Role.IMAGE
                       for acc in walk(app)):
                fail("no image named %r for its creature row" % name)
        checks += 1
        print("PASS: every creature row is an image: %s" % ", ".join(sorted(SCENERY)), flush=True)

        # At rest nothing but the scenery speaks.
        events = collections.Counter()

        def heard(event):
            try:
                name = event.source.get_name()
            except GLib.Error:
                name = "?"
            events[(event.type, name)] += 1

        listener = Atspi.EventListener.new(heard)
        for kind in ("object:", "window:", "focus:"):
            listener.register(kind)

        def listen(seconds):
            GLib.timeout_add(int(seconds * 1000), Atspi.event_quit)
            Atspi.event_main()

        listen(0.5)  # what the registration itself brings
        events.clear()
        listen(3.0)
        others = {k: v for k, v in events.items() if k[1] not in SCENERY}
        if others:
            fail("events at rest besides the scenery: %s" % others)
        checks += 1
        print("PASS: at rest, in 3 s, only the scenery's %d changes" % sum(events.values()), flush=True)

        # A press that opens a dialog is answered before the dialog shows; its OK closes it.
        menu_entry = find(WORDS["helpCaption"], Atspi.Role.MENU_ITEM, showing=False)
        if menu_entry is None:
            fail("no Help menu entry")
        took = press(menu_entry)
        dialog = wait("Help dialog", lambda: find(WORDS["helpCaption"], Atspi.Role.DIALOG))
        ok = [acc for acc in walk(dialog) if acc.get_name() == WORDS["ok"]]
        if not ok:
            fail("Help has no OK button")
        # Under Help the main window takes no press.
        press_named(WORDS["row"])
        time.sleep(0.2)
        if not counter_reads(say("crossings", 0)):
            fail("Row acted under Help")
        press(ok[0])
        wait("Help closed", lambda: find(WORDS["helpCaption"], Atspi.Role.DIALOG) is None)
        checks += 1
        print("PASS: Help's entry answered in %.3f s and opened Help; Row under it did nothing"
              % took, flush=True)

        # About shows its named icon, and nothing unseen or unnamed.
        press(find(WORDS["aboutCaption"], Atspi.Role.MENU_ITEM, showing=False))
        dialog = wait("About dialog", lambda: find(WORDS["aboutCaption"], Atspi.Role.DIALOG))
        images = [(acc.get_name(), states(acc)) for acc in walk(dialog)
                  if acc.get_role() == Atspi.Role.IMAGE and states(acc)[0]]
        if images != [(WORDS["aboutIcon"], (True, True))]:
            fail("About shows these images: %s" % images)
        press([acc for acc in walk(dialog) if acc.get_name() == WORDS["ok"]][0])
        wait("About closed", lambda: find(WORDS["aboutCaption"], Atspi.Role.DIALOG) is None)
        checks += 1
        print("PASS: About shows its named icon alone", flush=True)

        # A whole game by presses alone; the first crossing also shows the far bank's places
        # becoming visible.
        events.clear()
        for number, (bank, aboard) in enumerate(SOLUTION, 1):
            start = "left" if bank == "right" else "right"
            for figure in aboard:
                press_named(place(figure, start))
            press_named(WORDS["row"])
            if number == len(SOLUTION):
                break
            if number == 1:
                listen(2.5)
                visible = {k[1] for k, v in events.items()
                           if k[0] == "object:state-changed:visible"}
                for figure in aboard:
                    if place(figure, bank) not in visible:
                        fail("%r became shown without saying it is visible" % place(figure, bank))
            wait("crossing %d" % number,
                 lambda: all(find(place(f, bank)) for f in aboard) and
                 find(seat(1, boat_at(bank), WORDS["emptyBoat"])))
        over = wait("game-over dialog", lambda: find(WORDS["won"], showing=True))
        dialog = over.get_parent()
        ok = [acc for acc in walk(dialog) if acc.get_name() == WORDS["ok"]]
        if not counter_reads(say("crossings", len(SOLUTION))):
            fail("the counter does not read 13 under the game-over dialog")
        press(ok[0])
        wait("new game", lambda: counter_reads(say("crossings", 0)) and find(place(0, "left")))
        checks += 1
        print("PASS: a whole game won by presses: \"%s\"" % WORDS["won"], flush=True)

        # Six clicks while the program is stopped, handled at once when it goes on: each text
        # is heard once and in order, read from its notice as the event that shows it arrives.
        def centre(name):
            acc = wait("shown " + name, lambda: find(name))
            box = acc.get_extents(Atspi.CoordType.SCREEN)
            return "%d" % (box.x + box.width // 2), "%d" % (box.y + box.height // 2)

        explorer, rower = centre(place(3, "left")), centre(place(0, "left"))
        seat_one = centre(seat(1, boat_at("left"), WORDS["emptyBoat"]))
        heard_notices = []

        def notice(event):
            try:
                if event.detail1 == 1 and event.source.get_role() == Atspi.Role.NOTIFICATION:
                    heard_notices.append(event.source.get_name())
            except GLib.Error:
                heard_notices.append("?")

        notices = Atspi.EventListener.new(notice)
        notices.register("object:state-changed:showing")
        os.kill(game.pid, signal.SIGSTOP)
        shown_at = None
        try:
            for x, y in (explorer, seat_one, explorer, seat_one, rower, seat_one):
                subprocess.run(["xdotool", "mousemove", x, y, "click", "1"], env=desktop.env,
                               check=True)
                time.sleep(0.05)
        finally:
            os.kill(game.pid, signal.SIGCONT)
            shown_at = time.monotonic()
        listen(1.5)
        notices.deregister("object:state-changed:showing")
        said = [boarded(3, 1, "left"), landed(3, 1, "left")] * 2 + [
                boarded(0, 1, "left"), landed(0, 1, "left")]
        if heard_notices != said:
            fail("six clicks in a burst were heard as %s" % heard_notices)
        checks += 1
        print("PASS: six clicks in a burst heard once each, in order", flush=True)

        # Read again seconds later, as a screen reader held up by a busy desktop reads them:
        # each notice is still there with its own words.
        later = 5.0
        time.sleep(max(0.0, shown_at + later - time.monotonic()))
        kept = []
        for acc in walk(app):
            try:
                if acc.get_role() == Atspi.Role.NOTIFICATION:
                    kept.append(acc.get_name())
            except GLib.Error:
                continue
        if kept[-len(said):] != said:
            fail("%.0f s on, the last notices read %s" % (later, kept[-len(said):]))
        checks += 1
        print("PASS: the six notices read the same %.0f s on" % later, flush=True)

        if game.poll() is not None:
            fail("the program ended early with status %s" % game.returncode)
    print("%d passed, 0 failed" % checks)


if __name__ == "__main__":
    main()
