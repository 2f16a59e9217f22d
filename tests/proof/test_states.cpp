// Every state the game can reach from the opening position by what a player can do, explored
// through the core and the fake window, with the rules' promises checked in each one. The
// search goes by crossings first and actions second, so it also finds the fewest crossings
// that win when the player uses all the game allows (clicks in mid-river, Row reversing a
// crossing), and the shortest script that does it.

#include "fakewindow.h"
#include "game.h"
#include "script.h"
#include "texts.h"

#include <QElapsedTimer>
#include <QTest>

#include <array>
#include <functional>
#include <queue>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Ticks a dialog lets through in the longest variant: more than a whole crossing.
constexpr int mostTicksUnderDialog = 30;
// Every so many states the automatic solution is played from there.
constexpr int solutionSampleEvery = 1000;

// Where the boat's six pieces lie at the left bank, and how it moves, in twips: written out
// here rather than taken from the layout, so that a wrong constant there shows.
constexpr std::array<int, 6> leftDock = {1380, 1860, 2340, 2760, 1860, 2400};
constexpr int step = 70;
constexpr int crossing = 28 * step;

bool rows(int figure) {
    return figure == 0 || figure >= 3;
}

bool bankSafe(const std::array<bool, figureCount>& shown) {
    int vorraks = 0;
    int explorers = 0;
    for (int i = 0; i < figureCount; ++i) {
        if (shown[i])
            ++(i < 3 ? vorraks : explorers);
    }
    return explorers == 0 || vorraks <= explorers;
}

// One thing a player can do. A dialog that the action opens lets dialogTicks ticks run before
// it is answered.
struct Action {
    enum Kind { LeftPlace, RightPlace, Seat, Row, Tick } kind;
    int index = 0;
    int dialogTicks = 0;

    QString word() const {
        QString w;
        switch (kind) {
        case LeftPlace:
            w = QStringLiteral("S%1").arg(index);
            break;
        case RightPlace:
            w = QStringLiteral("D%1").arg(index);
            break;
        case Seat:
            w = QStringLiteral("R%1").arg(index);
            break;
        case Row:
            w = QStringLiteral("row");
            break;
        case Tick:
            w = QStringLiteral("tick");
            break;
        }
        if (dialogTicks > 0)
            w += QStringLiteral("[%1 ticks under the dialog]").arg(dialogTicks);
        return w;
    }
};

// What makes two states differ for the player. Every field of the state is named here, so a
// field added to GameState and not to the key stops the build. Left out on purpose:
// crossingCount (the search carries it as the distance), the message line and the scenery,
// which nothing reads, and the seatFigure entry of an empty seat.
using Key = std::vector<int>;

Key keyOf(const GameState& s) {
    const auto& [boatMoving, boatSide, gameActive, boatStep, boatLoad, rowersInBoat, crossingCount,
                 seatFigure, leftFigure, rightFigure, crossingSteps, scenery, standsLeft,
                 standsRight, seatHolds, pieceLeft, oarOnWater, message, commandsAvailable,
                 solutionPlaying] = s;
    (void)crossingCount;
    (void)scenery;
    (void)message;
    Key k;
    const auto add = [&k](const auto& values) { k.insert(k.end(), values.begin(), values.end()); };
    add(standsLeft);
    add(standsRight);
    for (int j = 0; j < seatCount; ++j) {
        k.push_back(seatHolds[j].value_or(-1));
        k.push_back(seatHolds[j] ? seatFigure[j] : -1);
    }
    k.insert(k.end(), {int(boatMoving), sideNumber(boatSide), int(gameActive), boatStep, boatLoad,
                       rowersInBoat, crossingSteps, int(oarOnWater), int(commandsAvailable),
                       int(solutionPlaying)});
    add(pieceLeft);
    add(leftFigure);
    add(rightFigure);
    return k;
}

struct KeyHash {
    size_t operator()(const Key& k) const {
        size_t h = 1469598103934665603ULL;
        for (int v : k)
            h = (h ^ static_cast<size_t>(v + 7)) * 1099511628211ULL;
        return h;
    }
};

// The opening position as a player sees it.
bool isOpening(const GameState& s) {
    return describe(s) == QStringLiteral("L012345 R seats -,- load0 rowers0 side1 count0 ''") &&
           !s.boatMoving && s.pieceLeft == leftDock;
}

struct Findings {
    int states = 0;
    qint64 milliseconds = 0;
    QString violation; // the first broken promise, with the script that reaches it
    int solutionsPlayed = 0;
    QString solutionViolation;
    int fewestToWin = -1; // crossingCount when the game-over dialog opens
    QString fewestToWinScript;
};

class Explorer {
public:
    Explorer() {
        window.state = &game.state();
        window.whileDialogOpen = [this] { underDialog(); };
    }

    Findings run() {
        QElapsedTimer timer;
        timer.start();
        game.newGame();
        nodes.push_back({game.state(), -1, {Action::Tick}, 0, 0, false});
        seen.emplace(keyOf(game.state()), 0);
        ahead.push({0, 0, 0});
        while (!ahead.empty() && found.violation.isEmpty()) {
            const int n = std::get<2>(ahead.top());
            ahead.pop();
            if (nodes[n].expanded)
                continue;
            nodes[n].expanded = true;
            ++found.states;
            if (found.states % solutionSampleEvery == 0)
                playSolutionFrom(n);
            for (const Action& action : actionsAt(nodes[n].state))
                tryAction(n, action);
        }
        found.milliseconds = timer.elapsed();
        return found;
    }

private:
    struct Node {
        GameState state;
        int parent;
        Action action; // what led here from the parent
        int crossings; // the fewest crossings this game has made on reaching here
        int steps;     // and the fewest actions with that many crossings
        bool expanded;
    };
    using Distance = std::tuple<int, int, int>; // crossings, steps, node

    FakeWindow window;
    Game game{window, FakeClock{}};
    std::vector<Node> nodes;
    std::unordered_map<Key, int, KeyHash> seen;
    std::priority_queue<Distance, std::vector<Distance>, std::greater<>> ahead;
    Findings found;

    // What happened while the latest action's dialogs were open.
    int dialogTicks = 0;
    bool inDialog = false;
    QList<int> countsAtDialog;
    bool movingUnderDialog = false;

    void underDialog() {
        countsAtDialog << game.state().crossingCount;
        movingUnderDialog = movingUnderDialog || game.state().boatMoving;
        if (inDialog)
            return; // a dialog opened under a dialog is answered at once
        inDialog = true;
        for (int t = 0; t < dialogTicks; ++t)
            game.timerTick();
        inDialog = false;
    }

    static std::vector<Action> actionsAt(const GameState& s) {
        std::vector<Action> actions;
        // A hidden place takes no clicks.
        for (int i = 0; i < figureCount; ++i) {
            if (s.standsLeft[i])
                actions.push_back({Action::LeftPlace, i});
            if (s.standsRight[i])
                actions.push_back({Action::RightPlace, i});
        }
        for (int j = 0; j < seatCount; ++j)
            actions.push_back({Action::Seat, j});
        actions.push_back({Action::Row});
        actions.push_back({Action::Tick});
        return actions;
    }

    void restore(int n) {
        GameState start = nodes[n].state;
        start.crossingCount = nodes[n].crossings;
        game = Game(window, std::move(start), FakeClock{});
        window.dialogs.clear();
        window.messagesAtDialog.clear();
        countsAtDialog.clear();
        movingUnderDialog = false;
    }

    void perform(const Action& action) {
        dialogTicks = action.dialogTicks;
        switch (action.kind) {
        case Action::LeftPlace:
            game.clickLeftPlace(action.index);
            break;
        case Action::RightPlace:
            game.clickRightPlace(action.index);
            break;
        case Action::Seat:
            game.clickSeat(action.index);
            break;
        case Action::Row:
            game.rowCommand();
            break;
        case Action::Tick:
            game.timerTick();
            break;
        }
    }

    void tryAction(int n, const Action& action) {
        restore(n);
        const bool wasMoving = game.state().boatMoving;
        perform(action);
        if (const QString broken = brokenPromise(action, wasMoving); !broken.isEmpty()) {
            found.violation = QStringLiteral("%1\n  after: %2\n  state: %3")
                                  .arg(broken, scriptTo(n) + QLatin1Char(' ') + action.word(),
                                       describe(game.state()));
            return;
        }
        const bool dialogOpened = !window.dialogs.isEmpty();
        if (dialogOpened && window.dialogs.first() != QLatin1String("eaten")) {
            const int count = countsAtDialog.first();
            if (found.fewestToWin < 0 || count < found.fewestToWin) {
                found.fewestToWin = count;
                found.fewestToWinScript = scriptTo(n) + QLatin1Char(' ') + action.word();
            }
        }
        reach(n, action);
        // The same action again, with the dialog it opened left open for some ticks.
        if (dialogOpened && action.dialogTicks == 0) {
            for (int t = 1; t <= mostTicksUnderDialog && found.violation.isEmpty(); ++t) {
                Action longer = action;
                longer.dialogTicks = t;
                tryAction(n, longer);
            }
        }
    }

    void reach(int n, const Action& action) {
        const GameState& s = game.state();
        const int crossings = s.crossingCount;
        const int steps = nodes[n].steps + 1;
        const auto [it, added] = seen.try_emplace(keyOf(s), static_cast<int>(nodes.size()));
        if (added) {
            nodes.push_back({s, n, action, crossings, steps, false});
        } else if (Node& known = nodes[it->second];
                   std::pair(crossings, steps) < std::pair(known.crossings, known.steps)) {
            known.parent = n;
            known.action = action;
            known.crossings = crossings;
            known.steps = steps;
        } else {
            return;
        }
        ahead.push({crossings, steps, it->second});
    }

    // What the rules promise once an action has returned; empty when all is kept.
    QString brokenPromise(const Action& action, bool wasMoving) const {
        const GameState& s = game.state();
        for (int i = 0; i < figureCount; ++i) {
            int where = int(s.standsLeft[i]) + int(s.standsRight[i]);
            for (int j = 0; j < seatCount; ++j)
                where += int(s.seatHolds[j] == i);
            if (where != 1)
                return QStringLiteral("figure %1 is in %2 places").arg(i).arg(where);
        }
        int load = 0;
        int rowers = 0;
        for (int j = 0; j < seatCount; ++j) {
            if (!s.seatHolds[j])
                continue;
            ++load;
            rowers += int(rows(*s.seatHolds[j]));
            if (s.seatFigure[j] != *s.seatHolds[j])
                return QStringLiteral("seat %1 shows figure %2 but seatFigure says %3")
                    .arg(j)
                    .arg(*s.seatHolds[j])
                    .arg(s.seatFigure[j]);
        }
        if (s.boatLoad != load || s.rowersInBoat != rowers)
            return QStringLiteral("boatLoad %1 and rowersInBoat %2 for seats holding %3, %4 rowers")
                .arg(s.boatLoad)
                .arg(s.rowersInBoat)
                .arg(load)
                .arg(rowers);
        if (!s.gameActive || !s.commandsAvailable || s.solutionPlaying)
            return QStringLiteral("the game is not in play");

        const bool arrived = action.kind == Action::Tick && wasMoving && !s.boatMoving;
        // Every Row checks the banks first, whether or not the boat then leaves.
        if ((arrived || action.kind == Action::Row) &&
            (!bankSafe(s.standsLeft) || !bankSafe(s.standsRight)))
            return QStringLiteral("a bank is left with its explorers outnumbered");

        const int off = s.pieceLeft[0] - leftDock[0];
        for (int p = 0; p < 6; ++p) {
            if (s.pieceLeft[p] - leftDock[p] != off)
                return QStringLiteral("boat piece %1 has come apart").arg(p);
        }
        if (off % step != 0 || off < 0 || off > crossing)
            return QStringLiteral("the boat stands %1 twips from the left dock").arg(off);
        if (!s.boatMoving && off != (s.boatSide == Bank::Left ? 0 : crossing))
            return QStringLiteral("the boat at rest is %1 twips from the left dock, side %2")
                .arg(off)
                .arg(sideNumber(s.boatSide));

        if (window.dialogs.size() > 1)
            return QStringLiteral("one action opened %1")
                .arg(window.dialogs.join(QLatin1String(", ")));
        if (movingUnderDialog)
            return QStringLiteral("the boat was under way while a dialog was open");
        if (!window.dialogs.isEmpty()) {
            const QString dialog = window.dialogs.first();
            const QString message = window.messagesAtDialog.first();
            const bool eaten = dialog == QLatin1String("eaten");
            if (eaten ? message != texts::beCareful
                      : dialog != texts::gameCompleted(countsAtDialog.first()) ||
                            message != texts::bravo || action.kind != Action::Tick)
                return QStringLiteral("dialog '%1' with the message '%2'").arg(dialog, message);
            if (!isOpening(s))
                return QStringLiteral("no new game after '%1'").arg(dialog);
        }
        return {};
    }

    void playSolutionFrom(int n) {
        restore(n);
        dialogTicks = 0;
        game.playSolution();
        ++found.solutionsPlayed;
        const QStringList won{texts::gameCompleted(13)};
        if (found.solutionViolation.isEmpty() &&
            (window.dialogs != won || !isOpening(game.state())))
            found.solutionViolation =
                QStringLiteral("after: %1 and the solution\n  dialogs: %2\n  state: %3")
                    .arg(scriptTo(n), window.dialogs.join(QLatin1String(", ")),
                         describe(game.state()));
    }

    // The actions from the opening position to node n, ticks run together as tick*N.
    QString scriptTo(int n) const {
        QStringList words;
        for (; nodes[n].parent >= 0; n = nodes[n].parent)
            words.prepend(nodes[n].action.word());
        QStringList script;
        for (int i = 0; i < words.size();) {
            int run = 1;
            while (words[i] == QLatin1String("tick") && i + run < words.size() &&
                   words[i + run] == words[i])
                ++run;
            script << (run > 1 ? QStringLiteral("tick*%1").arg(run) : words[i]);
            i += run;
        }
        return script.join(QLatin1Char(' '));
    }
};

} // namespace

class TestStates : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyStateKeepsTheRules();
    void solutionWinsFromAnywhere();
    void fewestCrossingsToWin();

private:
    Findings found;
};

void TestStates::initTestCase() {
    found = Explorer().run();
    qInfo("explored %d states in %lld ms", found.states, found.milliseconds);
}

void TestStates::everyStateKeepsTheRules() {
    QVERIFY2(found.violation.isEmpty(), qPrintable(found.violation));
}

void TestStates::solutionWinsFromAnywhere() {
    if (!found.violation.isEmpty())
        QSKIP("the search stopped at a broken rule");
    QVERIFY(found.solutionsPlayed > 0);
    QVERIFY2(found.solutionViolation.isEmpty(), qPrintable(found.solutionViolation));
    qInfo("the automatic solution played from %d of them", found.solutionsPlayed);
}

void TestStates::fewestCrossingsToWin() {
    if (!found.violation.isEmpty())
        QSKIP("the search stopped at a broken rule");
    QVERIFY(found.fewestToWin > 0);
    qInfo("fewest crossings to win: %d, by %s", found.fewestToWin,
          qPrintable(found.fewestToWinScript));
    // The script is the proof: played from a new game, it wins with that many.
    FakeWindow window;
    Game game(window, FakeClock{});
    game.newGame();
    playScript(game, found.fewestToWinScript);
    QCOMPARE(window.dialogs, QStringList{texts::gameCompleted(found.fewestToWin)});
    QVERIFY(found.fewestToWin < 13);
}

QTEST_GUILESS_MAIN(TestStates)
#include "test_states.moc"
