// The arrow keys that walk the scene while a screen reader listens: where each takes the focus,
// what it says where it takes the focus nowhere, that it plays no move, and that without a
// screen reader they do nothing the window would not do anyway.

#include "screenreader.h"
#include "window.h"
#include "words.h"

namespace {

// The notices' words, in the order they are shown.
class Heard : public QObject {
public:
    QStringList said;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* notice = qobject_cast<ui::Notice*>(watched))
                said.append(notice->accessibleName());
        }
        return false;
    }
};

// A position at rest: `across` the figures standing on the right bank, `aboard` those seated
// (seat 1 first), everyone else on the left; the boat at `boat`.
GameState atRest(GameState s, const QString& across, const QString& aboard, Bank boat) {
    for (int i = 0; i < figureCount; ++i) {
        const QChar figure = QChar(u'0' + i);
        s.standsRight[i] = across.contains(figure);
        s.standsLeft[i] = !s.standsRight[i] && !aboard.contains(figure);
    }
    s.seatHolds = {std::nullopt, std::nullopt};
    s.boatLoad = 0;
    s.rowersInBoat = 0;
    for (int j = 0; j < int(aboard.size()); ++j) {
        const int figure = aboard.at(j).digitValue();
        s.seatHolds[j] = figure;
        s.seatFigure[j] = figure;
        ++s.boatLoad;
        s.rowersInBoat += isRower(figure) ? 1 : 0;
    }
    s.boatSide = boat;
    s.pieceLeft = boat == Bank::Left ? layout::leftDock : layout::rightDock;
    return s;
}

} // namespace

class TestSceneWay : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init() { QVERIFY(open()); }
    void cleanup() {
        screenReaderListens(false);
        close();
    }
    void arrowKeys_data();
    void arrowKeys();
    void tabRingWhileListening();
    void keysSaidOnFirstFocus();
};

void TestSceneWay::arrowKeys_data() {
    QTest::addColumn<bool>("listening");
    QTest::addColumn<QString>("across");
    QTest::addColumn<QString>("aboard");
    QTest::addColumn<bool>("boatRight");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("lands");
    QTest::addColumn<QStringList>("said");
    const QString none;
    const QStringList silent;
    const auto keys = [](std::initializer_list<const char*> names) {
        QStringList list;
        for (const char* name : names)
            list << QString::fromLatin1(name);
        return list;
    };
    const auto say = [](const char* text) { return QStringList{words::text(text)}; };
    const QStringList nobodyRight{
        words::text(texts::nobodyOn).arg(narration::bankName(Bank::Right))};

    // Into the scene from the river, the one Tab stop after Row.
    QTest::newRow("the river, Left: the left bank's first")
        << true << none << none << false << "Immagine" << keys({"Left"}) << "S(0)" << silent;
    QTest::newRow("the river, Down: the boat's first seat")
        << true << none << none << false << "Immagine" << keys({"Down"}) << "R(0)" << silent;
    QTest::newRow("the river, Right, nobody across")
        << true << none << none << false << "Immagine" << keys({"Right"}) << "Immagine"
        << nobodyRight;
    // Along a bank: the figures by their number, round from either end, past those not there.
    QTest::newRow("Down along the left bank") << true << none << none << false << "S(0)"
                                              << keys({"Down", "Down", "Down"}) << "S(3)" << silent;
    QTest::newRow("Up round from the first")
        << true << none << none << false << "S(0)" << keys({"Up"}) << "S(5)" << silent;
    QTest::newRow("Down round from the last")
        << true << none << none << false << "S(5)" << keys({"Down"}) << "S(0)" << silent;
    QTest::newRow("Down past the figures aboard and across")
        << true << "3"
        << "1" << false << "S(0)" << keys({"Down", "Down"}) << "S(4)" << silent;
    // Between the banks and the boat: a bank's first figure, the boat's first seat.
    QTest::newRow("a bank, Right: the first seat")
        << true << none << none << false << "S(4)" << keys({"Right"}) << "R(0)" << silent;
    QTest::newRow("the boat, Left: the left bank's first")
        << true << none << "0" << false << "R(1)" << keys({"Left"}) << "S(1)" << silent;
    QTest::newRow("along the boat: the seats, the hull, round")
        << true << none << none << false << "R(0)" << keys({"Down", "Down", "Down", "Down"})
        << "R(1)" << silent;
    QTest::newRow("Up from the first seat: the hull")
        << true << none << none << false << "R(0)" << keys({"Up"}) << "Barca(0)" << silent;
    QTest::newRow("any hull piece is the hull")
        << true << none << none << false << "Barca(2)" << keys({"Up"}) << "R(1)" << silent;
    // The right bank in the same order as the left, wherever the boat lies.
    QTest::newRow("the boat across, Right: the right bank's first")
        << true << "0245" << none << true << "R(1)" << keys({"Right", "Down", "Down"}) << "D(4)"
        << silent;
    QTest::newRow("the boat left behind, Right: the right bank's first")
        << true << "35" << none << false << "R(0)" << keys({"Right", "Down"}) << "D(5)" << silent;
    // Where it takes the focus nowhere, it says why.
    QTest::newRow("Left on the left bank")
        << true << none << none << false << "S(2)" << keys({"Left"}) << "S(2)"
        << say(texts::nothingFurtherLeft);
    QTest::newRow("Right on the right bank")
        << true << "12" << none << true << "D(2)" << keys({"Right"}) << "D(2)"
        << say(texts::nothingFurtherRight);
    QTest::newRow("the boat, Right, nobody across")
        << true << none << none << false << "R(0)" << keys({"Right"}) << "R(0)" << nobodyRight;
    QTest::newRow("alone on a bank, Down: its name again")
        << true << "0" << none << true << "D(0)" << keys({"Down"}) << "D(0)"
        << QStringList{narration::placeName(0, Bank::Right)};
    // Row keeps the arrows Qt gives a push button: the next and the previous Tab stop.
    QTest::newRow("Row, Down: Qt's next stop")
        << true << none << none << false << "btnNaviga" << keys({"Down"}) << "Immagine" << silent;
    // Without a screen reader a picture takes no key, as before.
    QTest::newRow("unheard, the river, Left")
        << false << none << none << false << "Immagine" << keys({"Left"}) << "Immagine" << silent;
    QTest::newRow("unheard, a figure, Down")
        << false << none << none << false << "S(0)" << keys({"Down"}) << "S(0)" << silent;
    QTest::newRow("unheard, a seat, Left")
        << false << none << none << false << "R(0)" << keys({"Left"}) << "R(0)" << silent;
    QTest::newRow("unheard, the hull, Up")
        << false << none << none << false << "Barca(2)" << keys({"Up"}) << "Barca(2)" << silent;
    QTest::newRow("unheard, Row, Down: Qt's next stop")
        << false << none << none << false << "btnNaviga" << keys({"Down"}) << "Immagine" << silent;
}

void TestSceneWay::arrowKeys() {
    QFETCH(bool, listening);
    QFETCH(QString, across);
    QFETCH(QString, aboard);
    QFETCH(bool, boatRight);
    QFETCH(QString, focus);
    QFETCH(QStringList, keys);
    QFETCH(QString, lands);
    QFETCH(QStringList, said);
    if (!across.isEmpty() || !aboard.isEmpty() || boatRight)
        QVERIFY(openAt(
            atRest(window->game().state(), across, aboard, boatRight ? Bank::Right : Bank::Left)));
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    screenReaderListens(listening);
    child(focus)->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), child(focus));
    const GameState before = window->game().state();
    Heard heard;
    qApp->installEventFilter(&heard);
    for (const QString& key : keys) {
        const Qt::Key k = key == QLatin1String("Left")    ? Qt::Key_Left
                          : key == QLatin1String("Right") ? Qt::Key_Right
                          : key == QLatin1String("Up")    ? Qt::Key_Up
                                                          : Qt::Key_Down;
        QTest::keyClick(QApplication::focusWidget(), k);
    }
    qApp->removeEventFilter(&heard);
    QCOMPARE(QApplication::focusWidget()->objectName(), lands);
    QCOMPARE(heard.said, said);
    // A walk plays nothing: the figures, the boat and the message line stay as they were.
    GameState after = window->game().state();
    after.scenery = before.scenery;
    QVERIFY(after == before);
}

void TestSceneWay::tabRingWhileListening() {
    // One stop for the hull, none for the scenery: Row, the river, End, the hull, the figures
    // standing, the seats, and Row again.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    screenReaderListens(true);
    const QStringList expected = {"Immagine", "btnFine", "Barca(0)", "S(3)", "S(4)", "S(5)",
                                  "S(0)",     "S(1)",    "S(2)",     "R(0)", "R(1)", "btnNaviga"};
    QStringList seen;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, expected);
}

void TestSceneWay::keysSaidOnFirstFocus() {
    // Row, which has the focus first, says the keys after the position until the focus leaves
    // it while a screen reader listens; a screen reader that starts listening again hears them
    // again. Heard once, they are not said again at every move of the game.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const auto described = [&] {
        return accessibleOf(child("btnNaviga"))->text(QAccessible::Description);
    };
    const QString position = narration::position(window->game().state());
    const QString withKeys =
        words::text(texts::positionAndKeys).arg(position, words::text(texts::keysSpoken));
    QStringList seen;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // unheard
    seen << described();
    child("btnNaviga")->setFocus(Qt::TabFocusReason);
    screenReaderListens(true);
    seen << described();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    seen << described();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    seen << described();
    screenReaderListens(false);
    screenReaderListens(true);
    seen << described();
    QCOMPARE(seen, (QStringList{withKeys, withKeys, position, position, withKeys}));
}

QTEST_MAIN(TestSceneWay)
#include "test_sceneway.moc"
