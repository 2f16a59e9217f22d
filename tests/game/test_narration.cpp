// The game in words, without a display: what the rules record as a game is played, told as a
// screen reader hears it; the spoken names and the whole position; and the game's own words,
// written out once here, held against game/texts.h.

#include "fakewindow.h"
#include "game.h"
#include "narration.h"
#include "positions.h"
#include "script.h"
#include "solution.h"
#include "texts.h"

#include <QTest>

namespace {

// Speech numbers the seats from 1, so script seat R0 is heard as seat 1. Several rows below start
// with this sentence.
const char* const boardsRV = "Rowing Vorrak boards seat 1 at the left bank";

} // namespace

// The first three tests play a game, take the events it recorded and look at them or at the
// sentences made from them. The others need no play: words() tells single events, names()
// describes given positions, and theGamesOwnWords() checks the fixed texts that other tests use by
// name.
class TestNarration : public QObject {
    Q_OBJECT
private slots:
    void told_data();
    void told();
    void automaticSolutionTold();
    void winRecorded();
    void words_data();
    void words();
    void names_data();
    void names();
    void theGamesOwnWords_data();
    void theGamesOwnWords();
};

// Each row lists all that is heard after the first "New game", which told() takes off beforehand.
// Script figure 0 is Rowing Vorrak, 1 and 2 are Vorrak 1 and 2, and 3 to 5 are Explorer 1 to 3, so
// S5 is heard as Explorer 3.
void TestNarration::told_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("heard");

    QTest::newRow("boarding and landing")
        << "S3 R0"
        << QStringList{"Explorer 1 boards seat 1 at the left bank",
                       "Explorer 1 lands from seat 1 on the left bank"};
    // The second Row leaves the message line with the same text, yet it must be heard again.
    // Telling only changes of the line would leave the player without an answer.
    QTest::newRow("no rower, twice") << "row row" << QStringList{"No rower", "No rower"};
    // The arrival is told before the landings, so a listener knows the bank before hearing who
    // steps onto it.
    QTest::newRow("a crossing") << "S0 row tick*28"
                                << QStringList{boardsRV,
                                               "The boat leaves the left bank with Rowing Vorrak",
                                               "The boat reached the right bank. Crossings: 1",
                                               "Rowing Vorrak lands from seat 1 on the right bank"};
    // One tick out needs one tick back, so the boat docks on the first of the 28 ticks and the
    // other 27 must add nothing. The count is 2 because both Rows count, even though the boat
    // never reached the far bank.
    QTest::newRow("turned back in mid-river")
        << "S0 S5 row tick row tick*28"
        << QStringList{boardsRV,
                       "Explorer 3 boards seat 2 at the left bank",
                       "The boat leaves the left bank with Rowing Vorrak and Explorer 3",
                       "The boat turns back to the left bank",
                       "The boat reached the left bank. Crossings: 2",
                       "Rowing Vorrak lands from seat 1 on the left bank",
                       "Explorer 3 lands from seat 2 on the left bank"};
    // On the way back the boat already belongs to the left bank, so Explorer 2 can board from
    // there and is told as boarding at that bank. Explorer 1 has seat 1, which leaves seat 2.
    QTest::newRow("boarded in mid-river from the bank ahead")
        << "S0 S3 row tick*28 D3 row tick*3 S4"
        << QStringList{boardsRV,
                       "Explorer 1 boards seat 2 at the left bank",
                       "The boat leaves the left bank with Rowing Vorrak and Explorer 1",
                       "The boat reached the right bank. Crossings: 1",
                       "Rowing Vorrak lands from seat 1 on the right bank",
                       "Explorer 1 lands from seat 2 on the right bank",
                       "Explorer 1 boards seat 1 at the right bank",
                       "The boat leaves the right bank with Explorer 1",
                       "Explorer 2 boards seat 2 at the left bank"};
    // After the first trip the boat is on the right and S3 is refused; after Rowing Vorrak has
    // gone back, D1 is refused from the other side. Nobody is lost on the way, as the right bank
    // holds Vorraks and no explorer.
    QTest::newRow("refused on either bank")
        << "S0 S1 row tick*28 S3 D0 row tick*28 D1"
        << QStringList{boardsRV,
                       "Vorrak 1 boards seat 2 at the left bank",
                       "The boat leaves the left bank with Rowing Vorrak and Vorrak 1",
                       "The boat reached the right bank. Crossings: 1",
                       "Rowing Vorrak lands from seat 1 on the right bank",
                       "Vorrak 1 lands from seat 2 on the right bank",
                       "Rowing-boat on opposite bank",
                       "Rowing Vorrak boards seat 1 at the right bank",
                       "The boat leaves the right bank with Rowing Vorrak",
                       "The boat reached the left bank. Crossings: 2",
                       "Rowing Vorrak lands from seat 1 on the left bank",
                       texts::rightBankRefused};
    // Presses that change nothing say why; the message line is cleared as before.
    QTest::newRow("a third figure, the boat full")
        << "S0 S3 S4 R1 R1"
        << QStringList{boardsRV, "Explorer 1 boards seat 2 at the left bank", "The boat is full",
                       "Explorer 1 lands from seat 2 on the left bank", "The seat is empty"};
    QTest::newRow("an empty seat") << "R0" << QStringList{"The seat is empty"};
    // The boat never leaves, so no departure is told. The warning comes first, then the bank and
    // the numbers that lost the game: Explorer 1 is aboard and not counted, which leaves 3 against
    // 2.
    QTest::newRow("lost at departure")
        << "S3 row"
        << QStringList{"Explorer 1 boards seat 1 at the left bank", "Be careful!",
                       "On the left bank, 3 Vorraks against 2 explorers", "New game"};
    // Vorrak 1 is left on the right by the first trip. The third brings Rowing Vorrak and Explorer
    // 1 there, and once both have landed the bank stands at 2 against 1. The landings must be
    // heard before the warning, or the numbers would make no sense to the listener.
    QTest::newRow("lost on arrival")
        << "S0 S1 row tick*28 D0 row tick*28 S0 S3 row tick*28"
        << QStringList{boardsRV,
                       "Vorrak 1 boards seat 2 at the left bank",
                       "The boat leaves the left bank with Rowing Vorrak and Vorrak 1",
                       "The boat reached the right bank. Crossings: 1",
                       "Rowing Vorrak lands from seat 1 on the right bank",
                       "Vorrak 1 lands from seat 2 on the right bank",
                       "Rowing Vorrak boards seat 1 at the right bank",
                       "The boat leaves the right bank with Rowing Vorrak",
                       "The boat reached the left bank. Crossings: 2",
                       "Rowing Vorrak lands from seat 1 on the left bank",
                       boardsRV,
                       "Explorer 1 boards seat 2 at the left bank",
                       "The boat leaves the left bank with Rowing Vorrak and Explorer 1",
                       "The boat reached the right bank. Crossings: 3",
                       "Rowing Vorrak lands from seat 1 on the right bank",
                       "Explorer 1 lands from seat 2 on the right bank",
                       "Be careful!",
                       "On the right bank, 2 Vorraks against 1 explorer",
                       "New game"};
}

// takeEvents() hands over what has been recorded and leaves the list empty, so the second call
// returns just what the script caused. The window has no dialog callback here, so no ticks run
// while a dialog is open and a lost game adds only its own events.
void TestNarration::told() {
    QFETCH(QString, script);
    QFETCH(QStringList, heard);
    FakeWindow window;
    Game game(window, FakeClock{});
    game.newGame();
    QCOMPARE(narration::tell(game.takeEvents()), QStringList{"New game"});
    playScript(game, script);
    QCOMPARE(narration::tell(game.takeEvents()), heard);
}

// Crossings of the automatic solution are told in one sentence each, with no boarding or landing,
// and then the arrival. The first takeEvents() discards the test's own new game; the "New game"
// heard first is the one the solution starts with.
void TestNarration::automaticSolutionTold() {
    FakeWindow window;
    Game game(window, FakeClock{});
    game.newGame();
    game.takeEvents();
    game.playSolution();
    const QStringList heard = narration::tell(game.takeEvents());
    QCOMPARE(heard.mid(0, 6), (QStringList{"New game", "Automatic solution",
                                           "Vorrak 2 and Explorer 3 cross to the right bank",
                                           "The boat reached the right bank. Crossings: 1",
                                           "Explorer 3 crosses to the left bank",
                                           "The boat reached the left bank. Crossings: 2"}));
    // Two words for each crossing, then the win and the new game.
    QCOMPARE(heard.size(), 2 + 2 * int(solution::crossings.size()) + 2);
    QCOMPARE(heard.mid(heard.size() - 4),
             (QStringList{"Rowing Vorrak and Vorrak 2 cross to the right bank",
                          "The boat reached the right bank. Crossings: 13", "Bravo", "New game"}));
}

// Looks at the events and not at the sentences, since a win is told as no words of its own: the
// "Bravo" that is heard comes from the message after it.
void TestNarration::winRecorded() {
    // Between the last arrival and the new game, with the count of the crossings.
    FakeWindow window;
    Game game(window, FakeClock{});
    game.newGame();
    game.takeEvents();
    game.playSolution();
    const Events happened = game.takeEvents();
    // Guards the index below, which counts back from the end of the list.
    QVERIFY(happened.size() >= 3);
    // get_if gives null when the event is of another kind, which the next check turns into a
    // failure. The pointer leads into `happened`, so that list has to outlive it.
    const auto* won = std::get_if<event::Won>(&happened[happened.size() - 3]);
    QVERIFY(won);
    QCOMPARE(won->crossings, int(solution::crossings.size()));
    QVERIFY(std::holds_alternative<event::MessageShown>(happened[happened.size() - 2]));
    QVERIFY(std::holds_alternative<event::NewGame>(happened.back()));
}

// Single events, among them some that play does not bring about. One Vorrak against one explorer
// is no loss under the rules, but it is the case that shows both singular forms.
void TestNarration::words_data() {
    QTest::addColumn<Event>("happened");
    QTest::addColumn<QStringList>("heard");
    QTest::newRow("one Vorrak, one explorer")
        << Event{event::Eaten{Bank::Right, 1, 1}}
        << QStringList{"On the right bank, 1 Vorrak against 1 explorer"};
    // A crossing with nobody aboard gives no sentence at all, not one with an empty list of names.
    QTest::newRow("nobody crossed") << Event{event::Crossed{{}, Bank::Left}} << QStringList{};
    // An empty list is right here: the dialog reads out the result itself, and a sentence as well
    // would say it twice.
    QTest::newRow("a win, which its dialog tells") << Event{event::Won{13}} << QStringList{};
    QTest::newRow("the same text again")
        << Event{event::MessageShown{texts::noRower}} << QStringList{"No rower"};
    QTest::newRow("a press with the boat full")
        << Event{event::Ignored{event::Ignored::Why::BoatFull}} << QStringList{"The boat is full"};
    QTest::newRow("a press on an empty seat")
        << Event{event::Ignored{event::Ignored::Why::SeatEmpty}}
        << QStringList{"The seat is empty"};
}

void TestNarration::words() {
    QFETCH(Event, happened);
    QFETCH(QStringList, heard);
    QCOMPARE(narration::tell(happened), heard);
}

// Each row holds a position and four ways of saying it: the hull, the two seats joined by a bar,
// the whole position, and the numbers on the banks. The first position comes from a real new game,
// and the others are made from it.
void TestNarration::names_data() {
    QTest::addColumn<GameState>("state");
    QTest::addColumn<QString>("hull");
    QTest::addColumn<QString>("seats");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("counts");
    FakeWindow window;
    Game game(window, FakeClock{});
    game.newGame();
    // A copy, so the rows below can change their own state while the game's stays as it was.
    const GameState opening = game.state();
    QTest::newRow("the opening position")
        << opening << "Boat hull, at the left bank: empty"
        << "Boat seat 1, at the left bank: empty|Boat seat 2, at the left bank: empty"
        << "Left bank, 3 Vorraks against 3 explorers: Rowing Vorrak, Vorrak 1, Vorrak 2, "
           "Explorer 1, Explorer 2 and Explorer 3. Boat at the left bank: empty. Right bank, "
           "nobody. Crossings: 0"
        << "Left bank, 3 Vorraks against 3 explorers. Right bank, nobody";
    // Under way, the boat is said to be crossing and no bank is named for it. Rowing Vorrak and
    // Vorrak 2 are aboard and count for neither bank, which leaves 1 against 3 on the right and
    // nobody on the left.
    QTest::newRow("the last crossing under way")
        << positions::lastCrossing(opening, 3) << "Boat hull, crossing: Rowing Vorrak and Vorrak 2"
        << "Boat seat 1, crossing: Rowing Vorrak|Boat seat 2, crossing: Vorrak 2"
        << "Left bank, nobody. Boat crossing: Rowing Vorrak and Vorrak 2. Right bank, 1 Vorrak "
           "against 3 explorers: Vorrak 1, Explorer 1, Explorer 2 and Explorer 3. Crossings: 13"
        << "Left bank, nobody. Right bank, 1 Vorrak against 3 explorers";
    // One of each kind left behind: the singular, and a kind that is not there at all.
    GameState twoLeft = opening;
    // The arrays are indexed by figure, so the left bank gets 1 and 3, Vorrak 1 and Explorer 1.
    // Boat, seats and count stay as in the opening, which is why the boat is empty and the
    // crossings are 0.
    twoLeft.standsLeft = {false, true, false, true, false, false};
    twoLeft.standsRight = {true, false, true, false, true, true};
    QTest::newRow("one of each, and no explorer")
        << twoLeft << "Boat hull, at the left bank: empty"
        << "Boat seat 1, at the left bank: empty|Boat seat 2, at the left bank: empty"
        << "Left bank, 1 Vorrak against 1 explorer: Vorrak 1 and Explorer 1. Boat at the left "
           "bank: empty. Right bank, 2 Vorraks against 2 explorers: Rowing Vorrak, Vorrak 2, "
           "Explorer 2 and Explorer 3. Crossings: 0"
        << "Left bank, 1 Vorrak against 1 explorer. Right bank, 2 Vorraks against 2 explorers";
    // Figures 0 and 1 stand alone on the right. A bank with one kind missing still gives both
    // numbers, here 2 against 0; "nobody" is kept for a bank with no figure at all.
    GameState vorraksAcross = opening;
    vorraksAcross.standsLeft = {false, false, true, true, true, true};
    vorraksAcross.standsRight = {true, true, false, false, false, false};
    QTest::newRow("Vorraks alone across")
        << vorraksAcross << "Boat hull, at the left bank: empty"
        << "Boat seat 1, at the left bank: empty|Boat seat 2, at the left bank: empty"
        << "Left bank, 1 Vorrak against 3 explorers: Vorrak 2, Explorer 1, Explorer 2 and "
           "Explorer 3. Boat at the left bank: empty. Right bank, 2 Vorraks against 0 explorers: "
           "Rowing Vorrak and Vorrak 1. Crossings: 0"
        << "Left bank, 1 Vorrak against 3 explorers. Right bank, 2 Vorraks against 0 explorers";
}

// Besides the row's own columns, this checks that the texts agree with each other: headcounts()
// must be made of the two headcount() results, and positionAndKeys() must be the position with the
// key help after it.
void TestNarration::names() {
    QFETCH(GameState, state);
    QFETCH(QString, hull);
    QFETCH(QString, seats);
    QFETCH(QString, position);
    QFETCH(QString, counts);
    // Seats are asked for by index 0 and 1 although they are spoken as 1 and 2.
    QCOMPARE(narration::hullName(state), hull);
    QCOMPARE(narration::seatName(state, 0) + QLatin1Char('|') + narration::seatName(state, 1),
             seats);
    QCOMPARE(narration::position(state), position);
    QCOMPARE(narration::headcounts(state), counts);
    // Each bank's own count is the part of both that names it.
    QCOMPARE(
        QStringLiteral("Left bank, %1. Right bank, %2")
            .arg(narration::headcount(state, Bank::Left), narration::headcount(state, Bank::Right)),
        counts);
    QCOMPARE(narration::positionAndKeys(state),
             position + QStringLiteral(". Keys: Left and Right go between the banks and the "
                                       "boat, Up and Down along them, Space seats or lands, "
                                       "Alt+R rows"));
    // placeName() takes the figure's index, so 3 is Explorer 1. These fixed names do not depend on
    // the row and are simply checked again for each one.
    QCOMPARE(narration::placeName(3, Bank::Left), QStringLiteral("Explorer 1 on the left bank"));
    QCOMPARE(narration::placeName(0, Bank::Right),
             QStringLiteral("Rowing Vorrak on the right bank"));
    QCOMPARE(narration::crossingsName(13), QStringLiteral("Crossings: 13"));
}

// Other tests take these texts from the texts module, so a wrong letter there would change both
// sides of their comparisons and go unseen. The literals here are what catches it.
void TestNarration::theGamesOwnWords_data() {
    // The game's own words, each written out once, here: whatever the module says must be
    // exactly these.
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("module");
    // The text itself serves as the row's name, so a failure names the wording concerned. Texts
    // that occur twice, or are put together from parts, get a row with a name of their own
    // instead.
    const auto row = [](const char* own, const QString& module) {
        QTest::newRow(own) << QString::fromUtf8(own) << module;
    };
    // Some texts are plain char constants and others already QStrings. This turns the first kind
    // into the second, reading them as UTF-8.
    const auto text = [](const char* t) { return QString::fromUtf8(t); };
    row("No rower", texts::noRower);
    row("Rowing-boat on opposite bank", texts::leftBankRefused);
    // This one has a letter outside ASCII, so the literal has to be read as UTF-8 to compare
    // equal.
    row("La barca è sull'altro lato", texts::rightBankRefused);
    row("Be careful!", texts::beCareful);
    row("Bravo", texts::bravo);
    row("Automatic solution", texts::automaticSolution);
    // The number is written between the two fixed parts, so the spaces around it are checked along
    // with the words.
    QTest::newRow("the game-over text")
        << QStringLiteral("Game completed. ") + QStringLiteral("13") + QStringLiteral(" passages")
        << texts::gameCompleted(13);
    row("Gnam Gnam", text(texts::eatenCaption));
    row("Vorraks", text(texts::mainCaption));
    row("Game over", text(texts::gameOverCaption));
    row("Help", text(texts::helpCaption));
    row("About", text(texts::aboutCaption));
    row("&Row", text(texts::rowCaption));
    row("&End", text(texts::endCaption));
    row("&OK", text(texts::okCaption));
    row("&Game", text(texts::gameMenuCaption));
    row("&Solution", text(texts::solutionCaption));
    row("&Help", text(texts::helpEntryCaption));
    row("&About", text(texts::aboutEntryCaption));
    // The same wording as the End caption above but a constant of its own, so it needs a different
    // row name to be told apart in the results.
    QTest::newRow("the End entry") << QStringLiteral("&End") << text(texts::endEntryCaption);
    row("Vorraks for Windows 95", texts::aboutTitle);
    row("Versione 1.00 - 1998", texts::aboutVersion);
    row("The boat is full", text(texts::boatFull));
    row("The seat is empty", text(texts::seatEmpty));
    row("The automatic solution is playing", text(texts::solutionPlaying));
    row("Alt+O closes this window", text(texts::closesByOk));
    row("Space or Enter presses it", text(texts::pressKeys));
    // The Help window's lines the game gives in its own words, in their places.
    const QStringList help = texts::helpLines();
    // value() gives an empty string for an index past the end, so a help list that is too short
    // fails its rows and does not stop the program.
    QTest::newRow("Help line 1") << QStringLiteral("VORRAKS for Windows 95") << help.value(0);
    QTest::newRow("Help line 2") << QStringLiteral("Release 1.0") << help.value(1);
    const char* const rules[] = {
        "VORRAKS is a challenge to death.", "You must lead the explorers to the opposite",
        "bank of the Potutu river, with vorraks!", "Vorraks eats explorers if vorraks are",
        "superiority in numbers!!!"};
    // The five rules stand at indexes 20 to 24 of the help lines. The bound must match the length
    // of `rules`, and a line added or removed before them in the help text shifts all five.
    for (int r = 0; r < 5; ++r)
        row(rules[r], help.value(20 + r));
}

// The module's text is the actual value and the literal the expected one, so a failure report
// labels them the right way round.
void TestNarration::theGamesOwnWords() {
    QFETCH(QString, own);
    QFETCH(QString, module);
    QCOMPARE(module, own);
}

// Narration works on events and states alone, so a main without a GUI application is enough.
QTEST_GUILESS_MAIN(TestNarration)
#include "test_narration.moc"
