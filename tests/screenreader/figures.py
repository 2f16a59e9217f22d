"""The game's words as a screen reader hears them, for the tests that play by a screen reader's
channels: the figures' spoken names, the shortest win and the texts, all read from the file the
build writes from game/texts.h (gamewords), so that no test keeps a copy of its own."""

import json
import os
import sys

try:
    with open(os.environ["VORRAKS_GAME_WORDS"], encoding="utf-8") as _file:
        _GAME = json.load(_file)
except (KeyError, OSError, ValueError) as _error:
    print("FAIL: the game's words are not there (VORRAKS_GAME_WORDS, written by the build's "
          "gamewords): %s" % _error, flush=True)
    sys.exit(1)

FIGURES = _GAME["figures"]
# The thirteen crossings of the shortest win: the bank reached and who crosses, seat 1 first.
SOLUTION = [(bank, aboard) for bank, aboard in _GAME["solution"]]
WORDS = _GAME["words"]
# The Help window's lines, an empty line empty.
HELP = _GAME["help"]
# The Game menu: its access key, and its entries in order, each {"name": ..., "key": ...}.
MENU_KEY = _GAME["menu"]["key"]
MENU = _GAME["menu"]["entries"]


def menu_key(name):
    """The access key of the menu entry a screen reader calls `name`."""
    return next(entry["key"] for entry in MENU if entry["name"] == name)


def say(key, *args):
    """A text of the game with its %1, %2, ... filled in."""
    text = WORDS[key]
    for n, arg in reversed(list(enumerate(args, 1))):
        text = text.replace("%%%d" % n, str(arg))
    return text


def bank_name(bank):
    return WORDS["leftBank"] if bank == "left" else WORDS["rightBank"]


def figure_list(figures, none=""):
    names = [FIGURES[f] for f in figures]
    if len(names) < 2:
        return names[0] if names else none
    return WORDS["listSeparator"].join(names[:-1]) + WORDS["listLast"] + names[-1]


def place(figure, bank):
    return say("onLeftBank" if bank == "left" else "onRightBank", FIGURES[figure])


def seat(number, where="", who=""):
    """A seat's spoken name; with no `where`, the part before the comma that every name has."""
    full = say("seatOne" if number == 1 else "seatTwo", where, who)
    return full if where else full.split(",")[0]


def boat_at(bank):
    return say("boatAt", bank_name(bank))


def boarded(figure, seat_number, bank):
    return say("boarded", FIGURES[figure], seat_number, bank_name(bank))


def landed(figure, seat_number, bank):
    return say("landed", FIGURES[figure], seat_number, bank_name(bank))


def departed(bank, figures):
    return say("departed", bank_name(bank), figure_list(figures))


def arrived(bank, crossings):
    return say("arrived", bank_name(bank), crossings)


def crossed(figures, bank):
    return say("crossed" if len(figures) > 1 else "crossedAlone", figure_list(figures),
               bank_name(bank))


def headcount(vorraks, explorers):
    """A head count such as "3 Vorraks against 2 explorers"; "nobody" for nobody at all."""
    def count(n, one, many):
        return say("countOf", n, WORDS[one] if n == 1 else WORDS[many])
    if vorraks + explorers == 0:
        return WORDS["nobody"]
    return say("headcount", count(vorraks, "oneVorrak", "manyVorraks"),
               count(explorers, "oneExplorer", "manyExplorers"))


def count_of(figures):
    """The head count of these figures (0 to 2 are Vorraks)."""
    vorraks = sum(1 for f in figures if f < 3)
    return headcount(vorraks, len(figures) - vorraks)


def outnumbered(bank, vorraks, explorers):
    return say("outnumbered", bank_name(bank), headcount(vorraks, explorers))


def headcounts(left, right):
    """Both banks' head counts, as the seats give them, from who stands on each."""
    return say("headcounts", count_of(left), count_of(right))


def bank_holds(figures):
    if not figures:
        return WORDS["nobody"]
    return say("bankHolds", count_of(figures), figure_list(figures))


def position(left, boat_where, aboard, right, crossings):
    return say("position", bank_holds(left), boat_where,
               figure_list(aboard, WORDS["emptyBoat"]), bank_holds(right), crossings)
