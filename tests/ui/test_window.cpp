// The main window through its real widgets: the layout as built, clicks, keys, the boat on
// screen, and the dialogs opened by play and by the menu.

#include "controlbuilder.h"
#include "pictures.h"
#include "smallicons.h"
#include "style.h"
#include "texts.h"
#include "timing.h"
#include "window.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QMap>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <vector>

class TestWindow : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init() { QVERIFY(open()); }
    void cleanup() { close(); }
    void layout_data();
    void layout();
    void windowFrame();
    void openingScreen();
    void windowIconAtEverySize();
    void creaturesFollowTheirCycles_data();
    void creaturesFollowTheirCycles();
    void clicks_data();
    void clicks();
    void keysRow_data();
    void keysRow();
    void tabOrder();
    void tabPositionsChecked_data();
    void tabPositionsChecked();
    void boatCrossesOnScreen();
    void eatenDialog_data();
    void eatenDialog();
    void gameOverDialogAtArrival();
    void helpAndAbout();
    void arrivalDialogOpensOverHelp();
    void nothingActsBeforeTheNewGame_data();
    void nothingActsBeforeTheNewGame();
};

// One row per control, in the state of a new game. An empty pic means the control's picture is not
// compared, as for the labels and buttons.
void TestWindow::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect"); // in the client area, pixels
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("pic");
    const auto row = [](const char* name, QRect rect, bool shown, const char* pic = "") {
        QTest::newRow(name) << QString::fromLatin1(name) << rect << shown
                            << QString::fromLatin1(pic);
    };
    row("Messaggio", {92, 12, 253, 17}, true);
    row("lblNumTra", {368, 12, 53, 17}, true);
    row("Immagine", {0, 36, 445, 269}, true, "picScenery");
    row("btnNaviga", {92, 316, 253, 41}, true);
    row("btnFine", {372, 316, 45, 21}, true);
    // Scene boxes: client pixel (1 + Left/15, 37 + Top/15), 32 x 32.
    const auto box = [&](const char* name, int x, int y, bool shown, const char* pic) {
        // S(0) at 20, 64 is expected at client pixel 21, 101.
        row(name, {1 + x, 37 + y, 32, 32}, shown, pic);
    };
    box("S(0)", 20, 64, true, "picRowingVorrak");
    box("S(1)", 20, 96, true, "picVorrak");
    box("S(2)", 20, 128, true, "picVorrak");
    box("S(3)", 52, 64, true, "picExplorer");
    box("S(4)", 52, 96, true, "picExplorer");
    box("S(5)", 52, 128, true, "picExplorer");
    // The far bank's boxes exist from the start but stay hidden, since all six figures begin on
    // the near bank. D(n) carries the same picture as S(n).
    box("D(0)", 352, 64, false, "picRowingVorrak");
    box("D(1)", 352, 96, false, "picVorrak");
    box("D(2)", 352, 128, false, "picVorrak");
    box("D(3)", 384, 64, false, "picExplorer");
    box("D(4)", 384, 96, false, "picExplorer");
    box("D(5)", 384, 128, false, "picExplorer");
    box("Barca(0)", 92, 124, true, "picHullLeft");
    box("Barca(1)", 124, 124, true, "picHullMiddle");
    box("Barca(2)", 156, 124, true, "picHullMiddle");
    box("Barca(3)", 184, 124, true, "picHullRight");
    box("R(0)", 124, 92, true, "picOar");
    box("R(1)", 160, 92, true, "picOar");
    // From here to Cocco the boxes are built but hidden in a new game; the four ripples after them
    // show at once.
    box("Remo", 96, 180, false, "picOar");
    box("Ninfea", 136, 200, false, "picLily");
    box("Serpe", 220, 160, false, "picSnake");
    box("Cocco", 300, 56, false, "picCrocodile");
    box("F(0)", 268, 156, true, "picRipples");
    box("F(1)", 180, 180, true, "picRipples");
    box("F(2)", 124, 60, true, "picRipples");
    box("F(3)", 272, 24, true, "picRipples");
}

void TestWindow::layout() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(bool, shown);
    QFETCH(QString, pic);
    QWidget* w = child(name);
    // The position is mapped to the central widget, so a box nested in the scene is compared in
    // the same coordinates as a button beside it.
    QCOMPARE(QRect(inClient(name), w->size()), rect);
    QCOMPARE(w->isVisible(), shown);
    if (!pic.isEmpty())
        QCOMPARE(picture(name), pic);
}

void TestWindow::windowFrame() {
    QCOMPARE(window->objectName(), QStringLiteral("Vorraki"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Vorraks"));
    QCOMPARE(window->centralWidget()->size(), QSize(443, 367));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(text("Messaggio"), QString());
    QCOMPARE(text("lblNumTra"), QStringLiteral("0"));
    auto* timer = child<QTimer>(QStringLiteral("Timer1"));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), timing::tickMilliseconds);
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
    // Every message fits the message line.
    auto* line = child<QLabel>(QStringLiteral("Messaggio"));
    for (const QString& message : texts::messageLine)
        QVERIFY2(line->fontMetrics().horizontalAdvance(message) <= 251, qPrintable(message));
    QVERIFY(line->fontMetrics().height() <= 15);
    // Where the boat's last two pieces overlap, the right end lies on top.
    const QObjectList scene = child("Immagine")->children();
    QVERIFY(scene.indexOf(child("Barca(3)")) > scene.indexOf(child("Barca(2)")));
}

namespace {

// A part of a composed picture of the window: what it is and where it lies, in the window's
// pixels, cut to what holds it.
struct Part {
    QString name; // its object name, and its picture's where it is one
    QRect place;
};

// A control as a failure names it: its object name, or its class without one, and its picture.
QString nameOf(const QWidget* control) {
    QString name = control->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(control->metaObject()->className());
    if (const auto* box = qobject_cast<const PictureBox*>(control))
        name += QStringLiteral(" (%1)").arg(pictures::name(box->picture()));
    return name;
}

// Where `shown` differs from `composed`, part by part from the topmost down, each part judged
// where it lies on top; the window's own control at the first differing pixel of each is named
// beside it. Empty where they are the same.
QString differences(const QImage& shown, const QImage& composed, const std::vector<Part>& parts,
                    const QWidget* window) {
    std::vector<int> top(std::size_t(shown.width() * shown.height()), -1);
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const QRect r = parts[p].place & shown.rect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                top[std::size_t(y * shown.width() + x)] = int(p);
    }
    QStringList found;
    for (int p = int(parts.size()) - 1; p >= -1; --p) {
        int count = 0;
        QPoint first;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (top[std::size_t(y * shown.width() + x)] != p ||
                    shown.pixel(x, y) == composed.pixel(x, y))
                    continue;
                if (count++ == 0)
                    first = QPoint(x, y);
            }
        }
        if (count == 0)
            continue;
        const QString part = p < 0 ? QStringLiteral("the window outside every part")
                                   : QStringLiteral("%1 at (%2, %3) %4 x %5")
                                         .arg(parts[std::size_t(p)].name)
                                         .arg(parts[std::size_t(p)].place.x())
                                         .arg(parts[std::size_t(p)].place.y())
                                         .arg(parts[std::size_t(p)].place.width())
                                         .arg(parts[std::size_t(p)].place.height());
        const QWidget* control = window->childAt(first);
        const QString there = control ? nameOf(control) : QStringLiteral("no control");
        const bool itself = p >= 0 && parts[std::size_t(p)].name == there;
        found << QStringLiteral("%1 differs in %2 pixels, first at (%3, %4), where the window "
                                "shows %5")
                     .arg(part)
                     .arg(count)
                     .arg(first.x())
                     .arg(first.y())
                     .arg(itself ? QStringLiteral("it") : there + QStringLiteral(" instead"));
    }
    return found.join(QStringLiteral("; "));
}

} // namespace

void TestWindow::openingScreen() {
    // The whole window as it opens, pixel for pixel, against the catalogue's pictures laid out
    // where the window's table puts them: a picture that is new, moved or missing is named.
    window = std::make_unique<MainWindow>();
    child<QTimer>(QStringLiteral("Timer1"))->stop(); // the scenery as the opening has it
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->devicePixelRatio(), 1.0);
    const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // What the opening shows of the table's pictures: the river, the ripples, the boat with
    // its two oars at the left bank and the six figures beside it.
    const QStringList opening = {"Immagine", "F(0)",     "F(1)",     "F(2)", "F(3)", "Barca(0)",
                                 "Barca(1)", "Barca(2)", "Barca(3)", "R(0)", "R(1)", "S(0)",
                                 "S(1)",     "S(2)",     "S(3)",     "S(4)", "S(5)"};
    const std::vector<ui::PictureRow> rows = MainWindow::pictureRows();
    QStringList tabled;
    for (const ui::PictureRow& row : rows)
        tabled << QString::fromLatin1(row.name);
    for (const QString& name : opening)
        QVERIFY2(tabled.contains(name), qPrintable(name + " is in no picture row"));
    // The rows in the order the boxes lie on the river, one above the other, and no box
    // besides them.
    QStringList made{tabled.front()};
    for (const QObject* box : child("Immagine")->children()) {
        if (qobject_cast<const PictureBox*>(box))
            made << box->objectName();
    }
    QCOMPARE(made, tabled);

    QImage composed(shown.size(), QImage::Format_RGB32);
    composed.fill(window->palette().color(QPalette::Window));
    QPainter painter(&composed);
    std::vector<Part> parts;
    // The client area: teal, the palette dot at its corner.
    const QWidget* client = window->centralWidget();
    const QRect clientArea(client->mapTo(window.get(), QPoint()), client->size());
    painter.fillRect(clientArea, style::teal);
    painter.drawPixmap(clientArea.topLeft(), pictures::pixmap(Pic::PaletteDot));
    parts.push_back({QStringLiteral("the client area"), clientArea});
    // Qt's own controls as the window draws them: the menu bar, the labels and the buttons.
    std::vector<QWidget*> controls{window->menuBar()};
    for (QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLabel*>(control) || qobject_cast<QPushButton*>(control))
            controls.push_back(control);
    }
    for (QWidget* control : controls) {
        const QRect place(control->mapTo(window.get(), QPoint()), control->size());
        painter.drawPixmap(place.topLeft(), control->grab());
        parts.push_back({nameOf(control), place});
    }
    // The river: white inside a one-pixel black outline, its picture past the outline; the
    // client area cuts off its right edge.
    const QRect river = ui::pxRect(rows.front().twips).translated(clientArea.topLeft());
    const QRect riverShown = river & clientArea;
    const QPoint inside = river.topLeft() + ui::insideBorder;
    painter.setClipRect(riverShown);
    painter.fillRect(river, Qt::white);
    painter.setClipRect(river.adjusted(1, 1, -1, -1) & clientArea);
    painter.drawPixmap(inside, pictures::pixmap(rows.front().picture));
    painter.setClipRect(riverShown);
    style::drawOutline(&painter, river, Qt::black);
    parts.push_back(
        {QStringLiteral("Immagine (%1)").arg(pictures::name(rows.front().picture)), riverShown});
    // Each box on the river over black, its picture at its corner, in the order they are made.
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const QString name = QString::fromLatin1(rows[r].name);
        if (!opening.contains(name))
            continue;
        const QRect box = ui::pxRect(rows[r].twips).translated(inside) & riverShown;
        painter.setClipRect(box);
        painter.fillRect(box, Qt::black);
        painter.drawPixmap(ui::pxRect(rows[r].twips).translated(inside).topLeft(),
                           pictures::pixmap(rows[r].picture));
        parts.push_back(
            {QStringLiteral("%1 (%2)").arg(name, pictures::name(rows[r].picture)), box});
    }
    painter.end();

    const QString differ = differences(shown, composed, parts, window.get());
    if (!differ.isEmpty()) {
        const QString saved = QDir::temp().filePath(QStringLiteral("vorraks-opening-%1.png"));
        shown.save(saved.arg(QStringLiteral("shown")));
        composed.save(saved.arg(QStringLiteral("composed")));
        QFAIL(qPrintable(differ + QStringLiteral(" (both pictures in ") +
                         saved.arg(QStringLiteral("*")) + ')'));
    }
}

void TestWindow::windowIconAtEverySize() {
    const QIcon icon = window->windowIcon();
    QList<QSize> want;
    for (const int size : pictures::windowIconSizes)
        want << QSize(size, size);
    QCOMPARE(icon.availableSizes(), want);
    // At its own size the picture as drawn, not a resampled copy.
    const QImage drawn = pictures::image(Pic::WindowIcon).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.pixmap(drawn.size()).toImage().convertToFormat(QImage::Format_ARGB32), drawn);
    // Each other size is the same picture in the same place: a flat colour stays where it was.
    // The small ones are the desktops' own faces drawn at that size, exactly, a pixel of margin
    // round them.
    for (const QSize& size : want) {
        const QImage shown = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown.size(), size);
        const QImage small = smallicons::face(size.width());
        if (!small.isNull())
            QCOMPARE(shown, small);
        // The cyan ground at the middle of the left edge.
        QCOMPARE(shown.pixel(small.isNull() ? 0 : 1, size.height() / 2), drawn.pixel(0, 16));
    }
}

void TestWindow::creaturesFollowTheirCycles_data() {
    QTest::addColumn<int>("cycle");
    // The rows come from the game's own table, so a cycle added there is tested without a change
    // here.
    for (const scenery::CycleRow& row : scenery::cycles)
        QTest::newRow(row.phase) << int(row.cycle);
}

void TestWindow::creaturesFollowTheirCycles() {
    // The scenery showing only what one cycle drives: exactly that cycle's pictures are up.
    QFETCH(int, cycle);
    // The pictures each known cycle drives; a new cycle is held only to driving some.
    const QMap<int, QStringList> known = {
        {scenery::wave, {"F(0)", "F(1)", "F(2)", "F(3)"}},
        {scenery::croc, {"Cocco"}},
        {scenery::snake, {"Serpe"}},
        {scenery::lily, {"Ninfea"}},
    };
    // This has to be a copy: openAt destroys the current window, and its game with it, before
    // building the next one.
    GameState start = window->game().state();
    start.scenery.ticks.fill(0); // no cycle wraps while the test looks
    start.scenery.shown.fill(false);
    // The cycle number is also the index into the shown flags.
    start.scenery.shown[std::size_t(cycle)] = true;
    QVERIFY(openAt(start));
    QStringList up;
    for (const auto& [box, follows] : window->creatures()) {
        // Checked both ways: a picture of this cycle must be up and a picture of another cycle
        // must be down.
        QCOMPARE(box->isVisible(), int(follows) == cycle);
        if (box->isVisible())
            up << box->objectName();
    }
    // A cycle that drives no picture would pass the loop above with everything hidden, so it is
    // caught here.
    QVERIFY(!up.isEmpty());
    // The names are gathered in the order of creatures(), so the lists in known must keep that
    // order too.
    if (known.contains(cycle))
        QCOMPARE(up, known.value(cycle));
}

void TestWindow::clicks_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("seats");
    QTest::addColumn<QString>("message");
    QTest::newRow("an explorer and a Vorrak board") << QStringList{"S(3)", "S(1)"} << "0245"
                                                    << "picExplorer picVorrak"
                                                    << "";
    QTest::newRow("the rowing Vorrak boards") << QStringList{"S(0)"} << "12345"
                                              << "picRowingVorrak picOar"
                                              << "";
    QTest::newRow("a seat lands its figure") << QStringList{"S(3)", "R(0)"} << "012345"
                                             << "picOar picOar"
                                             << "";
    QTest::newRow("Row without a rower") << QStringList{"S(1)", "btnNaviga"} << "02345"
                                         << "picVorrak picOar" << texts::noRower;
    QTest::newRow("the river, the hull and the ripples do nothing")
        << QStringList{"btnNaviga", "Barca(0)", "F(0)", "lblNumTra"} << "012345"
        << "picOar picOar" << texts::noRower;
}

void TestWindow::clicks() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, left);
    QFETCH(QString, seats);
    QFETCH(QString, message);
    for (const QString& name : clicks)
        click(name);
    QTest::mouseClick(child("Immagine"), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(standsLeft(), left);
    QCOMPARE(picture("R(0)") + ' ' + picture("R(1)"), seats);
    QCOMPARE(text("Messaggio"), message);
}

void TestWindow::keysRow_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focus");
    // Enter must row even though another button has the focus. The boat is empty in each row of
    // this table, so the message "No rower" is the proof that Row was pressed.
    QTest::newRow("Enter with the focus on End") << int(Qt::Key_Return) << 0 << "btnFine";
    QTest::newRow("keypad Enter on a picture")
        << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "Immagine";
    QTest::newRow("Alt+R") << int(Qt::Key_R) << int(Qt::AltModifier) << "btnNaviga";
}

void TestWindow::keysRow() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, focus);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    child(focus)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // An access key presses its button after a short animation.
    QTRY_COMPARE(text("Messaggio"), texts::noRower);
}

void TestWindow::tabOrder() {
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(QApplication::focusWidget(), child("btnNaviga"));
    // The 19 stops after btnNaviga, ending on btnNaviga again, so the chain is shown to close. The
    // D boxes and the other pictures hidden in a new game are absent because Tab passes over
    // hidden widgets.
    const QStringList expected = {"Immagine", "btnFine",  "Barca(0)", "Barca(1)", "Barca(3)",
                                  "S(3)",     "S(4)",     "S(5)",     "S(0)",     "S(1)",
                                  "S(2)",     "Barca(2)", "R(0)",     "R(1)",     "F(0)",
                                  "F(1)",     "F(2)",     "F(3)",     "btnNaviga"};
    QStringList seen;
    for (int i = 0; i < expected.size(); ++i) {
        // Each key goes to whatever holds the focus now, so one wrong stop shows up in the list
        // along with what follows from it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, expected);
}

// The check every window's tab positions pass as it is built, in every build.
void TestWindow::tabPositionsChecked_data() {
    QTest::addColumn<std::vector<int>>("positions");
    QTest::addColumn<bool>("runOnce");
    QTest::newRow("1 to 4, in any order") << std::vector<int>{3, 1, 4, 2} << true;
    // A 0 marks a control outside the chain and may repeat; the rest, here 2 and 1, must still run
    // from 1 without a gap or a repeat.
    QTest::newRow("controls out of the chain") << std::vector<int>{0, 2, 0, 1} << true;
    QTest::newRow("none") << std::vector<int>{} << true;
    QTest::newRow("one taken twice") << std::vector<int>{1, 2, 2, 3} << false;
    QTest::newRow("one left out") << std::vector<int>{1, 2, 4} << false;
    QTest::newRow("not from 1") << std::vector<int>{2, 3} << false;
}

void TestWindow::tabPositionsChecked() {
    QFETCH(std::vector<int>, positions);
    QFETCH(bool, runOnce);
    QCOMPARE(ui::tabPositionsRunOnce(positions), runOnce);
}

void TestWindow::boatCrossesOnScreen() {
    click("S(2)");
    click("S(5)");
    click("btnNaviga");
    QCOMPARE(text("lblNumTra"), QStringLiteral("1"));
    const GameState& s = window->game().state();
    // Lefts are in twips, 15 to a pixel. The hull starts at 1380, which is pixel 92, and moves 70
    // a tick, so this waits for 14 of the crossing's 28 ticks, a left of 2360.
    QTRY_VERIFY(s.pieceLeft[0] >= 1380 + 14 * 70);
    // Mid-river: every piece where its twips say, passengers aboard.
    for (int p = 0; p < 6; ++p) {
        // Pieces 0 to 3 are the hull and 4 and 5 the seats, R(0) and R(1).
        const QString name =
            p < 4 ? QStringLiteral("Barca(%1)").arg(p) : QStringLiteral("R(%1)").arg(p - 4);
        // Twips rounded to the nearest pixel in whole numbers, plus the picture's 1 pixel offset:
        // 2360 gives 4735 / 30 = 157, so x is 158. The state is read rather than assumed because
        // the wait may end a tick late; no event runs between that wait and this loop, so state
        // and widgets agree.
        QCOMPARE(inClient(name).x(), 1 + (s.pieceLeft[p] * 2 + 15) / 30);
    }
    QCOMPARE(picture("R(0)"), QStringLiteral("picVorrak"));
    QCOMPARE(picture("R(1)"), QStringLiteral("picExplorer"));
    QTRY_VERIFY(child("D(5)")->isVisible());
    QVERIFY(child("D(2)")->isVisible());
    // After 28 ticks the left is 1380 + 28 * 70 = 3340 twips, which rounds to 223 pixels.
    QCOMPARE(inClient("Barca(0)").x(), 1 + 223);
    QCOMPARE(inClient("R(1)").x(), 1 + 291);
    QCOMPARE(picture("R(0)"), QStringLiteral("picOar"));
}

void TestWindow::eatenDialog_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("closed by OK") << false;
    QTest::newRow("closed by a letter key") << true;
}

void TestWindow::eatenDialog() {
    QFETCH(bool, byKey);
    QString messageWhileOpen;
    bool explorerAboard = false;
    whenModal(QStringLiteral("VorGnam"), [&](QWidget* dialog) {
        messageWhileOpen = text("Messaggio");
        explorerAboard = !child("S(3)")->isVisible();
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("Command1"));
        if (byKey)
            QTest::keyClick(ok, Qt::Key_G);
        else
            QTest::mouseClick(ok, Qt::LeftButton);
    });
    click("S(3)");
    click("btnNaviga"); // returns once the dialog has closed
    QCOMPARE(messageWhileOpen, texts::beCareful);
    QVERIFY(explorerAboard);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(text("Messaggio"), QString());
    QCOMPARE(standsLeft(), QStringLiteral("012345"));
    QCOMPARE(picture("R(0)"), QStringLiteral("picOar"));
}

void TestWindow::gameOverDialogAtArrival() {
    // One tick before the last crossing lands: the rowing Vorrak and Vorrak 2 aboard.
    QVERIFY(lastCrossingLands(1));

    QString report, messageWhileOpen;
    bool allAcross = false;
    whenModal(QStringLiteral("vorFG"), [&](QWidget* dialog) {
        report = dialog->findChild<QLabel*>(QStringLiteral("lblFineGioco"))->text();
        messageWhileOpen = text("Messaggio");
        allAcross = child("D(0)")->isVisible() && child("D(2)")->isVisible();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")),
                          Qt::LeftButton);
    });
    QTRY_VERIFY(!report.isEmpty());
    QCOMPARE(report, texts::gameCompleted(13));
    QCOMPARE(messageWhileOpen, texts::bravo);
    QVERIFY(allAcross);
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(standsLeft(), QStringLiteral("012345"));
    QCOMPARE(text("lblNumTra"), QStringLiteral("0"));
}

void TestWindow::helpAndAbout() {
    QList<int> helpLines;
    // Opened twice, because a list filled again on each opening, or emptied by closing, would show
    // only in the second count.
    for (int opening = 0; opening < 2; ++opening) {
        whenModal(QStringLiteral("VorAiuto"), [&](QWidget* help) {
            helpLines << help->findChild<QListWidget*>(QStringLiteral("lisAiuto"))->count();
            QTest::mouseClick(help->findChild<QPushButton*>(QStringLiteral("btnOK")),
                              Qt::LeftButton);
        });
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

void TestWindow::arrivalDialogOpensOverHelp() {
    QVERIFY(lossOnArrival(20));

    bool helpBehind = false;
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
    QVERIFY(helpBehind);
    QCOMPARE(standsLeft(), QStringLiteral("012345"));
}

void TestWindow::nothingActsBeforeTheNewGame_data() {
    QTest::addColumn<int>("ticksFirst");
    // The number is how many ticks must pass under the dialog before the key and the click are
    // sent.
    QTest::newRow("at once") << 0;
    // A tick's own operation, under the dialog, must not open the gate as it ends.
    QTest::newRow("after ticks under the dialog") << 3;
}

void TestWindow::nothingActsBeforeTheNewGame() {
    // The key that closes the eaten dialog and a click on Row arrive in one batch: the click is
    // handled after the dialog has gone but before the Row that lost has started the new game.
    QFETCH(int, ticksFirst);
    int ticks = 0;
    connect(child<QTimer>(QStringLiteral("Timer1")), &QTimer::timeout, window.get(),
            [&] { ++ticks; });
    int eatenDialogs = 0;
    int ticksAtDialog = -1;
    auto* watcher = new QTimer(window.get());
    QPointer<QWidget> seen;
    connect(watcher, &QTimer::timeout, watcher, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == seen || modal->objectName() != QLatin1String("VorGnam"))
            return;
        if (eatenDialogs > 0) { // a second one: the click acted on the lost game
            ++eatenDialogs;
            seen = modal;
            closeByOk(modal);
            return;
        }
        if (ticksAtDialog < 0)
            ticksAtDialog = ticks;
        if (ticks < ticksAtDialog + ticksFirst)
            return;
        ++eatenDialogs;
        seen = modal;
        auto* ok = modal->findChild<QPushButton*>(QStringLiteral("Command1"));
        auto* row = child<QPushButton>(QStringLiteral("btnNaviga"));
        const QPoint at = row->rect().center();
        const QPoint global = row->mapToGlobal(at);
        QCoreApplication::postEvent(
            ok, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
        QCoreApplication::postEvent(
            ok, new QKeyEvent(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
        QCoreApplication::postEvent(row, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                         Qt::LeftButton, Qt::LeftButton,
                                                         Qt::NoModifier));
        QCoreApplication::postEvent(row,
                                    new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    });
    watcher->start(10);
    click("S(3)");
    click("btnNaviga"); // returns once the dialog has closed and the new game begun
    QTest::qWait(100);
    watcher->stop();
    QVERIFY2(ticks >= ticksAtDialog + ticksFirst, qPrintable(QString::number(ticks)));
    QCOMPARE(eatenDialogs, 1);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(text("Messaggio"), QString());
    QCOMPARE(standsLeft(), QStringLiteral("012345"));
}

QTEST_MAIN(TestWindow)
#include "test_window.moc"
