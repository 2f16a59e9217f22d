// The main window as a screen reader reads and presses it, in the program's own process.

#include "screenreader.h"
#include "solution.h"
#include "window.h"
#include "words.h"

#include <QAction>
#include <QDialog>
#include <QRegularExpression>
#include <QTimer>

namespace {

// What the window announces, in order: each notice as it is shown, and the words on each
// dialog that opens.
class Listener : public QObject {
public:
    // Filled by eventFilter in the order the Show events come, so notices and dialogs share one
    // list and their order relative to each other can be compared.
    QStringList heard;

protected:
    // Installed on qApp, the filter sees the events of all the application's objects before they
    // do. It returns false on both paths, so nothing is held back and the window behaves as it
    // would unheard.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show)
            return false;
        // The words are copied at the moment of showing, whatever becomes of the notice later. A
        // dialog is recorded as title and description joined by a colon, as in "Gnam Gnam: The
        // Vorraks have eaten the explorers. A new game begins."; one without an accessible
        // description adds nothing.
        if (auto* notice = qobject_cast<ui::Notice*>(watched)) {
            heard.append(notice->accessibleName());
        } else if (auto* dialog = qobject_cast<QDialog*>(watched)) {
            const QString words = dialog->accessibleDescription();
            if (!words.isEmpty())
                heard.append(QStringLiteral("%1: %2").arg(dialog->windowTitle(), words));
        }
        return false;
    }
};

} // namespace

class TestAccessible : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init() { QVERIFY(open()); }
    void cleanup() { close(); }
    void accessibleNames_data();
    void accessibleNames();
    void pressOffered_data();
    void pressOffered();
    void pressedThenADialogOpens_data();
    void pressedThenADialogOpens();
    void winsByScreenReaderAlone();
    void pressAnsweredFirst_data();
    void pressAnsweredFirst();
    void pressesKeepTheirOrder();
    void pressOnlyOnTop_data();
    void pressOnlyOnTop();
    void announcements_data();
    void announcements();
    void solutionTold();
    void positionAtAGlance_data();
    void positionAtAGlance();
    void countsAtAGlance_data();
    void countsAtAGlance();
    void keysWithAScreenReader_data();
    void keysWithAScreenReader();
    void otherKeysSayWhich_data();
    void otherKeysSayWhich();
    void burstHeardInOrder();
    void focusFollowsTheFigure_data();
    void focusFollowsTheFigure();
    void solutionKeepsTheFocus();

private:
    // Clicks each control in turn; "arrive" waits for the boat to reach a bank.
    void play(const QStringList& steps);
};

// A wait that times out returns from this helper alone: the test is marked failed, but the caller
// goes on with the statements after play.
void TestAccessible::play(const QStringList& steps) {
    for (const QString& step : steps) {
        // The wait runs the event loop, which lets the boat's ticks go on. With the boat already
        // at rest the condition holds at once, so "arrive" is no proof that a crossing took place.
        if (step == QLatin1String("arrive"))
            QTRY_VERIFY_WITH_TIMEOUT(!window->game().state().boatMoving, 5000);
        else
            click(step);
    }
}

void TestAccessible::accessibleNames_data() {
    using namespace words;
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spoken");
    const QStringList none;
    const auto place = narration::placeName;
    const QString rowingVorrak = narration::figureName(0);
    QTest::newRow("an explorer") << none << "S(3)" << place(3, Bank::Left);
    QTest::newRow("the last explorer") << none << "S(5)" << place(5, Bank::Left);
    QTest::newRow("the rowing Vorrak") << none << "S(0)" << place(0, Bank::Left);
    QTest::newRow("a Vorrak") << none << "S(2)" << place(2, Bank::Left);
    QTest::newRow("a Vorrak across") << none << "D(1)" << place(1, Bank::Right);
    QTest::newRow("a seated figure")
        << QStringList{"S(0)"} << "R(0)" << seat(1, boatAt(Bank::Left), rowingVorrak);
    QTest::newRow("a seat emptied")
        << QStringList{"S(0)", "S(4)", "R(0)"} << "R(0)" << seat(1, boatAt(Bank::Left), emptyBoat);
    QTest::newRow("the other seat") << QStringList{"S(0)", "S(4)"} << "R(1)"
                                    << seat(2, boatAt(Bank::Left), narration::figureName(4));
    QTest::newRow("a seat crossing")
        << QStringList{"S(0)", "btnNaviga"} << "R(0)" << seat(1, crossing, rowingVorrak);
    QTest::newRow("a seat across") << QStringList{"S(0)", "btnNaviga", "arrive"} << "R(1)"
                                   << seat(2, boatAt(Bank::Right), emptyBoat);
    QTest::newRow("the counter") << QStringList{"S(2)", "S(5)", "btnNaviga"} << "lblNumTra"
                                 << narration::crossingsName(1);
    QTest::newRow("the message line") << QStringList{"btnNaviga"} << "Messaggio" << texts::noRower;
    QTest::newRow("a hull piece") << none << "Barca(0)" << hull(boatAt(Bank::Left), emptyBoat);
    QTest::newRow("a hull piece across") << QStringList{"S(0)", "btnNaviga", "arrive"} << "Barca(3)"
                                         << hull(boatAt(Bank::Right), emptyBoat);
    QTest::newRow("a loaded hull crossing") << QStringList{"S(0)", "S(4)", "btnNaviga"}
                                            << "Barca(2)" << hull(crossing, figures({0, 4}));
    QTest::newRow("the crocodile") << none << "Cocco" << words::text(texts::crocodileSpoken);
    QTest::newRow("the Row button")
        << none << "btnNaviga" << words::text(texts::rowCaption).remove(QLatin1Char('&'));
}

// The interface is checked for null before it is used, so an object without one fails the row
// instead of crashing the program. The text is compared whole, punctuation included.
void TestAccessible::accessibleNames() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, name);
    QFETCH(QString, spoken);
    play(clicks);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(child(name));
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), spoken);
}

// A press is offered where it can do something now. A place loses the offer while its figure is
// elsewhere, whereas a seat keeps it even when empty, and the river and the hull have none.
void TestAccessible::pressOffered_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("offered");
    const QStringList none;
    QTest::newRow("a shown place") << none << "S(4)" << true;
    QTest::newRow("a hidden place") << none << "D(4)" << false;
    QTest::newRow("a place left for the boat") << QStringList{"S(4)"} << "S(4)" << false;
    QTest::newRow("an empty seat") << none << "R(1)" << true;
    QTest::newRow("a full seat") << QStringList{"S(4)"} << "R(0)" << true;
    QTest::newRow("the river") << none << "Immagine" << false;
    QTest::newRow("a hull piece") << none << "Barca(1)" << false;
    QTest::newRow("Row") << none << "btnNaviga" << true;
}

void TestAccessible::pressOffered() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, name);
    QFETCH(bool, offered);
    for (const QString& c : clicks)
        click(c);
    QCOMPARE(offersPress(accessibleOf(child(name))), offered);
}

void TestAccessible::pressedThenADialogOpens_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("count");
    // With the rowing Vorrak aboard, Row leaves at once; with nobody, it says so at once.
    QTest::newRow("Alt+R, then Help") << "Alt+R"
                                      << "Help"
                                      << "" << 1;
    QTest::newRow("a screen reader's Row, then Help") << "a11y"
                                                      << "Help"
                                                      << "" << 1;
    QTest::newRow("Alt+R on an empty boat, then Solution")
        << "Alt+R"
        << "Solution" << texts::automaticSolution << 1;
    QTest::newRow("a screen reader's Row on an empty boat, then Solution")
        << "a11y"
        << "Solution" << texts::automaticSolution << 1;
}

void TestAccessible::pressedThenADialogOpens() {
    QFETCH(QString, how);
    QFETCH(QString, then);
    QFETCH(QString, message);
    QFETCH(int, count);
    const GameState& s = window->game().state();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    if (then == QLatin1String("Help"))
        click("S(0)");
    sendCommand(window.get(), QStringLiteral("btnNaviga"), how);
    const QString atPress = s.message;
    const int countAtPress = s.crossingCount;
    if (then == QLatin1String("Help")) {
        QCOMPARE(countAtPress, 1); // acted at once, not 100 ms on
        int countUnder = -1;
        whenModal(QStringLiteral("VorAiuto"), [&](QWidget* help) {
            QTest::qWait(150);
            countUnder = s.crossingCount;
            closeByOk(help);
        });
        QTimer::singleShot(20, window.get(),
                           [&] { child<QAction>(QStringLiteral("Aiuto"))->trigger(); });
        QTRY_VERIFY(countUnder >= 0);
        QCOMPARE(countUnder, count);
        QCOMPARE(s.message, message);
    } else {
        QCOMPARE(atPress, texts::noRower);
        QTest::qWait(20);
        child<QAction>(QStringLiteral("Soluzione"))->trigger();
        QTest::qWait(150);
        QCOMPARE(s.message, message);
        QCOMPARE(s.crossingCount, count);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // The solution is left to end with the window.
    }
}

void TestAccessible::winsByScreenReaderAlone() {
    // No mouse and no key: the accessible objects are all there is.
    QAccessibleInterface* main = accessibleOf(window.get());
    const auto read = [&](const char* name) {
        QAccessibleInterface* object = accessibleOf(child(name));
        return object->text(QAccessible::Name);
    };
    const auto place = [](int figure, bool left) {
        return narration::placeName(figure, left ? Bank::Left : Bank::Right);
    };
    const QString won = texts::gameCompleted(int(solution::crossings.size()));
    QString report, counterAtEnd, messageAtEnd;
    // The last arrival opens the game-over dialog; it is read and closed the same way.
    auto* watcher = new QTimer(window.get());
    connect(watcher, &QTimer::timeout, watcher, [&, watcher] {
        QAccessibleInterface* app = accessibleApp();
        for (int i = 0; i < app->childCount(); ++i) {
            QAccessibleInterface* top = app->child(i);
            if (top->role() != QAccessible::Dialog || top->state().invisible)
                continue;
            QAccessibleInterface* label = nullptr;
            for (int c = 0; c < top->childCount(); ++c) {
                if (top->child(c)
                        ->text(QAccessible::Name)
                        .startsWith(won.section(QLatin1Char(' '), 0, 1)))
                    label = top->child(c);
            }
            if (!label)
                continue;
            watcher->stop();
            report = label->text(QAccessible::Name);
            counterAtEnd = read("lblNumTra");
            messageAtEnd = read("Messaggio");
            pressAccessible(findAccessible(top, words::text(texts::okCaption).remove('&')));
        }
    });
    watcher->start(20);

    for (const auto& crossing : solution::crossings) {
        const bool fromLeft = crossing.toBank == Bank::Right;
        const auto aboard = crossing.passengers();
        for (int figure : aboard)
            pressAccessible(findAccessible(main, place(figure, fromLeft)));
        pressAccessible(findAccessible(main, words::text(texts::rowCaption).remove('&')));
        if (report.isEmpty() && &crossing != &solution::crossings.back())
            QTRY_VERIFY_WITH_TIMEOUT(findAccessible(main, place(aboard.front(), !fromLeft)), 5000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!report.isEmpty(), 5000);
    QCOMPARE(report, won);
    QCOMPARE(counterAtEnd, narration::crossingsName(13));
    QCOMPARE(messageAtEnd, texts::bravo);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(read("lblNumTra"), narration::crossingsName(0));
}

// `command` is the Row button's object name or a menu entry's text, and `dialog` the object name
// of what it opens. With Explorer 1 aboard, three Vorraks face two explorers on the left, so Row
// loses at once instead of leaving.
void TestAccessible::pressAnsweredFirst_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("Help") << QStringList{} << "Help"
                          << "VorAiuto";
    QTest::newRow("About") << QStringList{} << "About"
                           << "QMInfo";
    // Two Vorraks and two explorers left behind with the rowing Vorrak.
    QTest::newRow("a Row that loses") << QStringList{"S(3)"} << "btnNaviga"
                                      << "VorGnam";
}

void TestAccessible::pressAnsweredFirst() {
    // A press that opens a dialog returns first: the screen reader's call must not wait on the
    // dialog.
    QFETCH(QStringList, clicks);
    QFETCH(QString, command);
    QFETCH(QString, dialog);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    play(clicks);
    // The button is reached by its object name. The entries are looked up by their accessible
    // names below the Game menu, which is never opened for it.
    QAccessibleInterface* target =
        command == QLatin1String("btnNaviga")
            ? accessibleOf(child(command))
            : findAccessible(accessibleOf(child<QMenu>(QStringLiteral("Gioco"))), command, true);
    QVERIFY(offersPress(target));
    bool opened = false;
    // Queued before the press, this closes the dialog once it shows, so no modal window is left
    // over for the cleanup.
    whenModal(dialog, [&](QWidget* open) {
        opened = true;
        closeByOk(open);
    });
    target->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // The press has returned by now; this wait runs the event loop, in which the dialog opens and
    // the queued handler sets the flag.
    QTRY_VERIFY(opened);
}

void TestAccessible::pressesKeepTheirOrder() {
    // Back to back, each press acts, in the order given: no animated click swallows the second.
    pressAccessible(accessibleOf(child("S(0)")));
    pressAccessible(accessibleOf(child("btnNaviga")));
    pressAccessible(accessibleOf(child("btnNaviga")));
    const GameState& s = window->game().state();
    // Nothing has acted yet: the presses are carried out from the event loop. After that the first
    // Row leaves, count 1, and the second turns the boat back in mid-river, count 2.
    QCOMPARE(s.crossingCount, 0);
    QTRY_COMPARE(s.crossingCount, 2);
    // The rowing Vorrak is still in seat 1 on the way back. Had Row come before his boarding, the
    // boat would have been empty and the first Row refused.
    QVERIFY(!s.seatEmpty(0));
}

void TestAccessible::pressOnlyOnTop_data() {
    // Help lies under the eaten dialog; a press counts only in the window on top, judged when it
    // acts.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("pressedBeforeEaten");
    QTest::addColumn<bool>("helpStays");
    QTest::addColumn<bool>("eatenStays");
    QTest::newRow("Help's OK under the eaten dialog") << "VorAiuto"
                                                      << "btnOK" << false << true << true;
    QTest::newRow("Help's OK pressed on top, acting under the eaten dialog")
        << "VorAiuto"
        << "btnOK" << true << true << true;
    QTest::newRow("Row under both") << "Vorraki"
                                    << "btnNaviga" << false << true << true;
    QTest::newRow("the eaten dialog's OK") << "VorGnam"
                                           << "Command1" << false << true << false;
}

void TestAccessible::pressOnlyOnTop() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(bool, pressedBeforeEaten);
    QFETCH(bool, helpStays);
    QFETCH(bool, eatenStays);
    // The rowing Vorrak on its way back alone to two Vorraks and two explorers: eaten on arrival.
    QVERIFY(lossOnArrival(20));

    bool helpAfter = false, eatenAfter = false, checked = false;
    const auto press = [&](QWidget* help, QWidget* eaten) {
        QWidget* owner = window == QLatin1String("VorAiuto")  ? help
                         : window == QLatin1String("VorGnam") ? eaten
                                                              : this->window.get();
        pressAccessible(accessibleOf(owner->findChild<QPushButton*>(button)));
    };
    whenModal(QStringLiteral("VorAiuto"), [&](QWidget* help) {
        if (pressedBeforeEaten)
            press(help, nullptr);
        whenModal(QStringLiteral("VorGnam"), [&, help](QWidget* eaten) {
            if (!pressedBeforeEaten)
                press(help, eaten);
            QTest::qWait(50);
            helpAfter = help->isVisible();
            eatenAfter = eaten->isVisible();
            checked = true;
            if (eaten->isVisible())
                QTest::mouseClick(eaten->findChild<QPushButton*>(QStringLiteral("Command1")),
                                  Qt::LeftButton);
            QTimer::singleShot(0, help, [help] {
                if (help->isVisible())
                    closeByOk(help);
            });
        });
        // The arrival comes before the press has acted: the ticks run here, in this turn of
        // the event loop, and the last one opens the eaten dialog.
        for (int tick = 0; tick < 40 && !checked; ++tick)
            this->window->timerTick();
    });
    child<QAction>(QStringLiteral("Aiuto"))->trigger();
    QVERIFY(checked);
    QCOMPARE(helpAfter, helpStays);
    QCOMPARE(eatenAfter, eatenStays);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(standsLeft(), QStringLiteral("012345")); // the new game after the loss
}

void TestAccessible::announcements_data() {
    using namespace event;
    using words::told;
    constexpr Bank L = Bank::Left;
    constexpr Bank R = Bank::Right;
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("no rower, twice")
        << QStringList{"btnNaviga", "btnNaviga"}
        << told(MessageShown{texts::noRower}, MessageShown{texts::noRower});
    QTest::newRow("boarding and landing")
        << QStringList{"S(3)", "R(0)"} << told(Boarded{3, 0, L}, Landed{3, 0, L});
    QTest::newRow("a crossing") << QStringList{"S(0)", "btnNaviga", "arrive"}
                                << told(Boarded{0, 0, L}, Departed{L, {0}}, Arrived{R, 1},
                                        Landed{0, 0, R});
    QTest::newRow("turned back") << QStringList{"S(0)", "S(5)", "btnNaviga", "btnNaviga", "arrive"}
                                 << told(Boarded{0, 0, L}, Boarded{5, 1, L}, Departed{L, {0, 5}},
                                         TurnedBack{L}, Arrived{L, 2}, Landed{0, 0, L},
                                         Landed{5, 1, L});
    QTest::newRow("the left bank refused")
        << QStringList{"S(0)", "btnNaviga", "arrive", "S(3)"}
        << told(Boarded{0, 0, L}, Departed{L, {0}}, Arrived{R, 1}, Landed{0, 0, R},
                MessageShown{texts::leftBankRefused});
    QTest::newRow("the right bank refused")
        << QStringList{"S(0)", "S(1)", "btnNaviga", "arrive", "D(0)", "btnNaviga", "arrive", "D(1)"}
        << told(Boarded{0, 0, L}, Boarded{1, 1, L}, Departed{L, {0, 1}}, Arrived{R, 1},
                Landed{0, 0, R}, Landed{1, 1, R}, Boarded{0, 0, R}, Departed{R, {0}}, Arrived{L, 2},
                Landed{0, 0, L}, MessageShown{texts::rightBankRefused});
    // Explorer 1 left alone with the two Vorraks on the right bank.
    QTest::newRow("eaten on arrival")
        << QStringList{"S(0)",      "S(1)",   "btnNaviga", "arrive", "R(1)",      "D(0)",
                       "btnNaviga", "arrive", "S(0)",      "S(3)",   "btnNaviga", "arrive"}
        << told(Boarded{0, 0, L}, Boarded{1, 1, L}, Departed{L, {0, 1}}, Arrived{R, 1},
                Landed{0, 0, R}, Landed{1, 1, R}, Ignored{Ignored::Why::SeatEmpty},
                Boarded{0, 0, R}, Departed{R, {0}}, Arrived{L, 2}, Landed{0, 0, L},
                Boarded{0, 0, L}, Boarded{3, 1, L}, Departed{L, {0, 3}}, Arrived{R, 3},
                Landed{0, 0, R}, Landed{3, 1, R}, MessageShown{texts::beCareful}, Eaten{R, 2, 1}) +
               QStringList{words::eatenDialog()} + told(NewGame{});
    // A press that changes nothing says why, by whatever way it came.
    QTest::newRow("a third figure, the boat full")
        << QStringList{"S(0)", "S(3)", "S(4)"}
        << told(Boarded{0, 0, L}, Boarded{3, 1, L}, Ignored{Ignored::Why::BoatFull});
    QTest::newRow("an empty seat") << QStringList{"R(1)"} << told(Ignored{Ignored::Why::SeatEmpty});
    QTest::newRow("eaten") << QStringList{"S(3)", "btnNaviga"}
                           << told(Boarded{3, 0, L}, MessageShown{texts::beCareful},
                                   Eaten{L, 3, 2}) +
                                  QStringList{words::eatenDialog()} + told(NewGame{});
}

void TestAccessible::announcements() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, said);
    Listener listener;
    qApp->installEventFilter(&listener);
    // Whatever dialog opens is closed again.
    auto* closer = new QTimer(window.get());
    // A dialog blocks the click or arrival that opened it, so play could not go on without this
    // timer, which still fires inside the dialog's event loop.
    connect(closer, &QTimer::timeout, closer, [] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
            closeByOk(modal);
    });
    closer->start(50);
    play(steps);
    // Leaves time for notices that follow the last step, such as the landings after an arrival,
    // before recording stops.
    QTest::qWait(50);
    qApp->removeEventFilter(&listener);
    QCOMPARE(listener.heard, said);
}

void TestAccessible::solutionTold() {
    // Who crosses, each crossing: the solution moves its figures a whole crossing at a time.
    Listener listener;
    qApp->installEventFilter(&listener);
    child<QAction>(QStringLiteral("Soluzione"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(listener.heard.size() >= 8, 15000);
    qApp->removeEventFilter(&listener);
    using namespace event;
    QCOMPARE(listener.heard.mid(0, 8),
             words::told(NewGame{}, MessageShown{texts::automaticSolution},
                         Crossed{{2, 5}, Bank::Right}, Arrived{Bank::Right, 1},
                         Crossed{{5}, Bank::Left}, Arrived{Bank::Left, 2},
                         Crossed{{0, 1}, Bank::Right}, Arrived{Bank::Right, 3}));
}

void TestAccessible::positionAtAGlance_data() {
    using words::boatAt;
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("position");
    QTest::newRow("the opening") << QStringList{}
                                 << words::position({0, 1, 2, 3, 4, 5}, boatAt(Bank::Left), {}, {},
                                                    0);
    QTest::newRow("crossing") << QStringList{"S(0)", "S(5)", "btnNaviga"}
                              << words::position({1, 2, 3, 4}, words::crossing, {0, 5}, {}, 1);
    QTest::newRow("across") << QStringList{"S(0)", "S(5)", "btnNaviga", "arrive"}
                            << words::position({1, 2, 3, 4}, boatAt(Bank::Right), {}, {0, 5}, 1);
}

void TestAccessible::positionAtAGlance() {
    // On the river and on Row, where a screen reader's Where Am I reads it; on Row, which has
    // the focus first, the scene's keys after it until they have been heard (test_sceneway).
    QFETCH(QStringList, steps);
    QFETCH(QString, position);
    play(steps);
    QCOMPARE(accessibleOf(child("Immagine"))->text(QAccessible::Description), position);
    QCOMPARE(accessibleOf(child("btnNaviga"))->text(QAccessible::Description),
             words::text(texts::positionAndKeys).arg(position, words::text(texts::keysSpoken)));
}

void TestAccessible::countsAtAGlance_data() {
    // Each place with its own bank's head count, the seats with both banks'.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("counts");
    const QStringList none;
    const QStringList across{"S(0)", "S(5)", "btnNaviga", "arrive"};
    const QStringList aboard{"S(0)", "S(5)"};
    using words::headcount;
    const QString nobody = words::text(texts::nobody);
    QTest::newRow("a figure at the opening") << none << "S(3)" << headcount(3, 3);
    QTest::newRow("a seat at the opening")
        << none << "R(0)" << words::headcounts(headcount(3, 3), nobody);
    QTest::newRow("a figure left behind") << aboard << "S(1)" << headcount(2, 2);
    QTest::newRow("a seat, figures aboard counting for no bank")
        << aboard << "R(1)" << words::headcounts(headcount(2, 2), nobody);
    QTest::newRow("a figure across") << across << "D(0)" << headcount(1, 1);
    QTest::newRow("a figure on the bank left") << across << "S(4)" << headcount(2, 2);
    QTest::newRow("a seat across")
        << across << "R(0)" << words::headcounts(headcount(2, 2), headcount(1, 1));
    QTest::newRow("the hull, no count of its own") << across << "Barca(2)" << QString();
}

void TestAccessible::countsAtAGlance() {
    // Where a screen reader's Where Am I reads it, on each stop.
    QFETCH(QStringList, steps);
    QFETCH(QString, stop);
    QFETCH(QString, counts);
    play(steps);
    QCOMPARE(accessibleOf(child(stop))->text(QAccessible::Description), counts);
}

void TestAccessible::keysWithAScreenReader_data() {
    QTest::addColumn<bool>("listening");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<QString>("standsLeft");
    QTest::addColumn<QString>("message");
    const QStringList none;
    const QString all = QStringLiteral("012345");
    const int space = Qt::Key_Space;
    const int enter = Qt::Key_Return;
    QTest::newRow("Space seats a figure") << true << none << "S(3)" << space << false << "01245"
                                          << "";
    QTest::newRow("Enter seats a figure") << true << none << "S(3)" << enter << false << "01245"
                                          << "";
    QTest::newRow("Enter lands a figure")
        << true << QStringList{"S(0)"} << "R(0)" << enter << false << all << "";
    QTest::newRow("Enter on the river rows")
        << true << none << "Immagine" << enter << false << all << texts::noRower;
    QTest::newRow("Enter on Row rows")
        << true << none << "btnNaviga" << enter << false << all << texts::noRower;
    // A key held down presses once, on its first press: its repeats do nothing.
    QTest::newRow("a repeated Space on a figure")
        << true << none << "S(3)" << space << true << all << "";
    QTest::newRow("a repeated Enter on a figure")
        << true << none << "S(3)" << enter << true << all << "";
    QTest::newRow("a repeated Enter on a seat")
        << true << QStringList{"S(0)"} << "R(0)" << enter << true << "12345"
        << "";
    QTest::newRow("a repeated Enter on Row")
        << true << none << "btnNaviga" << enter << true << all << "";
    QTest::newRow("unheard, Space on a figure")
        << false << none << "S(3)" << space << false << all << "";
    QTest::newRow("unheard, Enter on a figure rows")
        << false << none << "S(3)" << enter << false << all << texts::noRower;
    QTest::newRow("unheard, Enter on a seat rows")
        << false << QStringList{"S(0)"} << "R(0)" << enter << false << "12345"
        << "";
}

void TestAccessible::keysWithAScreenReader() {
    QFETCH(bool, listening);
    QFETCH(QStringList, clicks);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, autoRepeat);
    QFETCH(QString, standsLeft);
    QFETCH(QString, message);
    screenReaderListens(listening);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    play(clicks);
    child(focus)->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), child(focus));
    if (autoRepeat) {
        // As the window system sends a key held down: press and release, marked repeated.
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
        for (bool press : {true, false})
            QTest::simulateEvent(QApplication::focusWidget(), press, key, Qt::NoModifier, text,
                                 true);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    }
    const QString after = this->standsLeft();
    const QString said = window->game().state().message;
    screenReaderListens(false);
    QCOMPARE(after, standsLeft);
    QCOMPARE(said, message);
}

void TestAccessible::otherKeysSayWhich_data() {
    // A key that does nothing on a figure or a seat says which keys do, while a screen reader
    // listens; elsewhere, and with none, nothing changes.
    QTest::addColumn<bool>("listening");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("said");
    QTest::newRow("a letter on a figure") << true << "S(3)" << int(Qt::Key_X) << true;
    QTest::newRow("Escape on a seat") << true << "R(0)" << int(Qt::Key_Escape) << true;
    QTest::newRow("a modifier alone") << true << "S(3)" << int(Qt::Key_Shift) << false;
    QTest::newRow("a letter on the river") << true << "Immagine" << int(Qt::Key_X) << false;
    QTest::newRow("unheard, a letter on a figure") << false << "S(3)" << int(Qt::Key_X) << false;
}

void TestAccessible::otherKeysSayWhich() {
    QFETCH(bool, listening);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, said);
    screenReaderListens(listening);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    child(focus)->setFocus(Qt::TabFocusReason);
    Listener listener;
    qApp->installEventFilter(&listener);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    qApp->removeEventFilter(&listener);
    screenReaderListens(false);
    QCOMPARE(listener.heard, said ? QStringList{words::text(texts::pressKeys)} : QStringList{});
    QCOMPARE(standsLeft(), QStringLiteral("012345"));
}

// The seven calls run without a turn of the event loop between them. Each must leave a visible
// notice of its own: one notice reused with new text would keep just the last words.
void TestAccessible::burstHeardInOrder() {
    // Many at once: each notice keeps its own words, however late they are read.
    ui::Announcer announcer(window->centralWidget());
    const QStringList said{"one", "two", "three", "four", "five", "six", "seven"};
    for (const QString& text : said)
        announcer.say(text);
    QStringList shown;
    for (auto* notice : window->centralWidget()->findChildren<ui::Notice*>()) {
        if (notice->isVisible())
            shown.append(notice->accessibleName());
    }
    QCOMPARE(shown, said);
}

void TestAccessible::focusFollowsTheFigure_data() {
    QTest::addColumn<bool>("listening");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("act");
    QTest::addColumn<QStringList>("path");
    QTest::newRow("boarding") << true << "S(3)"
                              << "S(3)" << QStringList{"R(0)"};
    // While the solution plays, the focus stays where the player put it: the control only
    // loses it, which a screen reader does not announce, and gets it back afterwards
    // (solutionKeepsTheFocus). Qt would otherwise move it on from Row, unavailable meanwhile,
    // and from a place whose figure the solution carries across or its new game brings back.
    QTest::newRow("on Row through the solution") << true << "btnNaviga"
                                                 << "Soluzione" << QStringList{"none"};
    QTest::newRow("on a figure the solution carries") << true << "S(5)"
                                                      << "Soluzione" << QStringList{"none"};
    QTest::newRow("on a figure the solution's new game brings back")
        << true << "D(3)"
        << "Soluzione" << QStringList{"none"};
    // Nobody sees where the focus is: it goes along to the seat, which the player clicked, but
    // not across; Qt moves it on from the hidden place to the next in the tab chain.
    QTest::newRow("unheard, boarding") << false << "S(3)"
                                       << "S(3)" << QStringList{"R(0)"};
    QTest::newRow("unheard, carried over by the solution") << false << "S(5)"
                                                           << "Soluzione" << QStringList{"S(0)"};
    QTest::newRow("unheard, brought back by a new game") << false << "D(3)"
                                                         << "Soluzione" << QStringList{"R(0)"};
}

void TestAccessible::focusFollowsTheFigure() {
    // The figure takes the focus along, straight to where it goes: the focus never passes
    // through another control, which a screen reader would speak.
    QFETCH(bool, listening);
    QFETCH(QString, focus);
    QFETCH(QString, act);
    QFETCH(QStringList, path);
    screenReaderListens(listening);
    if (focus.startsWith(QLatin1String("D("))) {
        // That figure alone across.
        GameState start = window->game().state();
        const int figure = focus.mid(2, 1).toInt();
        start.standsLeft[figure] = false;
        start.standsRight[figure] = true;
        QVERIFY(openAt(start));
    }
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    child(focus)->setFocus(Qt::TabFocusReason);
    QStringList went;
    QObject following; // the connection ends with the test
    connect(qApp, &QApplication::focusChanged, &following, [&](QWidget*, QWidget* now) {
        went.append(now ? now->objectName() : QStringLiteral("none"));
    });
    if (act == QLatin1String("Soluzione"))
        child<QAction>(act)->trigger();
    else
        click(act);
    QTRY_VERIFY_WITH_TIMEOUT(!went.isEmpty(), 5000);
    // Long enough for the solution's first crossings, which move the figures.
    QTest::qWait(listening && act == QLatin1String("Soluzione") ? 2500 : 50);
    screenReaderListens(false);
    QCOMPARE(went, path);
}

void TestAccessible::solutionKeepsTheFocus() {
    // The whole solution, heard: the focus, on a figure that stands across as it starts, is
    // taken off the controls, moved to none of them, and given back once the commands are, to
    // the figure where it then stands; a key meanwhile says why it does nothing.
    GameState start = window->game().state();
    start.standsLeft[3] = false;
    start.standsRight[3] = true;
    QVERIFY(openAt(start));
    screenReaderListens(true);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    child("D(3)")->setFocus(Qt::TabFocusReason);
    QStringList went;
    QObject following;
    connect(qApp, &QApplication::focusChanged, &following, [&](QWidget*, QWidget* now) {
        went.append(now ? now->objectName() : QStringLiteral("none"));
    });
    Listener listener;
    qApp->installEventFilter(&listener);
    bool closed = false;
    whenModal(
        QStringLiteral("vorFG"),
        [&](QWidget* dialog) {
            closeByOk(dialog);
            closed = true;
        },
        20000);
    child<QAction>(QStringLiteral("Soluzione"))->trigger();
    // After the first crossing: a key, a modifier alone (no word for that), another key.
    QTRY_VERIFY_WITH_TIMEOUT(listener.heard.size() >= 4, 5000);
    QTest::keyClick(window.get(), Qt::Key_Tab);
    QTest::keyClick(window.get(), Qt::Key_Shift);
    QTest::keyClick(window.get(), Qt::Key_Space);
    const QStringList heardThen = listener.heard;
    QTRY_VERIFY_WITH_TIMEOUT(closed && !window->game().state().solutionPlaying, 20000);
    QTRY_COMPARE(QApplication::focusWidget(), child("S(3)"));
    qApp->removeEventFilter(&listener);
    screenReaderListens(false);
    const QString path = went.join(QLatin1Char(' '));
    QVERIFY2(went.first() == QLatin1String("none"), qPrintable(path));
    QVERIFY2(went.last() == QLatin1String("S(3)"), qPrintable(path));
    // No other control of the window took it in between (the window itself may, as it becomes
    // active again under the game-over dialog, and the dialog's button).
    QVERIFY2(went.filter(QRegularExpression(QStringLiteral("^[SDR]\\(|Barca|Immagine|btn"))) ==
                 QStringList{"S(3)"},
             qPrintable(path));
    const QString playing = words::text(texts::solutionPlaying);
    QCOMPARE(heardThen.mid(4), (QStringList{playing, playing}));
}

// Supplies main, with the application object the widgets need, and runs the private slots as
// tests. The moc output is included below because the Q_OBJECT class is declared in a source file,
// not in a header.
QTEST_MAIN(TestAccessible)
#include "test_accessible.moc"
