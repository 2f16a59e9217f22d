// The main window through its real widgets: the layout as built, clicks, keys, the boat on
// screen, the dialogs opened by play, the automatic solution and the ways to end.

#include "mainwindow.h"
#include "modal.h"
#include "picturebox.h"
#include "pictures.h"
#include "solution.h"

#include <QAccessible>
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// The name of the OK button of each dialog.
QString okOf(const QWidget* dialog) {
    // A dialog is told apart by its object name alone. VorGnam and vorFG fall through to Command1,
    // so a new dialog whose button is named otherwise needs a line here before closeByOk can close
    // it.
    const QString name = dialog->objectName();
    if (name == QLatin1String("VorAiuto"))
        return QStringLiteral("btnOK");
    if (name == QLatin1String("QMInfo"))
        return QStringLiteral("btn_OK");
    return QStringLiteral("Command1");
}

// Presses the button as a user would, so the dialog's own closing path runs. The click is
// delivered before this returns.
void closeByOk(QWidget* dialog) {
    QTest::mouseClick(dialog->findChild<QPushButton*>(okOf(dialog)), Qt::LeftButton);
}

// A screen reader's view: the objects under `root`, and their presses.
// A closed menu's entries count as hidden, yet a screen reader can still press them.
QAccessibleInterface* findAccessible(QAccessibleInterface* root, const QString& name,
                                     bool hiddenToo = false) {
    // A null root ends that branch, so a caller may pass on a lookup that found nothing, and a
    // null child does no harm in the recursion below.
    if (!root)
        return nullptr;
    // The object itself is tried before its children, and the first match in depth-first order
    // wins. An invisible object is passed over as a match, but its children are still searched.
    if (root->text(QAccessible::Name) == name && (hiddenToo || !root->state().invisible))
        return root;
    for (int i = 0; i < root->childCount(); ++i) {
        if (QAccessibleInterface* found = findAccessible(root->child(i), name, hiddenToo))
            return found;
    }
    return nullptr;
}

// Counts the root and everything below it: a root with two childless children gives 3. The root
// must not be null. Name and state are read and thrown away because the timing in
// solutionHoldsOffInput has to include the cost of answering them.
int countAccessible(QAccessibleInterface* root) {
    int count = 1;
    (void)root->text(QAccessible::Name);
    (void)root->state();
    for (int i = 0; i < root->childCount(); ++i)
        count += countAccessible(root->child(i));
    return count;
}

// Null, an object without actions and an object with actions but no press all give false, so a
// test can ask about a widget that should refuse a press without special cases.
bool offersPress(QAccessibleInterface* object) {
    return object && object->actionInterface() &&
           object->actionInterface()->actionNames().contains(
               QAccessibleActionInterface::pressAction());
}

// A failed QVERIFY marks the test as failed but returns from this helper alone; the caller carries
// on with its next statement.
void pressAccessible(QAccessibleInterface* object) {
    QVERIFY(offersPress(object));
    object->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// The interface belongs to Qt's accessibility cache, so callers use it and never delete it.
QAccessibleInterface* accessibleOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// The application's windows as a screen reader reaches them.
QAccessibleInterface* accessibleApp() {
    // The application object is the root of the accessible tree and its children are the top-level
    // windows. A dialog, being a window of its own, is found from here.
    return QAccessible::queryAccessibleInterface(qApp);
}

} // namespace

// Each test function, and each data row of one, gets a new window from init and loses it in
// cleanup, so no game state passes between them. A slot whose name ends in _data fills the table
// for the slot of the same name without the ending.
class TestMainWindow : public QObject {
    Q_OBJECT
public:
    // Looks through all descendants by object name. A missing name ends the whole run with that
    // name in the message, which is why callers use the result without a null check. T may be any
    // QObject type, such as the QAction and QTimer asked for below.
    template <typename T = QWidget> T* child(const QString& name) const {
        T* found = window->findChild<T*>(name);
        if (!found)
            qFatal("no child %s", qPrintable(name));
        return found;
    }
    QString text(const QString& label) const { return child<QLabel>(label)->text(); }
    // Gives the picture's name instead of its pixels, so that a failed comparison reads as picOar
    // against picVorrak.
    QString picture(const QString& box) const {
        return pictures::name(child<PictureBox>(box)->picture());
    }
    // Maps through any parents in between, so boxes lying inside the river picture and buttons
    // lying beside it are measured from the same origin.
    QPoint inClient(const QString& name) const {
        return child(name)->mapTo(window->centralWidget(), QPoint(0, 0));
    }
    // Lists the indices of the left-bank places that are visible, in rising order: the full bank
    // gives 012345, and after S(3) and S(1) have boarded it gives 0245.
    QString leftShown() const {
        QString shown;
        for (int i = 0; i < 6; ++i) {
            if (child(QStringLiteral("S(%1)").arg(i))->isVisible())
                shown += QString::number(i);
        }
        return shown;
    }
    // Returns after the click has been handled. If the click opens a modal dialog, that means
    // after the dialog has closed, so whenModal must be set up before such a click.
    void click(const QString& name) { QTest::mouseClick(child(name), Qt::LeftButton); }
    // Five across and the last two, the rowing Vorrak and Vorrak 2, `ticks` ticks from landing:
    // the game-over dialog comes on arrival.
    void lastCrossingLands(int ticks) {
        // Writes the position straight into the game instead of playing twelve crossings first.
        // The fields have to agree with one another, since no rule of play has built them.
        GameState& s = window->game().editState();
        s.leftShown.fill(false);
        // Indices 1, 3, 4 and 5 are across; 0 and 2 are missing here because the two seats below
        // hold them. Every figure is in one place only.
        s.rightShown = {false, true, false, true, true, true};
        s.seatPicture = {0, 2};
        s.seatFigure = {0, 2};
        s.boatLoad = 2;
        s.rowersInBoat = 1;
        s.boatSide = Bank::Right;
        s.boatMoving = true;
        // A crossing is counted when the boat leaves, so the thirteenth is already in the count
        // while the boat is still on the water, and landing reports 13.
        s.crossingCount = 13;
        // Each piece is put back from its right dock by whole steps: with ticks at 1 it is one
        // step short and the next tick lands it, with 3 it needs three.
        for (int p = 0; p < layout::boatPieces; ++p)
            s.pieceLeft[p] = layout::rightDock[p] - ticks * layout::boatStep;
        // The edit above bypassed the widgets, so they are brought into line with the new state by
        // hand. The window's own timer then carries the boat in.
        window->refresh();
    }

private:
    // Rebuilt for each row. Callbacks given window.get() as their context are dropped when it is
    // destroyed.
    std::unique_ptr<MainWindow> window;

private slots:
    // Qt Test calls init before every test function and data row, and cleanup after it.
    void init();
    void cleanup();
    void layout_data();
    void layout();
    void windowFrame();
    void clicks_data();
    void clicks();
    void keysRow_data();
    void keysRow();
    void tabOrder();
    void boatCrossesOnScreen();
    void eatenDialog_data();
    void eatenDialog();
    void gameOverDialogAtArrival();
    void solutionHoldsOffInput();
    void helpAndAbout();
    void arrivalDialogOpensOverHelp();
    void accessibleNames_data();
    void accessibleNames();
    void pressOffered_data();
    void pressOffered();
    void ticksUnderDialogs_data();
    void ticksUnderDialogs();
    void gate_data();
    void gate();
    void pressedThenADialogOpens_data();
    void pressedThenADialogOpens();
    void winsByScreenReaderAlone();
    void endPaths_data();
    void endPaths();
};

void TestMainWindow::init() {
    // The wait matters because isVisible is false for every child until the window itself is
    // shown. If it fails here, Qt Test does not run the test function.
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestMainWindow::cleanup() {
    // Destroys the window together with its timers and whatever it was playing. Tests that start
    // the automatic solution and return early rely on this to stop it.
    window.reset();
}

void TestMainWindow::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect"); // in the client area, pixels
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("pic");
    // An empty picture name means that the row has no picture to compare; labels and buttons use
    // that default.
    const auto row = [](const char* name, QRect rect, bool shown, const char* pic = "") {
        QTest::newRow(name) << QString::fromLatin1(name) << rect << shown
                            << QString::fromLatin1(pic);
    };
    row("Messaggio", {92, 12, 253, 17}, true);
    row("lblNumTra", {368, 12, 53, 17}, true);
    // The river is 445 pixels wide in a client area of 443, so its last two columns are cut off by
    // the edge.
    row("Immagine", {0, 36, 445, 269}, true, "picScenery");
    row("btnNaviga", {92, 316, 253, 41}, true);
    row("btnFine", {372, 316, 45, 21}, true);
    // Scene boxes: client pixel (1 + Left/15, 37 + Top/15), 32 x 32.
    const auto box = [&](const char* name, int x, int y, bool shown, const char* pic) {
        // Takes the place in scene pixels and adds the offset: S(0) at 20, 64 becomes the
        // rectangle at 21, 101. Barca(0) at 92 stands for 1380 twips, the starting value used in
        // boatCrossesOnScreen.
        row(name, {1 + x, 37 + y, 32, 32}, shown, pic);
    };
    box("S(0)", 20, 64, true, "picRowingVorrak");
    box("S(1)", 20, 96, true, "picVorrak");
    box("S(2)", 20, 128, true, "picVorrak");
    box("S(3)", 52, 64, true, "picExplorer");
    box("S(4)", 52, 96, true, "picExplorer");
    box("S(5)", 52, 128, true, "picExplorer");
    // The right-bank places exist from the start with their pictures set and are merely hidden.
    // Each holds the same figure as the S box of the same index, 332 pixels to its left.
    box("D(0)", 352, 64, false, "picRowingVorrak");
    box("D(1)", 352, 96, false, "picVorrak");
    box("D(2)", 352, 128, false, "picVorrak");
    box("D(3)", 384, 64, false, "picExplorer");
    box("D(4)", 384, 96, false, "picExplorer");
    box("D(5)", 384, 128, false, "picExplorer");
    box("Barca(0)", 92, 124, true, "picHullLeft");
    box("Barca(1)", 124, 124, true, "picHullMiddle");
    box("Barca(2)", 156, 124, true, "picHullMiddle");
    // The right end starts at 184 while the piece before it reaches to 188, so the two overlap by
    // four pixels. windowFrame checks which of them is on top.
    box("Barca(3)", 184, 124, true, "picHullRight");
    // An empty seat shows an oar, so picOar in a seat means that nobody sits there.
    box("R(0)", 124, 92, true, "picOar");
    box("R(1)", 160, 92, true, "picOar");
    // This box and the next three are hidden when the game opens, yet their place and picture are
    // already fixed and are checked all the same.
    box("Remo", 96, 180, false, "picOar");
    box("Ninfea", 136, 200, false, "picLily");
    box("Serpe", 220, 160, false, "picSnake");
    box("Cocco", 300, 56, false, "picCrocodile");
    box("F(0)", 268, 156, true, "picRipples");
    box("F(1)", 180, 180, true, "picRipples");
    box("F(2)", 124, 60, true, "picRipples");
    box("F(3)", 272, 24, true, "picRipples");
}

void TestMainWindow::layout() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(bool, shown);
    QFETCH(QString, pic);
    QWidget* w = child(name);
    // Position and size are compared as one rectangle, so a failure shows both.
    QCOMPARE(QRect(inClient(name), w->size()), rect);
    QCOMPARE(w->isVisible(), shown);
    // The check is needed as well as convenient: picture() asks for a PictureBox, and for a label
    // or a button that lookup would end the run.
    if (!pic.isEmpty())
        QCOMPARE(picture(name), pic);
}

void TestMainWindow::windowFrame() {
    QCOMPARE(window->objectName(), QStringLiteral("Vorraki"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Vorraks"));
    QCOMPARE(window->centralWidget()->size(), QSize(443, 367));
    // Equal minimum and maximum sizes are what make the window impossible to resize.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(text("Messaggio"), QString());
    QCOMPARE(text("lblNumTra"), QStringLiteral("0"));
    auto* timer = child<QTimer>(QStringLiteral("Timer1"));
    QVERIFY(timer->isActive());
    // The tests that count ticks depend on this interval. At 55 ms, 550 ms holds ten ticks and 330
    // ms holds six.
    QCOMPARE(timer->interval(), 55);
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
    // Every message fits the message line.
    auto* line = child<QLabel>(QStringLiteral("Messaggio"));
    // The limits are two pixels less each way than the label's own 253 by 17. A longer message or
    // a wider font fails here before it is cut off on screen.
    for (const char* message :
         {"No rower", "Rowing-boat on opposite bank", "Be careful!", "Bravo", "Automatic solution"})
        QVERIFY(line->fontMetrics().horizontalAdvance(QString::fromLatin1(message)) <= 251);
    // The accented letter needs a Unicode literal. Read as Latin-1, its two UTF-8 bytes would
    // become two characters and the measured width would be wrong.
    QVERIFY(line->fontMetrics().horizontalAdvance(QStringLiteral("La barca è sull'altro lato")) <=
            251);
    QVERIFY(line->fontMetrics().height() <= 15);
    // Where the boat's last two pieces overlap, the right end lies on top.
    const QObjectList scene = child("Immagine")->children();
    // Sibling widgets are painted in the order of the child list, later ones over earlier ones, so
    // a higher index means lying on top.
    QVERIFY(scene.indexOf(child("Barca(3)")) > scene.indexOf(child("Barca(2)")));
}

void TestMainWindow::clicks_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("seats");
    QTest::addColumn<QString>("message");
    // Seats fill in the order of boarding: S(3) clicked first takes R(0), and S(1) takes R(1). The
    // left bank then shows 0245.
    QTest::newRow("an explorer and a Vorrak board") << QStringList{"S(3)", "S(1)"} << "0245"
                                                    << "picExplorer picVorrak"
                                                    << "";
    QTest::newRow("the rowing Vorrak boards") << QStringList{"S(0)"} << "12345"
                                              << "picRowingVorrak picOar"
                                              << "";
    // Clicking an occupied seat sends its figure back ashore, so the bank is full again and both
    // seats show oars.
    QTest::newRow("a seat lands its figure") << QStringList{"S(3)", "R(0)"} << "012345"
                                             << "picOar picOar"
                                             << "";
    // Vorrak 1 cannot row. The boat stays where it is, with its passenger still seated and nothing
    // put back on the bank.
    QTest::newRow("Row without a rower") << QStringList{"S(1)", "btnNaviga"} << "02345"
                                         << "picVorrak picOar"
                                         << "No rower";
    // Row comes first to put a message on the line. The three clicks after it must leave that
    // message alone as well as the figures, which an empty line could not have shown.
    QTest::newRow("the river, the hull and the ripples do nothing")
        << QStringList{"btnNaviga", "Barca(0)", "F(0)", "lblNumTra"} << "012345"
        << "picOar picOar"
        << "No rower";
}

void TestMainWindow::clicks() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, left);
    QFETCH(QString, seats);
    QFETCH(QString, message);
    for (const QString& name : clicks)
        click(name);
    // Every row also ends with a click on bare river. The point 5, 5 lies above and to the left of
    // all the boxes, so the expected results must hold unchanged.
    QTest::mouseClick(child("Immagine"), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(leftShown(), left);
    QCOMPARE(picture("R(0)") + ' ' + picture("R(1)"), seats);
    QCOMPARE(text("Messaggio"), message);
}

void TestMainWindow::keysRow_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focus");
    // Enter means Row even while End has the focus. The boat is empty, so the message No rower
    // proves that Row was the one that ran.
    QTest::newRow("Enter with the focus on End") << int(Qt::Key_Return) << 0 << "btnFine";
    QTest::newRow("keypad Enter on a picture")
        << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "Immagine";
    QTest::newRow("Alt+R") << int(Qt::Key_R) << int(Qt::AltModifier) << "btnNaviga";
}

void TestMainWindow::keysRow() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, focus);
    // Qt has no focus widget, and shortcuts do not act, until the window is active.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    child(focus)->setFocus();
    // The key goes to whatever holds the focus, not to the Row button, so the window has to route
    // it there itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // An access key presses its button after a short animation.
    QTRY_COMPARE(text("Messaggio"), QStringLiteral("No rower"));
}

void TestMainWindow::tabOrder() {
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(QApplication::focusWidget(), child("btnNaviga"));
    // Nineteen stops, the last being the button the test starts from, so the list is one full
    // round. The D boxes and the other hidden pictures are absent because Tab skips hidden
    // widgets. The order is not the order on screen: Barca(2) comes after S(2), apart from the
    // other hull pieces.
    const QStringList expected = {"Immagine", "btnFine",  "Barca(0)", "Barca(1)", "Barca(3)",
                                  "S(3)",     "S(4)",     "S(5)",     "S(0)",     "S(1)",
                                  "S(2)",     "Barca(2)", "R(0)",     "R(1)",     "F(0)",
                                  "F(1)",     "F(2)",     "F(3)",     "btnNaviga"};
    QStringList seen;
    for (int i = 0; i < expected.size(); ++i) {
        // The focus widget is asked for anew at each step, since every Tab moves it on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, expected);
}

void TestMainWindow::boatCrossesOnScreen() {
    // The explorer is the rower here. Two Vorraks and two explorers stay behind, a balance that
    // opens no dialog, so the crossing runs undisturbed.
    click("S(2)");
    click("S(5)");
    click("btnNaviga");
    // The counter goes up on departure, before the boat has moved at all.
    QCOMPARE(text("lblNumTra"), QStringLiteral("1"));
    const GameState& s = window->game().state();
    // This is 2360 twips, 980 beyond the left dock and about half the way over. The wait keeps the
    // event loop running, which lets the timer move the boat.
    QTRY_VERIFY(s.pieceLeft[0] >= 1380 + 14 * 70);
    // Mid-river: every piece where its twips say, passengers aboard.
    for (int p = 0; p < 6; ++p) {
        // Pieces 0 to 3 are the hull and 4 and 5 are the seats, so index 5 names R(1).
        const QString name =
            p < 4 ? QStringLiteral("Barca(%1)").arg(p) : QStringLiteral("R(%1)").arg(p - 4);
        // Twips divided by 15 and rounded to the nearest pixel, in whole numbers, plus the
        // one-pixel offset: 2360 gives 4735 / 30 = 157, so the piece stands at 158.
        QCOMPARE(inClient(name).x(), 1 + (s.pieceLeft[p] * 2 + 15) / 30);
    }
    QCOMPARE(picture("R(0)"), QStringLiteral("picVorrak"));
    QCOMPARE(picture("R(1)"), QStringLiteral("picExplorer"));
    QTRY_VERIFY(child("D(5)")->isVisible());
    QVERIFY(child("D(2)")->isVisible());
    // Hull and seat have both moved by 131 pixels, from 92 to 223 and from 160 to 291, so the boat
    // has kept its shape across the river.
    QCOMPARE(inClient("Barca(0)").x(), 1 + 223);
    QCOMPARE(inClient("R(1)").x(), 1 + 291);
    QCOMPARE(picture("R(0)"), QStringLiteral("picOar"));
}

void TestMainWindow::eatenDialog_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("closed by OK") << false;
    QTest::newRow("closed by a letter key") << true;
}

void TestMainWindow::eatenDialog() {
    QFETCH(bool, byKey);
    QString messageWhileOpen;
    bool explorerAboard = false;
    // Set up before the clicks because the Row click blocks while the dialog is open. The callback
    // stores what it sees and the comparisons come later: a failed one in here would return before
    // the dialog was closed.
    whenModal(QStringLiteral("VorGnam"), [&](QWidget* dialog) {
        messageWhileOpen = text("Messaggio");
        explorerAboard = !child("S(3)")->isVisible();
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("Command1"));
        if (byKey)
            QTest::keyClick(ok, Qt::Key_G);
        else
            QTest::mouseClick(ok, Qt::LeftButton);
    });
    // One explorer leaving puts three Vorraks with two explorers on the left bank, so the loss
    // comes at departure instead of on landing.
    click("S(3)");
    click("btnNaviga"); // returns once the dialog has closed
    QCOMPARE(messageWhileOpen, QStringLiteral("Be careful!"));
    QVERIFY(explorerAboard);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Closing the dialog has begun a new game: the line is empty, the bank is full and the seat is
    // free again. While it was open, the lost position was still on screen.
    QCOMPARE(text("Messaggio"), QString());
    QCOMPARE(leftShown(), QStringLiteral("012345"));
    QCOMPARE(picture("R(0)"), QStringLiteral("picOar"));
}

void TestMainWindow::gameOverDialogAtArrival() {
    // One tick before the last crossing lands: the rowing Vorrak and Vorrak 2 aboard.
    lastCrossingLands(1);

    QString report, messageWhileOpen;
    bool allAcross = false;
    // Nothing here opens the dialog directly; the window's next tick lands the boat and does it.
    // That is why the test then waits on the report.
    whenModal(QStringLiteral("vorFG"), [&](QWidget* dialog) {
        report = dialog->findChild<QLabel*>(QStringLiteral("lblFineGioco"))->text();
        messageWhileOpen = text("Messaggio");
        allAcross = child("D(0)")->isVisible() && child("D(2)")->isVisible();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")),
                          Qt::LeftButton);
    });
    QTRY_VERIFY(!report.isEmpty());
    QCOMPARE(report, QStringLiteral("Game completed. 13 passages"));
    QCOMPARE(messageWhileOpen, QStringLiteral("Bravo"));
    QVERIFY(allAcross);
    // The report is filled before the dialog is closed, so the closing needs a wait of its own
    // before the new game is examined.
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(leftShown(), QStringLiteral("012345"));
    QCOMPARE(text("lblNumTra"), QStringLiteral("0"));
}

void TestMainWindow::solutionHoldsOffInput() {
    const GameState& s = window->game().state();
    QElapsedTimer sinceCommand;
    QStringList during;
    // Takes one line of text: counter, message and whether Row, End and the menu can be used.
    // Three are taken: before the forbidden commands, after them, and under the final dialog.
    const auto look = [&] {
        during << QStringLiteral("%1 %2 row:%3 end:%4 menu:%5")
                      .arg(text("lblNumTra"), text("Messaggio"))
                      .arg(child("btnNaviga")->isEnabled())
                      .arg(child("btnFine")->isEnabled())
                      .arg(child<QMenu>(QStringLiteral("Gioco"))->menuAction()->isEnabled());
    };
    // A screen reader's reading of the whole window, the best of three against noise.
    int objects = 0;
    // Returns the quickest of three full readings in nanoseconds and leaves the number of objects
    // in the variable above, so one call yields both measurements.
    const auto readAll = [&] {
        qint64 best = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer r;
            r.start();
            objects = countAccessible(accessibleOf(window.get()));
            best = std::min(best, r.nsecsElapsed());
        }
        return best;
    };
    // A reading at rest is counted as at least 1 ms. The limit checked at the end is therefore
    // never below 4 ms, however fast the machine is.
    const qint64 readAtRest = std::max<qint64>(readAll(), 1000000);
    const int objectsAtRest = objects;

    int scenery = -1;
    bool sceneryStill = true;
    qint64 readDuring = 0;
    qint64 postedLatency = -1;
    // Set up before the solution starts and run from the event loop while it plays. If starting
    // the solution blocked the loop, these checks would come too late.
    QTimer::singleShot(1500, window.get(), [&] {
        look();
        scenery = s.scenery.crocTicks;
        // None of this may act on the game, now or later.
        click("S(1)");
        click("R(0)");
        QTest::keyClick(window.get(), Qt::Key_Return);
        QTest::keyClick(window.get(), Qt::Key_R, Qt::AltModifier);
        QTest::keyClick(window.get(), Qt::Key_E, Qt::AltModifier);
        // A screen reader can ask for a press on a disabled control as well, so the accessible way
        // in is tried separately from the mouse and the keys.
        for (const char* name : {"S(2)", "R(0)", "btnNaviga", "btnFine"})
            accessibleOf(child(name))
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
        for (const char* entry : {"Solution", "Help", "About", "End"}) {
            // The menu is closed, so its entries count as invisible; the last argument lets the
            // search return them.
            QAccessibleInterface* item =
                findAccessible(accessibleOf(child<QMenu>(QStringLiteral("Gioco"))),
                               QString::fromLatin1(entry), true);
            QVERIFY(item);
            item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        look();
        // The desktop is answered as at rest: a posted call and a screen reader's reading.
        QElapsedTimer posted;
        posted.start();
        // The clock is captured by value because the local one is gone by the time the call runs.
        // What it measures is how long a posted call waits for its turn.
        QTimer::singleShot(0, window.get(), [&, posted] { postedLatency = posted.elapsed(); });
        QTimer::singleShot(600, window.get(), [&] {
            readDuring = readAll();
            QCOMPARE(objects, objectsAtRest);
            // The scenery stands still while the solution plays: some 600 ms later, about eleven
            // tick lengths, the crocodile's counter must not have moved.
            sceneryStill = s.scenery.crocTicks == scenery;
        });
    });
    QString report;
    qint64 dialogAfter = 0;
    int ticksUnderDialog = 0;
    whenModal(
        QStringLiteral("vorFG"),
        [&](QWidget* dialog) {
            dialogAfter = sinceCommand.elapsed();
            report = dialog->findChild<QLabel*>(QStringLiteral("lblFineGioco"))->text();
            look();
            const int before = s.scenery.crocTicks;
            // Six ticks would fit into this wait and three are enough to pass, leaving room for a
            // slow machine. It shows that the scenery moves again once the closing dialog is up.
            QTest::qWait(330);
            ticksUnderDialog = s.scenery.crocTicks - before;
            closeByOk(dialog);
        },
        20000);
    // The clock starts right before the command, after everything else has been set up, so both
    // the quick return and the total length are measured from the same moment.
    sinceCommand.start();
    child<QAction>(QStringLiteral("Soluzione"))->trigger();
    // The command returns at once; the crossings come from the event loop.
    QVERIFY(sinceCommand.elapsed() < 500);
    QVERIFY(s.solutionPlaying);
    // Waits for the report and for the dialog to have gone; the report alone is already filled
    // while the dialog is still open.
    QTRY_VERIFY_WITH_TIMEOUT(!report.isEmpty() && !QApplication::activeModalWidget(), 20000);

    QCOMPARE(report, QStringLiteral("Game completed. 13 passages"));
    QVERIFY2(dialogAfter >= 12000 && dialogAfter < 13500, qPrintable(QString::number(dialogAfter)));
    QCOMPARE(during.size(), 3);
    // The two looks surround every forbidden command, so equality means that none of them changed
    // the counter, the message or the controls.
    QCOMPARE(during[0], during[1]);
    QVERIFY2(during[0].endsWith(QStringLiteral("Automatic solution row:0 end:0 menu:0")),
             qPrintable(during[0]));
    // The controls are still off under the closing dialog. They return with the new game, as the
    // last checks of this test show.
    QCOMPARE(during[2], QStringLiteral("13 Bravo row:0 end:0 menu:0"));
    QVERIFY(sceneryStill);
    QVERIFY2(ticksUnderDialog >= 3, qPrintable(QString::number(ticksUnderDialog)));
    QVERIFY2(postedLatency >= 0 && postedLatency <= 50, qPrintable(QString::number(postedLatency)));
    // The allowance is twice the reading at rest plus 2 ms: with 3 ms at rest, a reading during
    // the solution may take 8 ms.
    QVERIFY2(
        readDuring <= 2 * readAtRest + 2000000,
        qPrintable(QStringLiteral("%1 ns against %2 ns at rest").arg(readDuring).arg(readAtRest)));
    QCOMPARE(text("Messaggio"), QString());
    QCOMPARE(text("lblNumTra"), QStringLiteral("0"));
    QCOMPARE(leftShown(), QStringLiteral("012345"));
    QCOMPARE(s.boatLoad, 0);
    QVERIFY(child("btnNaviga")->isEnabled());
    QVERIFY(child<QMenu>(QStringLiteral("Gioco"))->menuAction()->isEnabled());
}

void TestMainWindow::helpAndAbout() {
    QList<int> helpLines;
    // Help is opened twice to show that its list is the same each time; lines added again on a
    // second opening would give 66 instead of 33.
    for (int opening = 0; opening < 2; ++opening) {
        whenModal(QStringLiteral("VorAiuto"), [&](QWidget* help) {
            helpLines << help->findChild<QListWidget*>(QStringLiteral("lisAiuto"))->count();
            QTest::mouseClick(help->findChild<QPushButton*>(QStringLiteral("btnOK")),
                              Qt::LeftButton);
        });
        // The trigger returns once the callback has closed the dialog, so the count is in the list
        // before the next round.
        child<QAction>(QStringLiteral("Aiuto"))->trigger();
    }
    QCOMPARE(helpLines, (QList<int>{33, 33}));

    QStringList titles;
    whenModal(QStringLiteral("QMInfo"), [&](QWidget* about) {
        titles << about->findChild<QLabel*>(QStringLiteral("Titolo1"))->text()
               << about->findChild<QLabel*>(QStringLiteral("Titolo2"))->text();
        QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("btn_OK")), Qt::LeftButton);
    });
    child<QAction>(QStringLiteral("Info"))->trigger();
    QCOMPARE(titles, (QStringList{"Vorraks for Windows 95", "Versione 1.00 - 1998"}));
}

void TestMainWindow::arrivalDialogOpensOverHelp() {
    // A crossing that loses on arrival: the rowing Vorrak goes back to two Vorraks and two
    // explorers.
    click("S(0)");
    click("S(3)");
    click("btnNaviga");
    QTRY_VERIFY(child("D(3)")->isVisible());
    click("D(0)");
    click("btnNaviga");

    bool helpBehind = false;
    // The callbacks are nested in the order in which the dialogs appear: Help, then the loss that
    // lands while Help is open, then Help again once the upper dialog has closed. The boat goes on
    // moving under Help, which is what lets the second dialog come.
    whenModal(QStringLiteral("VorAiuto"), [&](QWidget* help) {
        whenModal(QStringLiteral("VorGnam"), [&, help](QWidget* eaten) {
            helpBehind = help->isVisible();
            QTest::mouseClick(eaten->findChild<QPushButton*>(QStringLiteral("Command1")),
                              Qt::LeftButton);
            whenModal(QStringLiteral("VorAiuto"), [](QWidget* again) {
                QTest::mouseClick(again->findChild<QPushButton*>(QStringLiteral("btnOK")),
                                  Qt::LeftButton);
            });
        });
    });
    child<QAction>(QStringLiteral("Aiuto"))->trigger();
    // Help must have stayed visible beneath the other dialog instead of being closed by it.
    QVERIFY(helpBehind);
    QCOMPARE(leftShown(), QStringLiteral("012345"));
}

void TestMainWindow::accessibleNames_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spoken");
    const QStringList none;
    // Spoken numbers start at 1 within each kind: indices 3, 4 and 5 are Explorers 1, 2 and 3,
    // while indices 1 and 2 are Vorraks 1 and 2.
    QTest::newRow("an explorer") << none << "S(3)"
                                 << "Explorer 1 on the left bank";
    QTest::newRow("the last explorer") << none << "S(5)"
                                       << "Explorer 3 on the left bank";
    QTest::newRow("the rowing Vorrak") << none << "S(0)"
                                       << "Rowing Vorrak on the left bank";
    QTest::newRow("a Vorrak") << none << "S(2)"
                              << "Vorrak 2 on the left bank";
    // D(1) is hidden at this point. Its name is fixed by its place and does not depend on anyone
    // standing there.
    QTest::newRow("a Vorrak across") << none << "D(1)"
                                     << "Vorrak 1 on the right bank";
    QTest::newRow("a seated figure") << QStringList{"S(0)"} << "R(0)"
                                     << "Boat seat 1: Rowing Vorrak";
    // Seat 1 is R(0). Emptying it leaves the explorer in seat 2, so the seats are not closed up.
    QTest::newRow("a seat emptied") << QStringList{"S(0)", "S(4)", "R(0)"} << "R(0)"
                                    << "Boat seat 1: empty";
    QTest::newRow("the other seat") << QStringList{"S(0)", "S(4)"} << "R(1)"
                                    << "Boat seat 2: Explorer 2";
    QTest::newRow("the counter") << QStringList{"S(2)", "S(5)", "btnNaviga"} << "lblNumTra"
                                 << "Crossings: 1";
    QTest::newRow("the message line") << QStringList{"btnNaviga"} << "Messaggio"
                                      << "No rower";
    QTest::newRow("a hull piece") << none << "Barca(0)"
                                  << "Boat: left end";
    QTest::newRow("the crocodile") << none << "Cocco"
                                   << "Crocodile";
    QTest::newRow("the Row button") << none << "btnNaviga"
                                    << "Row";
}

void TestMainWindow::accessibleNames() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, name);
    QFETCH(QString, spoken);
    for (const QString& c : clicks)
        click(c);
    // The widget's interface is asked for directly, which also reaches hidden boxes such as the
    // crocodile.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(child(name));
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), spoken);
}

void TestMainWindow::pressOffered_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("offered");
    const QStringList none;
    QTest::newRow("a shown place") << none << "S(4)" << true;
    // A hidden place must offer no press, or a screen reader could move a figure that is not
    // there. Seats differ: they are always visible and offer one even when empty.
    QTest::newRow("a hidden place") << none << "D(4)" << false;
    QTest::newRow("a place left for the boat") << QStringList{"S(4)"} << "S(4)" << false;
    QTest::newRow("an empty seat") << none << "R(1)" << true;
    QTest::newRow("a full seat") << QStringList{"S(4)"} << "R(0)" << true;
    QTest::newRow("the river") << none << "Immagine" << false;
    QTest::newRow("a hull piece") << none << "Barca(1)" << false;
    QTest::newRow("Row") << none << "btnNaviga" << true;
}

void TestMainWindow::pressOffered() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, name);
    QFETCH(bool, offered);
    for (const QString& c : clicks)
        click(c);
    // Asks whether the action is on offer and does not carry it out, so the game stays as the
    // clicks left it.
    QCOMPARE(offersPress(accessibleOf(child(name))), offered);
}

void TestMainWindow::ticksUnderDialogs_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("dialog");
    // Marks the rows in which a tick of the window's own timer opens the dialog; those get the
    // extra scenery checks at the end.
    QTest::addColumn<bool>("onArrival");
    QTest::newRow("Help, from the menu") << "help"
                                         << "VorAiuto" << false;
    QTest::newRow("About, from the menu") << "about"
                                          << "QMInfo" << false;
    QTest::newRow("eaten, from a Row click") << "row"
                                             << "VorGnam" << false;
    QTest::newRow("eaten, from Enter") << "enter"
                                       << "VorGnam" << false;
    QTest::newRow("eaten, on arrival") << "arrival loss"
                                       << "VorGnam" << true;
    QTest::newRow("game over, on arrival") << "arrival win"
                                           << "vorFG" << true;
    QTest::newRow("eaten on arrival, over Help") << "arrival under help"
                                                 << "VorGnam" << true;
}

void TestMainWindow::ticksUnderDialogs() {
    QFETCH(QString, how);
    QFETCH(QString, dialog);
    QFETCH(bool, onArrival);
    const GameState& s = window->game().state();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    if (how.startsWith(QLatin1String("arrival loss")) ||
        how == QLatin1String("arrival under help")) {
        // The rowing Vorrak goes back alone to two Vorraks and two explorers.
        click("S(0)");
        click("S(3)");
        click("btnNaviga");
        QTRY_VERIFY(child("D(3)")->isVisible());
        click("D(0)");
        click("btnNaviga");
    } else if (how == QLatin1String("arrival win")) {
        // Three ticks, about 165 ms, leave time to set up the callback below before the boat
        // lands.
        lastCrossingLands(3);
    } else if (how == QLatin1String("row") || how == QLatin1String("enter")) {
        // A single explorer aboard makes the very next Row a loss at departure.
        click("S(3)");
    }

    // Stays at -1 until a dialog has been measured, so zero ticks counted under a dialog is told
    // apart from no dialog at all.
    int ticks = -1;
    // The dialog stays open for the whole wait and is closed only after the second reading,
    // because closing it may begin a new game with fresh counters.
    const auto measure = [&](QWidget* open) {
        const int before = s.scenery.crocTicks;
        QTest::qWait(550);
        ticks = s.scenery.crocTicks - before;
        closeByOk(open);
    };
    if (how == QLatin1String("arrival under help")) {
        // Opening Help blocks until both dialogs have been dealt with, so this branch needs no
        // wait for the measurement.
        whenModal(QStringLiteral("VorAiuto"), [&](QWidget* help) {
            whenModal(dialog, [&, help](QWidget* eaten) {
                measure(eaten);
                whenModal(QStringLiteral("VorAiuto"), [](QWidget* again) { closeByOk(again); });
                Q_UNUSED(help);
            });
        });
        child<QAction>(QStringLiteral("Aiuto"))->trigger();
    } else {
        // The callback is in place before any of the commands below. The two arrival rows match
        // none of them and just wait for the boat.
        whenModal(dialog, measure);
        if (how == QLatin1String("help"))
            child<QAction>(QStringLiteral("Aiuto"))->trigger();
        else if (how == QLatin1String("about"))
            child<QAction>(QStringLiteral("Info"))->trigger();
        else if (how == QLatin1String("row"))
            click("btnNaviga");
        else if (how == QLatin1String("enter"))
            QTest::keyClick(window.get(), Qt::Key_Return);
        // An arrival's dialog opens inside a tick, from the event loop.
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 0, 10000);
    }
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // 55 ms ticks over 550 ms: about ten.
    QVERIFY2(ticks >= 5 && ticks <= 12, qPrintable(QString::number(ticks)));
    if (onArrival) {
        // The tick that opened the dialog finished its own scenery steps on the new game.
        QVERIFY2(s.scenery.waveTicks >= 1 && s.scenery.waveTicks <= 2,
                 qPrintable(QString::number(s.scenery.waveTicks)));
        // Both counters have started over with the new game and have seen the same ticks since.
        QCOMPARE(s.scenery.crocTicks, s.scenery.waveTicks);
    }
}

namespace {

// One player command sent one way: by the mouse, the keyboard or a screen reader.
void sendCommand(MainWindow* window, const QString& command, const QString& how) {
    // Keys go in as the window system's would: a shortcut acts only in the active window.
    const bool menuEntry = QStringList{"Solution", "Help", "About", "End"}.contains(command);
    // Menu entries are found by their spoken name, hidden or not, since the menu is closed; every
    // other command is the object name of a widget.
    if (how == QLatin1String("a11y")) {
        QAccessibleInterface* target =
            menuEntry
                ? findAccessible(accessibleOf(window->findChild<QMenu*>(QStringLiteral("Gioco"))),
                                 command, true)
                : accessibleOf(window->findChild<QWidget*>(command));
        // A failure here leaves this function alone. The calling test goes on and ends with its
        // own checks.
        QVERIFY(target && target->actionInterface());
        target->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    } else if (how == QLatin1String("mouse")) {
        QTest::mouseClick(window->findChild<QWidget*>(command), Qt::LeftButton);
    } else if (how == QLatin1String("Enter")) {
        // Sent to the window and not to the Row button, as with the keys in keysRow.
        QTest::keyClick(window, Qt::Key_Return);
    } else if (how.startsWith(QLatin1String("Alt+"))) {
        // An access key, then the menu entry's own letter where there is one.
        QTest::keyClick(window, Qt::Key(how.at(4).unicode()), Qt::AltModifier);
        if (menuEntry)
            QTest::keyClick(window, Qt::Key(command.at(0).toUpper().unicode()));
    }
}

} // namespace

void TestMainWindow::gate_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("how");
    // The ways add up to 21 for the nine commands. With five situations that makes 105 rows, named
    // for instance VorGnam: S(4) by mouse.
    const QList<QPair<QString, QStringList>> commands = {
        {"S(4)", {"mouse", "a11y"}},
        {"D(4)", {"mouse", "a11y"}},
        {"R(0)", {"mouse", "a11y"}},
        {"btnNaviga", {"mouse", "a11y", "Enter", "Alt+R"}},
        {"btnFine", {"mouse", "a11y", "Alt+E"}},
        {"Solution", {"a11y", "Alt+G"}},
        {"Help", {"a11y", "Alt+G"}},
        {"About", {"a11y", "Alt+G"}},
        {"End", {"a11y", "Alt+G"}},
    };
    // The dialogs by name, and the automatic solution, which holds everything off as they do.
    for (const char* dialog : {"VorGnam", "vorFG", "VorAiuto", "QMInfo", "solution"}) {
        for (const auto& [command, ways] : commands) {
            for (const QString& how : ways)
                QTest::addRow("%s: %s by %s", dialog, qPrintable(command), qPrintable(how))
                    << QString::fromLatin1(dialog) << command << how;
        }
    }
}

void TestMainWindow::gate() {
    QFETCH(QString, dialog);
    QFETCH(QString, command);
    QFETCH(QString, how);
    const GameState& s = window->game().state();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Puts the state of play into one string, so a single comparison notices a change in any of
    // these fields and shows it. Each place gives two digits, left then right: the opening bank
    // reads 10 six times over. An empty seat reads -1 and an unset boat side reads 0.
    const auto describe = [&] {
        QString places;
        for (int i = 0; i < 6; ++i)
            places += QStringLiteral("%1%2").arg(int(s.leftShown[i])).arg(int(s.rightShown[i]));
        return QStringLiteral("%1 seats %2,%3 load %4 side %5 count %6 moving %7 '%8' solution %9")
            .arg(places)
            .arg(s.seatPicture[0].value_or(-1))
            .arg(s.seatPicture[1].value_or(-1))
            .arg(s.boatLoad)
            .arg(s.boatSide ? int(*s.boatSide) : 0)
            .arg(s.crossingCount)
            .arg(s.boatMoving)
            .arg(s.message)
            .arg(s.solutionPlaying);
    };
    if (dialog == QLatin1String("vorFG")) {
        lastCrossingLands(1);
    } else if (dialog != QLatin1String("solution")) {
        // An explorer aboard: any command that got through would show.
        click("S(3)");
    }

    QString before, after, topBefore, topAfter;
    if (dialog == QLatin1String("solution")) {
        // Between the solution's first and second crossings nothing else may change.
        child<QAction>(QStringLiteral("Soluzione"))->trigger();
        // Long enough for the first crossing to be made. The second must not come within the
        // following 150 ms, or the comparison would blame the command for it.
        QTest::qWait(100);
        before = describe();
        sendCommand(window.get(), command, how);
        QTest::qWait(150);
        after = describe();
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(after, before);
        return; // the rest of the solution goes with the window
    }
    // Everything is stored here and compared after the dialogs have closed, so that a failed row
    // still leaves no dialog open.
    whenModal(dialog, [&](QWidget* open) {
        before = describe();
        topBefore = QApplication::activeModalWidget()->objectName();
        sendCommand(window.get(), command, how);
        // Longer than Qt's animated click.
        QTest::qWait(150);
        after = describe();
        // A command that closed the dialog leaves an empty name, and one that opened another
        // leaves a different name. Both fail the comparison below.
        topAfter = QApplication::activeModalWidget()
                       ? QApplication::activeModalWidget()->objectName()
                       : QString();
        // If a command got through and opened a second dialog, that one is on top and has to go
        // first; the first dialog takes no clicks while it is covered.
        if (QApplication::activeModalWidget() != open && QApplication::activeModalWidget())
            closeByOk(QApplication::activeModalWidget());
        closeByOk(open);
    });
    // vorFG has no branch because the landing prepared above opens it from the timer.
    if (dialog == QLatin1String("VorAiuto"))
        child<QAction>(QStringLiteral("Aiuto"))->trigger();
    else if (dialog == QLatin1String("QMInfo"))
        child<QAction>(QStringLiteral("Info"))->trigger();
    else if (dialog == QLatin1String("VorGnam"))
        click("btnNaviga");
    // The description is never empty once taken, so it also serves as the sign that the callback
    // has run.
    QTRY_VERIFY_WITH_TIMEOUT(!after.isEmpty(), 5000);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(topAfter, topBefore);
    QCOMPARE(after, before);
}

void TestMainWindow::pressedThenADialogOpens_data() {
    // The first column is how Row is pressed, the second is what follows 20 ms later. Message and
    // count are the values expected after both.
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
    QTest::newRow("Alt+R on an empty boat, then Solution") << "Alt+R"
                                                           << "Solution"
                                                           << "Automatic solution" << 1;
    QTest::newRow("a screen reader's Row on an empty boat, then Solution")
        << "a11y"
        << "Solution"
        << "Automatic solution" << 1;
}

void TestMainWindow::pressedThenADialogOpens() {
    QFETCH(QString, how);
    QFETCH(QString, then);
    QFETCH(QString, message);
    QFETCH(int, count);
    const GameState& s = window->game().state();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // The Help rows need a boat that can leave. The rowing Vorrak alone leaves a bank that brings
    // no loss; for Solution the boat stays empty, so that Row only complains.
    if (then == QLatin1String("Help"))
        click("S(0)");
    sendCommand(window.get(), QStringLiteral("btnNaviga"), how);
    // Both values are copied at once, with no event loop in between. They show what the press did
    // by itself, before any delayed click could act.
    const QString atPress = s.message;
    const int countAtPress = s.crossingCount;
    if (then == QLatin1String("Help")) {
        QCOMPARE(countAtPress, 1); // acted at once, not 100 ms on
        int countUnder = -1;
        whenModal(QStringLiteral("VorAiuto"), [&](QWidget* help) {
            // Longer than the 100 ms of an animated click. A press still waiting at this point
            // would act under the dialog and show in the count.
            QTest::qWait(150);
            countUnder = s.crossingCount;
            closeByOk(help);
        });
        // Help opens 20 ms after the press, well inside the time an animated click would take,
        // which is the overlap this test is after.
        QTimer::singleShot(20, window.get(),
                           [&] { child<QAction>(QStringLiteral("Aiuto"))->trigger(); });
        QTRY_VERIFY(countUnder >= 0);
        QCOMPARE(countUnder, count);
        QCOMPARE(s.message, message);
    } else {
        QCOMPARE(atPress, QStringLiteral("No rower"));
        QTest::qWait(20);
        child<QAction>(QStringLiteral("Soluzione"))->trigger();
        QTest::qWait(150);
        // A late Row would put No rower back on the line. The count of 1 is the solution's own
        // first crossing.
        QCOMPARE(s.message, message);
        QCOMPARE(s.crossingCount, count);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // The solution is left to end with the window.
    }
}

void TestMainWindow::winsByScreenReaderAlone() {
    // No mouse and no key: the accessible objects are all there is.
    QAccessibleInterface* main = accessibleOf(window.get());
    // The object name serves only to reach the object; the value compared is the name spoken to
    // the user.
    const auto read = [&](const char* name) {
        QAccessibleInterface* object = accessibleOf(child(name));
        return object->text(QAccessible::Name);
    };
    // Builds the spoken name of a figure on a bank, as the boxes give it: figure 4 with left false
    // is Explorer 2 on the right bank.
    const auto place = [](int figure, bool left) {
        static const QStringList names = {"Rowing Vorrak", "Vorrak 1",   "Vorrak 2",
                                          "Explorer 1",    "Explorer 2", "Explorer 3"};
        return names[figure] +
               (left ? QStringLiteral(" on the left bank") : QStringLiteral(" on the right bank"));
    };
    QString report, counterAtEnd, messageAtEnd;
    // The last arrival opens the game-over dialog; it is read and closed the same way.
    auto* watcher = new QTimer(window.get());
    // A timer is used because the last landing opens a modal dialog with an event loop of its own.
    // The timer keeps firing inside it, so the dialog can be answered from there.
    connect(watcher, &QTimer::timeout, watcher, [&, watcher] {
        QAccessibleInterface* app = accessibleApp();
        for (int i = 0; i < app->childCount(); ++i) {
            QAccessibleInterface* top = app->child(i);
            if (top->role() != QAccessible::Dialog || top->state().invisible)
                continue;
            QAccessibleInterface* label = nullptr;
            // The dialog is recognised by the text of a direct child and not by an object name,
            // which a screen reader would not speak.
            for (int c = 0; c < top->childCount(); ++c) {
                if (top->child(c)
                        ->text(QAccessible::Name)
                        .startsWith(QLatin1String("Game completed")))
                    label = top->child(c);
            }
            if (!label)
                continue;
            // Stopped before the press, so no later tick can read the same dialog again while it
            // closes.
            watcher->stop();
            report = label->text(QAccessible::Name);
            // Counter and message are read before OK is pressed, because closing the dialog starts
            // a new game and clears both.
            counterAtEnd = read("lblNumTra");
            messageAtEnd = read("Messaggio");
            pressAccessible(findAccessible(top, QStringLiteral("OK")));
        }
    });
    watcher->start(20);

    for (const auto& crossing : solution::crossings) {
        // The crossing states where it goes, so its passengers are looked for on the opposite
        // bank.
        const bool fromLeft = crossing.toBank == Bank::Right;
        const auto aboard = crossing.passengers();
        for (int figure : aboard)
            pressAccessible(findAccessible(main, place(figure, fromLeft)));
        pressAccessible(findAccessible(main, QStringLiteral("Row")));
        // The next crossing may start only when the first passenger is seen on the far bank. The
        // last one is left out, since its landing opens the dialog and then a new game. It is
        // known by its address, so the loop variable must stay a reference.
        if (report.isEmpty() && &crossing != &solution::crossings.back())
            QTRY_VERIFY_WITH_TIMEOUT(findAccessible(main, place(aboard.front(), !fromLeft)), 5000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!report.isEmpty(), 5000);
    QCOMPARE(report, QStringLiteral("Game completed. 13 passages"));
    QCOMPARE(counterAtEnd, QStringLiteral("Crossings: 13"));
    QCOMPARE(messageAtEnd, QStringLiteral("Bravo"));
    // The report is stored before OK is pressed, so the new game can be read only once the dialog
    // has really gone.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(read("lblNumTra"), QStringLiteral("Crossings: 0"));
}

void TestMainWindow::endPaths_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("the End button") << "button";
    QTest::newRow("the End menu entry") << "menu";
    QTest::newRow("the window's close button") << "close";
    QTest::newRow("End during a crossing") << "crossing";
    QTest::newRow("closing during the automatic solution") << "solution";
}

void TestMainWindow::endPaths() {
    QFETCH(QString, how);
    QProcess driver;
    // The ending runs in a separate process, because ending the program here would take the test
    // run with it. The row's word tells the driver which way to end; the build supplies its path
    // as a string literal.
    driver.start(QStringLiteral(END_DRIVER), {how});
    // A driver that does not end within 30 seconds fails here.
    QVERIFY(driver.waitForFinished(30000));
    QCOMPARE(driver.exitStatus(), QProcess::NormalExit);
    // Compared before the exit code, so anything the driver printed appears in the failure
    // message.
    QCOMPARE(driver.readAllStandardOutput(), QByteArray());
    QCOMPARE(driver.exitCode(), 0);
}

// Supplies a main that creates the application object and runs the private slots. The moc include
// after it is needed because the class with Q_OBJECT is declared in this source and not in a
// header.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
