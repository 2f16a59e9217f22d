// The rules through the core and a scripted fake window: boarding, crossings, losses, wins,
// reversals, dialogs with ticks running under them, and the automatic solution.

#include "fakewindow.h"
#include "game.h"
#include "positions.h"
#include "script.h"
#include "solution.h"

#include "texts.h"

#include <QTest>

#include <algorithm>
#include <utility>

namespace {

// The state just after newGame(), as describe() prints it. Rows in which a game is lost or won
// compare with it too, because a new game has begun by the time the dialog call is over.
const QString opening = QStringLiteral("L012345 R seats -,- load0 rowers0 side1 count0 ''");

// Ticks a dialog lets through while it is open: more than a whole crossing.
constexpr int ticksUnderDialog = 60;

// The window is declared before the game because the game is built with a reference to it. The
// dialog callback captures `this`, so a Fixture must stay where it was built and not be copied or
// moved. While a dialog is open the callback plays 60 timer ticks, more than two crossings of 28,
// so a boat or a loss left active under the dialog would show up as a second dialog or a changed
// state.
struct Fixture {
    FakeWindow window;
    Game game{window, FakeClock{}};
    Fixture() {
        window.state = &game.state();
        window.whileDialogOpen = [this] {
            for (int t = 0; t < ticksUnderDialog; ++t)
                game.timerTick();
        };
        game.newGame();
    }
    // The game goes on from `start` instead.
    void start(GameState start) { game = Game(window, std::move(start), FakeClock{}); }
};

// Returns a reference into the layout table, so a caller can compare all the boat's pieces at once
// with the dock of either bank.
const std::array<int, layout::boatPieces>& dockOf(Bank bank) {
    return bank == Bank::Left ? layout::leftDock : layout::rightDock;
}

// The script that plays a list of crossings by clicks, Row and ticks.
QString crossingsScript(const auto& crossings) {
    // For a crossing of figures 2 and 5 to the right this yields " S2 S5 row tick*28". The leading
    // space is harmless, since playScript skips empty parts, and it is needed where this text is
    // appended to another script.
    QString script;
    for (const auto& c : crossings) {
        // Figures board from the bank the boat leaves, the opposite of toBank: a crossing to the
        // right is clicked on the left bank.
        const QChar from = c.toBank == Bank::Right ? QLatin1Char('S') : QLatin1Char('D');
        for (int figure : c.passengers())
            script += QStringLiteral(" %1%2").arg(from).arg(figure);
        // The 28 ticks bring the boat right up to the dock. With fewer, the next crossing's clicks
        // would still find figures in the seats.
        script += QStringLiteral(" row tick*28");
    }
    return script;
}

} // namespace

// Most tests here play a script on a fresh Fixture and compare the printed state and the list of
// dialogs. What describe() leaves out, such as piece positions, scenery and seatFigure, has tests
// of its own, and positions that are awkward to reach by clicks are set up directly in a
// GameState.
class TestGame : public QObject {
    Q_OBJECT
private slots:
    void play_data();
    void play();
    void boatComesToRestOnTheDock_data();
    void boatComesToRestOnTheDock();
    void wins_data();
    void wins();
    void fiveOnTheRightAndOneAboardIsNoWin();
    void tickEndingInADialogStillAdvancesTheScenery();
    void lossIsDrawnBeforeItsDialog_data();
    void lossIsDrawnBeforeItsDialog();
    void stepBoat_data();
    void stepBoat();
    void newGameResetsWhatItResets();
    void newGameDocksABoatCaughtMidRiver();
    void solution_data();
    void solution();
};

// Each row gives a script, the state it must end in and the dialogs it must open. Figures 0 to 2
// are the Vorraks and 3 to 5 the explorers; figure 0 and the explorers can row, which is what the
// rowers number counts.
void TestGame::play_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("dialogs");
    const QStringList none;
    const QStringList eaten{QStringLiteral("eaten")};

    QTest::newRow("opening position") << "" << opening << none;
    QTest::newRow("explorer then Vorrak board")
        << "S3 S1"
        << "L0245 R seats 3,1 load2 rowers1 side1 count0 ''" << none;
    QTest::newRow("a full boat takes no third")
        << "S3 S1 S0"
        << "L0245 R seats 3,1 load2 rowers1 side1 count0 ''" << none;
    // Landing figure 3 leaves Vorrak 1 on seat 1: seats do not close up, and the rowers count
    // drops to 0 with the explorer gone.
    QTest::newRow("a seat click lands its figure")
        << "S3 S1 R0"
        << "L02345 R seats -,1 load1 rowers0 side1 count0 ''" << none;
    QTest::newRow("freed seat 0 is taken first")
        << "S3 S1 R0 S0"
        << "L2345 R seats 0,1 load2 rowers1 side1 count0 ''" << none;
    QTest::newRow("an empty seat's click changes nothing")
        << "S3 R1"
        << "L01245 R seats 3,- load1 rowers1 side1 count0 ''" << none;
    // After two crossings the boat is back on the left and figure 2 stands on the right, so
    // clicking it there only sets the message.
    QTest::newRow("right-bank figure with the boat on the left")
        << "S2 S5 row tick*28 D5 row tick*28 D2"
        << QStringLiteral("L01345 R2 seats -,- load0 rowers0 side1 count2 '%1'")
               .arg(texts::rightBankRefused)
        << none;
    QTest::newRow("left-bank figure with the boat on the right")
        << "S2 S5 row tick*28 S0"
        << QStringLiteral("L0134 R25 seats -,- load0 rowers0 side2 count1 '%1'")
               .arg(texts::leftBankRefused)
        << none;
    QTest::newRow("a click clears an earlier message")
        << "row S3"
        << "L01245 R seats 3,- load1 rowers1 side1 count0 ''" << none;
    QTest::newRow("a seat click clears an earlier message") << "S1 row R0" << opening << none;
    QTest::newRow("a seat click clears a message, even on an empty boat")
        << "row R0" << opening << none;
    // S0 is refused while the boat is on the right, which leaves a message for the Row to clear.
    // The expected state also shows that side and count change at departure: side is 1 and count 2
    // before a single tick of the way back.
    QTest::newRow("a Row that passes clears an earlier message")
        << "S2 S5 row tick*28 D5 S0 row"
        << "L0134 R2 seats 5,- load1 rowers1 side1 count2 ''" << none;
    QTest::newRow("no rower: empty boat")
        << "row"
        << QStringLiteral("L012345 R seats -,- load0 rowers0 side1 count0 '%1'").arg(texts::noRower)
        << none;
    // The boat is full here but neither figure can row, so load alone does not let it leave.
    QTest::newRow("no rower: Vorraks 1 and 2")
        << "S1 S2 row"
        << QStringLiteral("L0345 R seats 1,2 load2 rowers0 side1 count0 '%1'").arg(texts::noRower)
        << none;
    QTest::newRow("the rowing Vorrak takes Vorrak 1 across")
        << "S0 S1 row tick*28"
        << "L2345 R01 seats -,- load0 rowers0 side2 count1 ''" << none;
    QTest::newRow("the rowing Vorrak takes Vorrak 2 across")
        << "S0 S2 row tick*28"
        << "L1345 R02 seats -,- load0 rowers0 side2 count1 ''" << none;
    // 27 steps of 70 make 1890 of the 1960 between the docks, so both figures are still in their
    // seats although side already names the bank ahead.
    QTest::newRow("27 ticks are not yet an arrival")
        << "S2 S5 row tick*27"
        << "L0134 R seats 2,5 load2 rowers1 side2 count1 ''" << none;
    QTest::newRow("arrival lands each figure on its own place")
        << "S2 S5 row tick*28"
        << "L0134 R25 seats -,- load0 rowers0 side2 count1 ''" << none;
    // Figure 1 leaves seat 0 again, so figure 0 crosses on seat 1 with the seat before it empty.
    // Landing has to look at both seats and not stop at the first empty one.
    QTest::newRow("a lone passenger on seat 1 lands")
        << "S1 S0 R0 row tick*28"
        << "L12345 R0 seats -,- load0 rowers0 side2 count1 ''" << none;
    // Side is 2 from the moment of Row. R0 therefore lands figure 2 on the right, D2 takes it back
    // aboard, and S0 is refused because the left bank is now behind the boat.
    QTest::newRow("clicks mid-river act on the bank ahead")
        << "S2 S5 row tick*5 R0 D2 S0"
        << QStringLiteral("L0134 R seats 2,5 load2 rowers1 side2 count1 '%1'")
               .arg(texts::leftBankRefused)
        << none;
    QTest::newRow("a figure landed mid-river stays there")
        << "S2 S5 row tick*5 R0 tick*23"
        << "L0134 R25 seats -,- load0 rowers0 side2 count1 ''" << none;
    // Three steps out take three steps back. Both Rows count, so the figures are home with a count
    // of 2.
    QTest::newRow("reversal in mid-river counts and comes back")
        << "S2 S5 row tick*3 row tick*3"
        << "L012345 R seats -,- load0 rowers0 side1 count2 ''" << none;
    // No tick passes between the two Rows, so the boat turns with no way to go back. One tick must
    // still end the crossing and land both figures on the left.
    QTest::newRow("two Rows within one tick land where they left")
        << "S2 S5 row row tick"
        << "L012345 R seats -,- load0 rowers0 side1 count2 ''" << none;
    // Vorraks 0, 1 and 2 now face explorer 5 alone, yet no dialog opens: clicks do not judge the
    // banks.
    QTest::newRow("an unsafe bank left by clicks waits for Row")
        << "S3 S4"
        << "L0125 R seats 3,4 load2 rowers2 side1 count0 ''" << none;
    QTest::newRow("loss at departure: one explorer sent first") << "S3 row" << opening << eaten;
    // The first trip leaves two against two on the left. When figure 0 comes back alone, the left
    // bank holds 0, 1 and 2 against 4 and 5, and the loss is found on the last tick.
    QTest::newRow("loss at arrival") << "S0 S3 row tick*28 D0 row tick*28" << opening << eaten;
    // Landing 4 and then 1 in mid-river puts 0 and 1 against 4 on the right. The next Row finds
    // that loss although the boat is empty, so the player is told of it and not of a missing
    // rower. The ticks under the dialog must not report it again.
    QTest::newRow("loss found by Row in mid-river opens one dialog")
        << "S0 S3 row tick*28 D3 row tick*28 S1 S4 row tick*3 R1 R0 row" << opening << eaten;
}

// A lost game has already given way to a new one, so gameActive must be true for these rows too.
// For rows without a dialog the message loop has nothing to check.
void TestGame::play() {
    QFETCH(QString, script);
    QFETCH(QString, after);
    QFETCH(QStringList, dialogs);
    Fixture f;
    playScript(f.game, script);
    QCOMPARE(describe(f.game.state()), after);
    QCOMPARE(f.window.dialogs, dialogs);
    for (const QString& message : f.window.messagesAtDialog)
        QCOMPARE(message, texts::beCareful);
    QVERIFY(f.game.state().gameActive);
}

// describe() prints no coordinates, so a boat resting a step off the dock would pass play(). These
// rows compare the pieces themselves, and the repeated double Rows would let a small error per
// turn add up.
void TestGame::boatComesToRestOnTheDock_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("right");
    QTest::newRow("after a crossing") << "S2 S5 row tick*28" << true;
    QTest::newRow("reversed three ticks out") << "S2 S5 row tick*3 row tick*3" << false;
    QTest::newRow("two Rows within one tick") << "S2 S5 row row tick" << false;
    QTest::newRow("two Rows within one tick, again and again")
        << "S2 S5 row row tick row row tick row row tick" << false;
    QTest::newRow("to the right and back") << "S2 S5 row tick*28 D5 row tick*28" << false;
}

void TestGame::boatComesToRestOnTheDock() {
    QFETCH(QString, script);
    QFETCH(bool, right);
    Fixture f;
    playScript(f.game, script);
    QVERIFY(!f.game.state().boatMoving);
    QCOMPARE(f.game.state().pieceLeft, right ? layout::rightDock : layout::leftDock);
}

// The reversed start costs two Rows and brings everyone home, so the same thirteen crossings then
// end at 15.
void TestGame::wins_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("report");
    const auto& table = solution::crossings;
    QTest::newRow("the thirteen crossings") << crossingsScript(table) << texts::gameCompleted(13);
    QTest::newRow("with a crossing reversed in mid-river")
        << QStringLiteral("S2 S5 row tick*3 row tick*3") + crossingsScript(table)
        << texts::gameCompleted(15);
}

// The state is read after the dialog, so it is that of the new game: the opening position with the
// boat back at the left dock, although the win happened on the right.
void TestGame::wins() {
    QFETCH(QString, script);
    QFETCH(QString, report);
    Fixture f;
    playScript(f.game, script);
    QCOMPARE(f.window.dialogs, QStringList{report});
    QCOMPARE(f.window.messagesAtDialog, QStringList{texts::bravo});
    QCOMPARE(describe(f.game.state()), opening);
    QCOMPARE(f.game.state().pieceLeft, layout::leftDock);
}

// A win needs all six ashore and an arrival that finds them so. The first half has one and then
// the other missing; the second half brings both together.
void TestGame::fiveOnTheRightAndOneAboardIsNoWin() {
    // The rowing Vorrak aboard at the right bank, the other five ashore there.
    Fixture f;
    // A copy, which the tests below edit and hand to start() by value. Clicks in the running game
    // leave it as it is.
    GameState s = f.game.state();
    s.standsLeft.fill(false);
    s.standsRight = {false, true, true, true, true, true};
    // Seat, load and rowers are set together because they describe the same figure: 0 on the first
    // seat, one aboard, one who can row.
    s.seatHolds[0] = 0;
    s.seatFigure[0] = 0;
    s.boatLoad = 1;
    s.rowersInBoat = 1;
    s.crossingCount = 7;
    positions::boatComingIn(s, Bank::Right, 0);
    f.start(s);
    f.game.timerTick();
    QVERIFY(f.window.dialogs.isEmpty());
    f.game.clickSeat(0); // all six ashore, by a click and not an arrival
    f.game.timerTick();
    QVERIFY(f.window.dialogs.isEmpty());

    // A step short of the dock, the same click; the arrival that follows is the win.
    s.boatMoving = true;
    // `s` still has figure 0 aboard, since the earlier click changed only the game's own state.
    // This time the boat is moving, so the tick after the click is an arrival.
    positions::boatComingIn(s, Bank::Right, 1);
    f.start(s);
    f.game.clickSeat(0);
    QVERIFY(f.window.dialogs.isEmpty());
    f.game.timerTick();
    // The report takes the count set above as it is: arriving adds nothing to the 7, as crossings
    // are counted at Row.
    QCOMPARE(f.window.dialogs, QStringList{texts::gameCompleted(7)});
}

// The new game that follows the loss sets the scenery counters to 0, and the rest of the outer
// tick then moves each to 1. A 0 would mean the tick stopped at the dialog.
void TestGame::tickEndingInADialogStillAdvancesTheScenery() {
    Fixture f;
    playScript(f.game, QStringLiteral("S0 S3 row tick*28 D0 row tick*27"));
    QVERIFY(f.window.dialogs.isEmpty());
    f.game.timerTick(); // arrives, loses, and ticks on under the dialog
    QCOMPARE(f.window.dialogs, QStringList{QStringLiteral("eaten")});
    for (int ticks : f.game.state().scenery.ticks)
        QCOMPARE(ticks, 1);
}

void TestGame::lossIsDrawnBeforeItsDialog_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("drawn");
    // Figure 3 is still in its seat with side 1 and count 0: the loss is found before the boat
    // sets off.
    QTest::newRow("at Row") << "S3 row"
                            << QStringLiteral("L01245 R seats 3,- load1 rowers1 side1 count0 '%1'")
                                   .arg(texts::beCareful);
    // The figures are landed before the banks are judged, so the picture shows figure 0 ashore on
    // the left and both seats empty.
    QTest::newRow("on arrival") << "S0 S3 row tick*28 D0 row tick*28"
                                << QStringLiteral(
                                       "L01245 R3 seats -,- load0 rowers0 side1 count2 '%1'")
                                       .arg(texts::beCareful);
}

void TestGame::lossIsDrawnBeforeItsDialog() {
    // The window draws the message and the figures at once, before the dialog can cover them.
    QFETCH(QString, script);
    QFETCH(QString, drawn);
    Fixture f;
    QStringList repaints;
    f.window.onRepaint = [&] { repaints << describe(f.game.state()); };
    int repaintsAtDialog = -1;
    // This replaces the fixture's callback, so no ticks run under the dialog. It notes how many
    // repaints came before the dialog, and the last of those is the picture the player has in view
    // when it opens.
    f.window.whileDialogOpen = [&] { repaintsAtDialog = int(repaints.size()); };
    playScript(f.game, script);
    QCOMPARE(f.window.dialogs, QStringList{QStringLiteral("eaten")});
    // Keeps the index below from being -1 when no dialog opened or nothing was drawn before it.
    QVERIFY(repaintsAtDialog > 0);
    QCOMPARE(repaints.at(repaintsAtDialog - 1), drawn);
}

void TestGame::stepBoat_data() {
    // An empty boat under way from a dock, ticked short of arriving, so that no docking hides
    // a wrong step.
    QTest::addColumn<int>("side"); // the bank it heads for, 0 for none yet
    QTest::addColumn<QList<int>>("from");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QList<int>>("lefts");
    // The docks are written out as numbers and not taken from the layout tables, so that a changed
    // table cannot change the expected values along with it.
    const QList<int> leftDock{1380, 1860, 2340, 2760, 1860, 2400};
    const QList<int> rightDock{3340, 3820, 4300, 4720, 3820, 4360};
    QTest::newRow("one step right")
        << 2 << leftDock << 1 << QList<int>{1450, 1930, 2410, 2830, 1930, 2470};
    // 27 steps of 70 add 1890 to each piece: 1380 becomes 3270, one step short of the right dock
    // at 3340.
    QTest::newRow("27 steps right")
        << 2 << leftDock << 27 << QList<int>{3270, 3750, 4230, 4650, 3750, 4290};
    QTest::newRow("one step left")
        << 1 << rightDock << 1 << QList<int>{3270, 3750, 4230, 4650, 3750, 4290};
    QTest::newRow("27 steps left")
        << 1 << rightDock << 27 << QList<int>{1450, 1930, 2410, 2830, 1930, 2470};
    QTest::newRow("no bank, no step") << 0 << leftDock << 5 << leftDock;
}

// Each list must hold as many values as pieceLeft has pieces, since std::copy does not check the
// room in the target.
void TestGame::stepBoat() {
    QFETCH(int, side);
    QFETCH(QList<int>, from);
    QFETCH(int, ticks);
    QFETCH(QList<int>, lefts);
    Fixture f;
    GameState s = f.game.state();
    s.boatSide = side == 0 ? std::nullopt : std::optional<Bank>(static_cast<Bank>(side));
    s.boatMoving = true;
    std::copy(from.begin(), from.end(), s.pieceLeft.begin());
    f.start(s);
    for (int t = 0; t < ticks; ++t)
        f.game.timerTick();
    const auto& pieces = f.game.state().pieceLeft;
    QCOMPARE(QList<int>(pieces.begin(), pieces.end()), lefts);
}

// Brings as many fields as it can away from their opening values, then checks which ones newGame()
// sets back and which it leaves alone: seatFigure and the ripples survive.
void TestGame::newGameResetsWhatItResets() {
    Fixture f;
    for (int t = 0; t < 20; ++t)
        f.game.timerTick(); // ripples shown at tick 20 ...
    for (int t = 0; t < 20; ++t)
        f.game.timerTick(); // ... and hidden at tick 40
    // D5 puts figure 5 on seat 0, and S0 is refused and leaves a message, so seat, side, count and
    // message all differ from the opening.
    playScript(f.game, QStringLiteral("S2 S5 row tick*28 D5 S0"));
    GameState start = f.game.state();
    // Showing every animal makes the hiding visible whichever ones the ticks had brought up. The
    // ripples keep the value the ticks gave them.
    start.scenery.shown.fill(true);
    start.scenery.shown[scenery::wave] = f.game.state().scenery.shown[scenery::wave];
    f.start(start);
    const GameState& s = f.game.state();
    // The ripples flag and seatFigure are copied before newGame(), while `s` is a reference and
    // shows the state after it.
    const bool ripples = s.scenery.shown[scenery::wave];
    const auto seatFigure = s.seatFigure;
    QCOMPARE(seatFigure[0], 5);

    f.game.newGame();
    QCOMPARE(describe(s), opening);
    QVERIFY(s.gameActive);
    QVERIFY(!s.boatMoving);
    // The step and the number of steps belong together: 70 times 28 is 1960, the distance from
    // 1380 to 3340.
    QCOMPARE(s.boatStep, 70);
    QCOMPARE(s.crossingSteps, 28);
    QCOMPARE(s.pieceLeft, layout::leftDock);
    QVERIFY(s.commandsAvailable);
    QVERIFY(!s.oarOnWater);
    QCOMPARE(s.seatFigure, seatFigure);
    // Every animal the scenery shows goes under; the ripples stay as they were.
    for (const scenery::CycleRow& row : scenery::cycles)
        QCOMPARE(s.scenery.shown[row.cycle], row.cycle == scenery::wave && ripples);
    for (int ticks : s.scenery.ticks)
        QCOMPARE(ticks, 0);
    for (bool phase : s.scenery.phaseHides)
        QVERIFY(phase);
}

// Catches the boat once on its way right and once on its way left. The second script can start
// from the opening clicks because the first newGame() put every figure back.
void TestGame::newGameDocksABoatCaughtMidRiver() {
    Fixture f;
    playScript(f.game, QStringLiteral("S2 S5 row tick*5"));
    f.game.newGame();
    QCOMPARE(f.game.state().pieceLeft, layout::leftDock);
    playScript(f.game, QStringLiteral("S2 S5 row tick*28 D5 row tick*9"));
    f.game.newGame();
    QCOMPARE(f.game.state().pieceLeft, layout::leftDock);
}

// The solution may be asked for at rest on either bank or under way, and must play out the same
// from each.
void TestGame::solution_data() {
    QTest::addColumn<QString>("before");
    QTest::newRow("from the opening") << "";
    QTest::newRow("from the right bank") << "S2 S5 row tick*28";
    QTest::newRow("during a crossing") << "S2 S5 row tick*5";
}

void TestGame::solution() {
    QFETCH(QString, before);
    FakeWindow window;
    FakeClock clock;
    // The game gets a lambda that reads the local clock, not a copy of it, so the test can see how
    // much time the pauses took. Window and clock are declared first because the game refers to
    // both.
    Game game(window, [&] { return clock(); });
    window.state = &game.state();
    game.newGame();
    playScript(game, before);

    QList<int> countAtRepaint;
    QStringList atPauses;
    // Set after the opening script has been played, so its repaints are not recorded.
    window.onRepaint = [&] { countAtRepaint << game.state().crossingCount; };
    int lastCount = -1;
    window.onWake = [&] {
        // A failed check in this lambda leaves only the lambda. The failure is recorded, but the
        // solution plays on.
        const GameState& s = game.state();
        QVERIFY(!s.commandsAvailable);
        QCOMPARE(s.boatLoad, 0);
        QCOMPARE(s.rowersInBoat, 0);
        QCOMPARE(s.message, texts::automaticSolution);
        QCOMPARE(s.pieceLeft, dockOf(*s.boatSide)); // each crossing ends on the dock
        game.timerTick();                           // held off: neither boat nor scenery moves
        for (int ticks : s.scenery.ticks)
            QCOMPARE(ticks, 0);
        // One pause may take several wake-ups, so a position is noted just once for each new
        // count.
        if (s.crossingCount != lastCount) {
            lastCount = s.crossingCount;
            atPauses << describe(s);
        }
    };
    std::optional<std::array<int, layout::boatPieces>> atReport;
    // The boat's place has to be taken while the dialog is open, as the new game afterwards moves
    // it back to the left dock.
    window.whileDialogOpen = [&] { atReport = game.state().pieceLeft; };
    const double start = clock.now;
    game.playSolution();

    QList<int> oneToThirteen;
    for (int k = 1; k <= 13; ++k)
        oneToThirteen << k;
    QCOMPARE(countAtRepaint, oneToThirteen);
    // Thirteen crossings have twelve pauses between them; the last one goes straight to the
    // report.
    QCOMPARE(atPauses.size(), 12);
    QCOMPARE(atPauses[0], QStringLiteral("L0134 R25 seats -,- load0 rowers0 side2 count1 '%1'")
                              .arg(texts::automaticSolution));
    // Index 9 is the pause after the tenth crossing. An even count puts the boat on the left, with
    // the three explorers across and the Vorraks still to fetch.
    QCOMPARE(atPauses[9], QStringLiteral("L012 R345 seats -,- load0 rowers0 side1 count10 '%1'")
                              .arg(texts::automaticSolution));
    // Twelve pauses of a second each on average, by the fake clock.
    QVERIFY(clock.now - start >= 12.0);
    QCOMPARE(window.dialogs, QStringList{texts::gameCompleted(13)});
    QCOMPARE(window.messagesAtDialog, QStringList{texts::bravo});
    QVERIFY(atReport);
    QCOMPARE(*atReport, layout::rightDock);
    QCOMPARE(describe(game.state()), opening);
    QVERIFY(game.state().commandsAvailable);
    QVERIFY(!game.state().solutionPlaying);
    QCOMPARE(game.state().pieceLeft, layout::leftDock);
}

// The guiless main creates no GUI application, so these tests run without a display. The moc file
// is included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestGame)
#include "test_game.moc"
