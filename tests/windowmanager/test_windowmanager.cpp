// The windows as a real desktop handles them (openbox, GNOME Shell on X11 or Wayland, or a bare X
// server, each on an Xvfb display of its own, started by under-desktop): the main window's whole
// frame, title bar included, opens in the work area the desktop leaves it, and each window offers
// only what its frame allows. What the window manager made of them is read from outside, with xprop
// and xwininfo, in the screen's own pixels.

#include "application.h"
#include "output.h"
#include "pictures.h"
#include "twips.h"
#include "windowkinds.h"

#include <QApplication>
#include <QMargins>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

QString windowId(const QWidget* window) {
    return QStringLiteral("0x%1").arg(window->winId(), 0, 16);
}

// What the window manager says the user may do with the window, empty until it says.
QStringList allowedActions(const QWidget* window) {
    const QString line =
        output(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId(window),
                                         QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    if (!line.contains(QLatin1Char('=')))
        return {};
    QStringList actions = line.section(QLatin1Char('='), 1).split(QLatin1Char(','));
    for (QString& action : actions)
        action = action.trimmed().remove(QStringLiteral("_NET_WM_ACTION_"));
    return actions;
}

// The frame the window manager put around the window, once it has said.
std::optional<QMargins> frameExtents(const QWidget* window) {
    const QString line = output(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId(window),
                                                          QStringLiteral("_NET_FRAME_EXTENTS")});
    static const QRegularExpression numbers(
        QStringLiteral(R"(=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+))"));
    const QRegularExpressionMatch match = numbers.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return QMargins(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(2).toInt(),
                    match.captured(4).toInt());
}

// A window's inside on the screen, as xwininfo reports it; the root's for no window.
QRect xGeometry(const QWidget* window) {
    const QString info = output(QStringLiteral("xwininfo"),
                                window ? QStringList{QStringLiteral("-id"), windowId(window)}
                                       : QStringList{QStringLiteral("-root")});
    const auto field = [&](const char* name) {
        static const QString number = QStringLiteral(R"(:\s*(-?\d+))");
        const QRegularExpression pattern(QRegularExpression::escape(QLatin1String(name)) + number);
        return pattern.match(info).captured(1).toInt();
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                 field("Height"));
}

// What the desktop leaves to windows, without its top bar and panels (_NET_WORKAREA, the first
// desktop's); the whole screen where the window manager names none.
QRect workArea() {
    const QString line =
        output(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")});
    static const QRegularExpression numbers(
        QStringLiteral(R"(=\s*(-?\d+),\s*(-?\d+),\s*(\d+),\s*(\d+))"));
    const QRegularExpressionMatch match = numbers.match(line);
    if (!match.hasMatch())
        return xGeometry(nullptr);
    return QRect(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                 match.captured(4).toInt());
}

// The window holding the X input focus, which the keys go to.
QString focusedWindow() {
    const qulonglong id = output(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")})
                              .trimmed()
                              .toULongLong();
    return QStringLiteral("0x%1").arg(id, 0, 16);
}

// Whether the window is minimised (iconic), as the window manager says.
bool minimised(const QWidget* window) {
    return output(QStringLiteral("xprop"),
                  {QStringLiteral("-id"), windowId(window), QStringLiteral("WM_STATE")})
        .contains(QLatin1String("Iconic"));
}

void xdotool(const QString& command, const QWidget* window, const QStringList& more = {}) {
    output(QStringLiteral("xdotool"), QStringList{command, windowId(window)} + more);
}

bool hasWindowManager() {
    return qgetenv("VORRAKS_DESKTOP") != "none";
}

// Shows the main window, placed where the game puts it once the window manager has framed it:
// empty once it is shown, framed and settled, else which of those it did not do.
QString shownAndPlaced(MainWindow& window) {
    window.show();
    // A desktop busy with another test's windows may take a while to show a window.
    if (!QTest::qWaitForWindowExposed(&window, 10000))
        return QStringLiteral("the main window was not shown within 10 s");
    if (!hasWindowManager())
        return QString();
    if (!QTest::qWaitFor([&] { return frameExtents(&window).has_value(); }, 10000))
        return QStringLiteral("the main window was not framed within 10 s");
    // Settled: the game's last move has come back from the window manager.
    QRect last;
    const bool settled = QTest::qWaitFor(
        [&] {
            const QRect now = xGeometry(&window);
            const bool same = now == last;
            last = now;
            QTest::qWait(100);
            return same;
        },
        10000);
    return settled ? QString() : QStringLiteral("the main window still moved after 10 s");
}

QString describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void mainFrameOnScreen();
    void actions_data();
    void actions();
    void dialogOverGame_data();
    void dialogOverGame();
    void dialogNeverOutOfSight_data();
    void dialogNeverOutOfSight();
    void activeWhenShown_data();
    void activeWhenShown();
    void keysAfterDialog_data();
    void keysAfterDialog();
    void playerMovesMainWindow();
    void knownToDesktop();

private:
    static void dialogRows();
};

void TestWindowManager::initTestCase() {
    // On GNOME's Wayland session too, the game asks for no platform and gets X11 (XWayland).
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QString check =
        output(QStringLiteral("xprop"),
               {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    QCOMPARE(check.contains(QLatin1String("window id")), hasWindowManager());
}

void TestWindowManager::dialogRows() {
    QTest::addColumn<Kind>("kind");
    QTest::newRow("eaten") << Kind::Eaten;
    QTest::newRow("game over") << Kind::GameOver;
    QTest::newRow("help") << Kind::Help;
    QTest::newRow("about") << Kind::About;
}

void TestWindowManager::dialogOverGame_data() {
    dialogRows();
}

// Each dialog opens over the game: where the game puts it against the main window's client area,
// wherever the window manager put that, or where the desktop's own rule for dialogs puts it.
void TestWindowManager::dialogOverGame() {
    QFETCH(Kind, kind);
    MainWindow main;
    const QString shown = shownAndPlaced(main);
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
    const auto dialog = makeWindow(kind, &main);
    const QPoint client = main.centralWidget()->mapToGlobal(QPoint());
    const QPoint asked = (dialog->geometry().topLeft() - client) * dialog->devicePixelRatio();
    const bool attached = qgetenv("VORRAKS_DESKTOP").startsWith("gnome");
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QString seen;
    const auto place = [&] {
        const QPoint mainClient =
            xGeometry(&main).topLeft() + main.centralWidget()->mapTo(&main, QPoint());
        const QPoint at = xGeometry(dialog.get()).topLeft() - mainClient;
        seen = QStringLiteral("at %1,%2, asked %3,%4")
                   .arg(at.x())
                   .arg(at.y())
                   .arg(asked.x())
                   .arg(asked.y());
        // GNOME attaches a modal dialog to its parent, centred below its title bar.
        if (attached)
            return QRect(QPoint(), main.centralWidget()->size() * main.devicePixelRatio())
                .contains(QRect(at, dialog->size() * dialog->devicePixelRatio()).center());
        return at == asked;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(place(), qPrintable(seen), 5000);
}

void TestWindowManager::dialogNeverOutOfSight_data() {
    dialogRows();
}

// Minimised (from its menu, the overview or a keyboard shortcut), a modal dialog takes the main
// window with it or stays (GNOME minimises a modal dialog only with its parent); the main window
// minimised takes the dialog along or leaves it up with the keys (KWin on X11). Both come back,
// the dialog on top and active, when the player brings the main window back; sent behind, it
// comes back on top when the main window is activated.
void TestWindowManager::dialogNeverOutOfSight() {
    if (!hasWindowManager())
        QSKIP("without a window manager nothing minimises a window");
    QFETCH(Kind, kind);
    MainWindow main;
    const QString shown = shownAndPlaced(main);
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
    const auto dialog = makeWindow(kind, &main);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), windowId(dialog.get()), 5000);

    // Whichever the player minimises, both windows go or neither does, and both come back.
    for (QWidget* window : {static_cast<QWidget*>(dialog.get()), static_cast<QWidget*>(&main)}) {
        const QString which = window == &main ? QStringLiteral("main window minimised: ")
                                              : QStringLiteral("dialog minimised: ");
        xdotool(QStringLiteral("windowminimize"), window);
        QTest::qWait(500);
        // Or, the main window minimised alone, the dialog stays up with the keys (KWin keeps a
        // modal dialog up on purpose).
        QTRY_VERIFY2_WITH_TIMEOUT(
            minimised(&main) == minimised(dialog.get()) ||
                (!minimised(dialog.get()) && focusedWindow() == windowId(dialog.get())),
            qPrintable(which + QStringLiteral("one window went alone")), 5000);
        xdotool(QStringLiteral("windowactivate"), &main);
        QTRY_VERIFY2_WITH_TIMEOUT(!minimised(&main) && !minimised(dialog.get()),
                                  qPrintable(which + QStringLiteral("not both came back")), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), windowId(dialog.get()), 5000);
    }

    xdotool(QStringLiteral("windowlower"), dialog.get());
    xdotool(QStringLiteral("windowactivate"), &main);
    QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), windowId(dialog.get()), 5000);
    // The X server moves the focus first; Qt hears of it a moment later.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isActiveWindow(), 5000);
}

void TestWindowManager::activeWhenShown_data() {
    dialogRows();
}

// The keys go to the main window as soon as it shows and again as soon as a dialog closes, so
// its access keys work at once, with a window manager or without.
void TestWindowManager::activeWhenShown() {
    QFETCH(Kind, kind);
    MainWindow main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), windowId(&main), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(main.isActiveWindow(), 5000);

    auto dialog = makeWindow(kind, &main);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), windowId(dialog.get()), 5000);
    // As its OK button does, then as the opener does.
    dialog->hide();
    dialog.reset();
    QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), windowId(&main), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(main.isActiveWindow(), 5000);
}

// What the player does to the game while a dialog is up.
enum class WhileUp { Nothing, ClickGame, MoveDialog, MinimiseDialog, RollUpDialog };
Q_DECLARE_METATYPE(WhileUp)

void TestWindowManager::keysAfterDialog_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<WhileUp>("whileUp");
    // The key the player closes the dialog with.
    QTest::addColumn<QString>("close");
    const struct {
        const char* name;
        Kind kind;
        const char* close;
    } dialogs[] = {{"help", Kind::Help, "alt+o"},
                   {"about", Kind::About, "alt+o"},
                   {"eaten", Kind::Eaten, "space"},
                   {"game over", Kind::GameOver, "space"}};
    // KWin gives the main window the X focus when it is clicked while a dialog is up; the
    // desktops move even a frameless dialog with Super (Meta) and a drag, and offer minimising
    // it, whatever the hints say.
    const struct {
        const char* name;
        WhileUp whileUp;
    } actions[] = {{"nothing", WhileUp::Nothing},
                   {"game clicked", WhileUp::ClickGame},
                   {"dialog dragged with Super", WhileUp::MoveDialog},
                   {"dialog minimised", WhileUp::MinimiseDialog},
                   {"dialog rolled up", WhileUp::RollUpDialog}};
    for (const auto& dialog : dialogs)
        for (const auto& action : actions)
            QTest::addRow("%s, %s", dialog.name, action.name)
                << dialog.kind << action.whileUp << QString::fromLatin1(dialog.close);
}

// Whatever the player did while a dialog was up, it closes with its key, and then the game's
// keys reach the game at once: Alt+G opens the Game menu, Tab moves the focus on.
void TestWindowManager::keysAfterDialog() {
    QFETCH(Kind, kind);
    QFETCH(WhileUp, whileUp);
    QFETCH(QString, close);
    if ((whileUp == WhileUp::MinimiseDialog || whileUp == WhileUp::RollUpDialog) &&
        !hasWindowManager())
        QSKIP("without a window manager nothing minimises or rolls up a window");
    MainWindow main;
    const QString shown = shownAndPlaced(main);
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
    QTRY_VERIFY_WITH_TIMEOUT(main.isActiveWindow(), 5000);
    const auto dialog = makeWindow(kind, &main);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), windowId(dialog.get()), 5000);
    const auto keys = [](const QString& keys) {
        output(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
    };
    const auto pointer = [](const QStringList& arguments) {
        output(QStringLiteral("xdotool"), arguments);
        QTest::qWait(100);
    };
    const auto at = [](const QPoint& point) {
        return QStringList{QStringLiteral("mousemove"), QString::number(point.x()),
                           QString::number(point.y())};
    };
    const QRect placed = xGeometry(dialog.get());
    const QRect dialogFrame = placed.marginsAdded(frameExtents(dialog.get()).value_or(QMargins()));
    switch (whileUp) {
    case WhileUp::Nothing:
        break;
    case WhileUp::ClickGame: {
        // Row, as a player would, or else the first place of the scene the dialog leaves free.
        const QWidget* client = main.centralWidget();
        const QPoint origin = xGeometry(&main).topLeft() + client->mapTo(&main, QPoint());
        const auto* row = main.findChild<QWidget*>(QStringLiteral("btnNaviga"));
        QVERIFY(row);
        QPoint click = origin + row->geometry().center();
        for (int y = client->height() - 5; dialogFrame.contains(click) && y > 0; y -= 10)
            for (int x = 5; dialogFrame.contains(click) && x < client->width(); x += 10)
                click = origin + QPoint(x, y);
        QVERIFY2(!dialogFrame.contains(click), "the dialog covers the whole game");
        pointer(at(click) + QStringList{QStringLiteral("click"), QStringLiteral("1")});
        break;
    }
    case WhileUp::MoveDialog: {
        const QPoint from = dialogFrame.center();
        pointer({QStringLiteral("keydown"), QStringLiteral("super")});
        pointer(at(from));
        pointer({QStringLiteral("mousedown"), QStringLiteral("1")});
        for (int step = 1; step <= 4; ++step)
            pointer(at(from + QPoint(10, 8) * step));
        pointer({QStringLiteral("mouseup"), QStringLiteral("1")});
        pointer({QStringLiteral("keyup"), QStringLiteral("super")});
        // Whether it moved is the desktop's affair; what it did is noted for the reader.
        QTest::qWait(300);
        qInfo("the dialog %s", xGeometry(dialog.get()) == placed ? "stayed" : "moved");
        break;
    }
    case WhileUp::MinimiseDialog:
        xdotool(QStringLiteral("windowminimize"), dialog.get());
        QTest::qWait(500);
        // As the task bar brings the game back.
        xdotool(QStringLiteral("windowactivate"), &main);
        QTRY_VERIFY2_WITH_TIMEOUT(!minimised(&main) && !minimised(dialog.get()),
                                  "not both came back", 5000);
        break;
    case WhileUp::RollUpDialog: {
        // As a double click on its title bar does under KWin.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("wmctrl")).isEmpty(),
                 "wmctrl is missing (scripts/install-deps installs it)");
        output(QStringLiteral("wmctrl"),
               {QStringLiteral("-i"), QStringLiteral("-r"), windowId(dialog.get()),
                QStringLiteral("-b"), QStringLiteral("add,shaded")});
        const auto rolledUp = [&] {
            return output(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId(dialog.get()),
                                                    QStringLiteral("_NET_WM_STATE")})
                .contains(QLatin1String("SHADED"));
        };
        QTest::qWait(500);
        QTRY_VERIFY2_WITH_TIMEOUT(!rolledUp(), "the dialog stayed rolled up", 5000);
        break;
    }
    }
    // Let the desktop finish with the focus.
    QTest::qWait(500);
    const QString focusWhileUp = focusedWindow() == windowId(&main) ? QStringLiteral("the game")
                                                                    : QStringLiteral("the dialog");

    keys(close);
    QTRY_VERIFY2_WITH_TIMEOUT(
        !dialog->isVisible(),
        qPrintable(QStringLiteral("the dialog did not hear %1 (the X focus on %2)")
                       .arg(close, focusWhileUp)),
        5000);
    QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), windowId(&main), 5000);
    QTRY_VERIFY2_WITH_TIMEOUT(
        main.isActiveWindow(),
        qPrintable(QStringLiteral("the game has the X focus and does not know "
                                  "it (the X focus was on %1 while the "
                                  "dialog was up)")
                       .arg(focusWhileUp)),
        5000);
    const QWidget* before = QApplication::focusWidget();
    keys(QStringLiteral("Tab"));
    QTRY_VERIFY2_WITH_TIMEOUT(QApplication::focusWidget() != before, "Tab moved no focus", 5000);
    keys(QStringLiteral("alt+g"));
    QTRY_VERIFY2_WITH_TIMEOUT(qobject_cast<QMenu*>(QApplication::activePopupWidget()),
                              "Alt+G opened no menu", 5000);
    keys(QStringLiteral("Escape"));
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), 5000);
}

// Once the game has put the main window at its place, where the player moves it, it stays.
void TestWindowManager::playerMovesMainWindow() {
    if (!hasWindowManager())
        QSKIP("without a window manager the player cannot move a window");
    MainWindow main;
    const QString shown = shownAndPlaced(main);
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
    const QRect placed = xGeometry(&main);
    const QPoint to = placed.topLeft() + QPoint(60, 40);
    xdotool(QStringLiteral("windowmove"), &main,
            {QString::number(to.x()), QString::number(to.y())});
    QTRY_VERIFY_WITH_TIMEOUT(xGeometry(&main).topLeft() != placed.topLeft(), 5000);
    // Wherever the window manager took it (each reads the corner asked for its own way), it
    // stays there.
    QTest::qWait(300);
    const QPoint moved = xGeometry(&main).topLeft();
    QTest::qWait(1000);
    QCOMPARE(xGeometry(&main).topLeft(), moved);
    QVERIFY2(moved != placed.topLeft(), "the main window was put back");
}

void TestWindowManager::mainFrameOnScreen() {
    const int ratio = qEnvironmentVariableIntValue("VORRAKS_EXPECTED_RATIO");
    QVERIFY2(ratio >= 1, "VORRAKS_EXPECTED_RATIO names the ratio the test expects");
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.devicePixelRatio(), qreal(ratio));

    const QPoint asked = ui::pxPoint(ui::mainClientOnScreen) * ratio;
    // Where the frame stands and whether that is where it belongs; the window manager frames the
    // window and the game then moves it, so this settles a little after the window shows.
    QString wrong = QStringLiteral("not checked");
    const auto check = [&] {
        const std::optional<QMargins> extents = frameExtents(&window);
        if (!extents || extents->top() <= 0)
            return QStringLiteral("the window manager gave the window no title bar");
        const QRect inside = xGeometry(&window);
        const QRect frame = inside.marginsAdded(*extents);
        const QPoint client =
            inside.topLeft() + window.centralWidget()->mapTo(&window, QPoint()) * ratio;
        // Read each time: a desktop's panels may claim their room after the window shows.
        const QRect area = workArea();
        const QString where = QStringLiteral("frame %1, client area at %2,%3, work area %4")
                                  .arg(describe(frame))
                                  .arg(client.x())
                                  .arg(client.y())
                                  .arg(describe(area));
        if (area.contains(frame.translated(asked - client)))
            return client == asked ? QString() : where + QStringLiteral(": not where asked");
        if (frame.width() <= area.width() && frame.height() <= area.height())
            return area.contains(frame) ? QString()
                                        : where + QStringLiteral(": not wholly in the work area");
        // Too tall or too wide: the title bar's top-left corner stays in the work area.
        return area.contains(frame.topLeft())
                   ? QString()
                   : where + QStringLiteral(": title bar out of the work area");
    };
    QTRY_VERIFY2_WITH_TIMEOUT((wrong = check()).isEmpty(), qPrintable(wrong), 10000);
}

// The Motif hints' function bits, as Qt and the game write them.
enum Function : uint { Resize = 0x2, Move = 0x4, Minimise = 0x8, Maximise = 0x10, Close = 0x20 };

void TestWindowManager::actions_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<uint>("functions");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QStringList>("withheld");
    // openbox offers minimising whatever the hints say (it lets no hint remove a button), so
    // the hints themselves are checked for that; Qt always names resizing, which the fixed size
    // takes away again.
    const QStringList maximise{QStringLiteral("MAXIMIZE_HORZ"), QStringLiteral("MAXIMIZE_VERT")};
    QTest::newRow("main window") << Kind::Main << uint(Move | Resize | Minimise | Close)
                                 << QStringList{"MOVE", "MINIMIZE", "CLOSE"}
                                 << maximise + QStringList{"RESIZE"};
    QTest::newRow("help") << Kind::Help << uint(Move | Resize | Close)
                          << QStringList{"MOVE", "CLOSE"} << maximise + QStringList{"RESIZE"};
    QTest::newRow("about") << Kind::About << uint(Move | Resize | Close)
                           << QStringList{"MOVE", "CLOSE"} << maximise + QStringList{"RESIZE"};
    QTest::newRow("eaten") << Kind::Eaten << 0u << QStringList{}
                           << maximise + QStringList{"MOVE", "RESIZE", "SHADE"};
    QTest::newRow("game over") << Kind::GameOver << 0u << QStringList{}
                               << maximise + QStringList{"MOVE", "RESIZE", "SHADE"};
}

void TestWindowManager::actions() {
    QFETCH(Kind, kind);
    QFETCH(uint, functions);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, withheld);
    MainWindow main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    auto window = kind == Kind::Main ? makeWindow(kind, nullptr) : makeWindow(kind, &main);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // flags, functions, decorations, ...; flag 1 says the functions are given.
    const QString motif =
        output(QStringLiteral("xprop"),
               {QStringLiteral("-id"), windowId(window.get()), QStringLiteral("_MOTIF_WM_HINTS")});
    const QStringList hints = motif.section(QLatin1Char('='), 1).split(QLatin1Char(','));
    QVERIFY2(hints.size() == 5, qPrintable(motif));
    bool ok = false;
    QVERIFY2(hints[0].trimmed().toUInt(&ok, 16) & 1, qPrintable(motif));
    QCOMPARE(hints[1].trimmed().toUInt(&ok, 16), functions);

    QStringList actions;
    QTRY_VERIFY_WITH_TIMEOUT(!(actions = allowedActions(window.get())).isEmpty(), 10000);
    // KWin on X11 heeds the Motif functions only of windows that name no window type, which Qt's
    // always do: it lets the frameless dialogs be moved (with Meta and a drag) all the same.
    if (qgetenv("VORRAKS_DESKTOP") == "kwin-x11")
        withheld.removeAll(QStringLiteral("MOVE"));
    const QString seen = actions.join(QLatin1Char(' '));
    for (const QString& action : offered)
        QVERIFY2(actions.contains(action), qPrintable(action + QStringLiteral(" not in ") + seen));
    for (const QString& action : withheld)
        QVERIFY2(!actions.contains(action), qPrintable(action + QStringLiteral(" in ") + seen));
    // A window manager that draws no frame may say so or say nothing.
    if (const std::optional<QMargins> frame = frameExtents(window.get()); functions == 0 && frame)
        QCOMPARE(*frame, QMargins());
}

// The desktop ties the window to the game's desktop entry, and so shows its name and icon: the
// X11 class is the entry's StartupWMClass, and GNOME Shell finds the entry from it.
void TestWindowManager::knownToDesktop() {
    MainWindow main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const QString wmClass = output(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId(&main),
                                                             QStringLiteral("WM_CLASS")});
    // The instance is the program's file name; the class is the game's.
    QVERIFY2(wmClass.trimmed().endsWith(QLatin1String(", \"vorraks\"")), qPrintable(wmClass));
    // The icon at every size it is drawn at, so no task bar or switcher enlarges a small one.
    const QString icon = output(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId(&main),
                                                          QStringLiteral("_NET_WM_ICON")});
    QStringList sizes;
    const QRegularExpression iconSize(QStringLiteral(R"(Icon \((\d+) x (\d+)\))"));
    for (const auto& match : iconSize.globalMatch(icon))
        sizes << match.captured(1) + QLatin1Char('x') + match.captured(2);
    QStringList want;
    for (const int size : pictures::windowIconSizes)
        want << QStringLiteral("%1x%1").arg(size);
    sizes.sort();
    want.sort();
    QCOMPARE(sizes, want);
    if (!qgetenv("VORRAKS_DESKTOP").startsWith("gnome"))
        return;
    const QString entry = QString::fromLatin1(qgetenv("VORRAKS_DESKTOP_FILE")).section('/', -1);
    QVERIFY2(!entry.isEmpty(), "VORRAKS_DESKTOP_FILE names the game's desktop entry");
    const QString script =
        QStringLiteral(
            "global.get_window_actors().map(a => a.meta_window).filter(w => w.get_title() == '%1')"
            ".map(w => imports.gi.Shell.WindowTracker.get_default().get_window_app(w).get_id())"
            ".join(' ')")
            .arg(main.windowTitle());
    QString app;
    QTRY_VERIFY2_WITH_TIMEOUT(
        (app = output(QStringLiteral("gdbus"),
                      {QStringLiteral("call"), QStringLiteral("--session"),
                       QStringLiteral("--dest"), QStringLiteral("org.gnome.Shell"),
                       QStringLiteral("--object-path"), QStringLiteral("/org/gnome/Shell"),
                       QStringLiteral("--method"), QStringLiteral("org.gnome.Shell.Eval"), script}))
            .contains(entry),
        qPrintable(app + QStringLiteral(" is not ") + entry), 5000);
}

int main(int argc, char* argv[]) {
    ui::prepareApplication(argc, argv);
    QApplication app(argc, argv);
    ui::setUpApplication(app);
    TestWindowManager test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_windowmanager.moc"
