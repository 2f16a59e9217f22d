// The windows as a real window manager (openbox, on an Xvfb display of its own) handles them:
// the main window's whole frame, title bar included, opens on the screen, and each window
// offers only what its frame allows. What the window manager made of them is read from outside,
// with xprop and xwininfo, in the screen's own pixels.

#include "application.h"
#include "twips.h"
#include "windowkinds.h"

#include <QApplication>
#include <QMargins>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

QString output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000))
        return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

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
};

void TestWindowManager::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QString check =
        output(QStringLiteral("xprop"),
               {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    QVERIFY2(check.contains(QLatin1String("window id")), "no window manager is running");
}

void TestWindowManager::mainFrameOnScreen() {
    const int ratio = qEnvironmentVariableIntValue("VORRAKS_EXPECTED_RATIO");
    QVERIFY2(ratio >= 1, "VORRAKS_EXPECTED_RATIO names the ratio the test expects");
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.devicePixelRatio(), qreal(ratio));

    const QRect screen = xGeometry(nullptr);
    const QPoint asked = ui::pxPoint(ui::mainClientOnScreen) * ratio;
    // Where the frame stands and whether that is where it belongs; the window manager frames the
    // window and the game then moves it, so this settles a little after the window shows.
    QString wrong = QStringLiteral("not checked");
    const auto check = [&] {
        const std::optional<QMargins> extents = frameExtents(&window);
        if (!extents || extents->top() <= 0)
            return QStringLiteral("openbox gave the window no title bar");
        const QRect inside = xGeometry(&window);
        const QRect frame = inside.marginsAdded(*extents);
        const QPoint client =
            inside.topLeft() + window.centralWidget()->mapTo(&window, QPoint()) * ratio;
        const QString where = QStringLiteral("frame %1, client area at %2,%3, screen %4")
                                  .arg(describe(frame))
                                  .arg(client.x())
                                  .arg(client.y())
                                  .arg(describe(screen));
        if (screen.contains(frame.translated(asked - client)))
            return client == asked ? QString() : where + QStringLiteral(": not where asked");
        if (frame.width() <= screen.width() && frame.height() <= screen.height())
            return screen.contains(frame) ? QString()
                                          : where + QStringLiteral(": not wholly on screen");
        // Too tall or too wide: the title bar's top-left corner stays on the screen.
        return screen.contains(frame.topLeft()) ? QString()
                                                : where + QStringLiteral(": title bar off screen");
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
    const QString seen = actions.join(QLatin1Char(' '));
    for (const QString& action : offered)
        QVERIFY2(actions.contains(action), qPrintable(action + QStringLiteral(" not in ") + seen));
    for (const QString& action : withheld)
        QVERIFY2(!actions.contains(action), qPrintable(action + QStringLiteral(" in ") + seen));
    if (functions == 0) {
        const std::optional<QMargins> frame = frameExtents(window.get());
        QVERIFY(frame);
        QCOMPARE(*frame, QMargins());
    }
}

int main(int argc, char* argv[]) {
    ui::prepareApplication(argc, argv);
    QApplication app(argc, argv);
    ui::setUpApplication(app);
    TestWindowManager test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_windowmanager.moc"
