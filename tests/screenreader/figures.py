"""The figures as a screen reader names them, and the shortest win, for the tests that play by
a screen reader's channels."""

FIGURES = ["Rowing Vorrak", "Vorrak 1", "Vorrak 2", "Explorer 1", "Explorer 2", "Explorer 3"]
# The thirteen crossings of the shortest win: the bank reached and who crosses, seat 1 first.
SOLUTION = [("right", [2, 5]), ("left", [5]), ("right", [0, 1]), ("left", [0]),
            ("right", [4, 5]), ("left", [2, 5]), ("right", [0, 3]), ("left", [1, 4]),
            ("right", [4, 5]), ("left", [0]), ("right", [0, 1]), ("left", [0]),
            ("right", [0, 2])]


def place(figure, bank):
    return "%s on the %s bank" % (FIGURES[figure], bank)
