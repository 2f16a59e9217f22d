// The real program on an X display with a window manager (openbox, through under-desktop),
// started as a launcher starts it, with every setting that makes the scale: whatever they ask,
// the whole window, title bar included, opens on the screen at a whole scale, the largest that
// fits where more was asked, in little memory; the launcher's ids reach the program that shows it,
// which has the focus. VORRAKS_SCREEN names the screen size: "small" (1024 x 768) or "large" (1920
// x 1080).

#include "output.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

int field(const QString& text, const QString& pattern) {
    return QRegularExpression(pattern).match(text).captured(1).toInt();
}

void setRootResources(const QString& resources) {
    if (resources.isEmpty())
        QProcess::execute(QStringLiteral("xprop"),
                          {QStringLiteral("-root"), QStringLiteral("-remove"),
                           QStringLiteral("RESOURCE_MANAGER")});
    else
        QProcess::execute(QStringLiteral("xprop"),
                          {QStringLiteral("-root"), QStringLiteral("-f"),
                           QStringLiteral("RESOURCE_MANAGER"), QStringLiteral("8s"),
                           QStringLiteral("-set"), QStringLiteral("RESOURCE_MANAGER"),
                           resources + QLatin1Char('\n')});
}

} // namespace

// The game started with these settings on a display, killed when this ends.
class Game {
public:
    Game(const QString& display, const QStringList& environment) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                 "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("DISPLAY"), display);
        for (const QString& setting : environment)
            env.insert(setting.section(QLatin1Char('='), 0, 0),
                       setting.section(QLatin1Char('='), 1));
        program_.setProcessEnvironment(env);
        program_.setStandardErrorFile(QProcess::nullDevice());
        program_.start(QStringLiteral(VORRAKS_PROGRAM), QStringList());
    }
    ~Game() {
        program_.kill();
        program_.waitForFinished();
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The main window, once it shows; empty if it does not within 15 s.
    QString window() {
        QDeadlineTimer deadline(15000);
        while (window_.isEmpty() && !deadline.hasExpired()) {
            window_ =
                output(QStringLiteral("xdotool"),
                       {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--pid"),
                        QString::number(program_.processId()), QStringLiteral("--onlyvisible"),
                        QStringLiteral("--name"), QStringLiteral("^Vorraks$")})
                    .section(QLatin1Char('\n'), 0, 0);
            if (window_.isEmpty())
                QTest::qWait(50);
        }
        return window_;
    }

    // The window's inside, in its own screen's pixels.
    QRect inside() const {
        const QString info = output(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window_});
        return QRect(field(info, QStringLiteral(R"(Absolute upper-left X:\s*(-?\d+))")),
                     field(info, QStringLiteral(R"(Absolute upper-left Y:\s*(-?\d+))")),
                     field(info, QStringLiteral(R"(Width:\s*(\d+))")),
                     field(info, QStringLiteral(R"(Height:\s*(\d+))")));
    }

    // The X screen the window is on.
    int screen() const {
        return field(
            output(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), window_}),
            QStringLiteral(R"(screen: (\d+))"));
    }

    // What the window shows, once it is active and has painted (a window of the test's own
    // display's first screen).
    QImage shot() const {
        QDeadlineTimer deadline(5000);
        while (activeWindow() != window_.toULongLong() && !deadline.hasExpired())
            QTest::qWait(50);
        QTest::qWait(300);
        return QGuiApplication::primaryScreen()
            ->grabWindow(window_.toULongLong())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

private:
    static qulonglong activeWindow() {
        return output(QStringLiteral("xprop"),
                      {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")})
            .section(QLatin1Char('#'), 1)
            .trimmed()
            .toULongLong(nullptr, 16);
    }

    QProcess program_;
    QString window_;
};

// The rows of pixels of a shot of the main window at `scale` that hold no scenery, which moves:
// the menu bar and the strip above the scene (message line and counter), and the one below it
// (Row and End). The client area is 367 pixels high at scale 1, its scene from 37 to 304.
QImage stillRows(const QImage& shot, int scale) {
    const int bar = shot.height() - 367 * scale;
    const int top = bar + 37 * scale;
    const int bottom = bar + 305 * scale;
    QImage still(shot.width(), top + shot.height() - bottom, QImage::Format_RGB32);
    for (int y = 0; y < still.height(); ++y) {
        const int from = y < top ? y : bottom + y - top;
        std::memcpy(still.scanLine(y), shot.constScanLine(from), size_t(shot.bytesPerLine()));
    }
    return still;
}

// Where `shot` differs from `one` enlarged `scale` times, in `one`'s pixels, within `area`;
// empty where it does not.
QString enlargedDiffers(const QImage& one, const QImage& shot, int scale, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            for (int d = 0; d < scale * scale; ++d) {
                if (shot.pixel(scale * x + d % scale, scale * y + d / scale) != one.pixel(x, y))
                    return QStringLiteral("pixel %1,%2").arg(x).arg(y);
            }
        }
    }
    return QString();
}

class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    void opens_data();
    void opens();
    void textOnTheScale_data();
    void textOnTheScale();
    void screens_data();
    void screens();

private:
    // The window at each whole scale with no DPI set (QT_SCALE_FACTOR alone), taken once.
    QImage reference(int scale);
    QHash<int, QImage> references_;
};

void TestDesktop::opens_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("resources"); // the root window's X resources, as xrdb sets them
    QTest::addColumn<int>("small");         // the scale on 1024 x 768
    QTest::addColumn<int>("large");         // and on 1920 x 1080
    const QString none;
    QTest::newRow("nothing asked") << QStringList{} << none << 1 << 1;
    QTest::newRow("2") << QStringList{"QT_SCALE_FACTOR=2"} << none << 1 << 2;
    QTest::newRow("1.5") << QStringList{"QT_SCALE_FACTOR=1.5"} << none << 1 << 2;
    QTest::newRow("100") << QStringList{"QT_SCALE_FACTOR=100"} << none << 1 << 2;
    QTest::newRow("1e10") << QStringList{"QT_SCALE_FACTOR=1e10"} << none << 1 << 2;
    QTest::newRow(";100") << QStringList{"QT_SCREEN_SCALE_FACTORS=;100"} << none << 1 << 2;
    QTest::newRow(";10") << QStringList{"QT_SCREEN_SCALE_FACTORS=;10"} << none << 1 << 2;
    QTest::newRow("abc;3") << QStringList{"QT_SCREEN_SCALE_FACTORS=abc;3"} << none << 1 << 2;
    QTest::newRow("=2 and 2") << QStringList{"QT_SCREEN_SCALE_FACTORS==2", "QT_SCALE_FACTOR=2"}
                              << none << 1 << 2;
    QTest::newRow("the screen's name")
        << QStringList{"QT_SCREEN_SCALE_FACTORS=screen=3"} << none << 1 << 2;
    QTest::newRow("font DPI 960") << QStringList{"QT_FONT_DPI=960"} << none << 1 << 2;
    QTest::newRow("font DPI 4800") << QStringList{"QT_FONT_DPI=4800"} << none << 1 << 2;
    QTest::newRow("font DPI 9600") << QStringList{"QT_FONT_DPI=9600"} << none << 1 << 2;
    QTest::newRow("font DPI 2147483647") << QStringList{"QT_FONT_DPI=2147483647"} << none << 1 << 2;
    QTest::newRow("Xft.dpi 192") << QStringList{} << "Xft.dpi:\t192" << 1 << 2;
    QTest::newRow("Xft.dpi 288") << QStringList{} << "Xft.dpi:\t288" << 1 << 2;
    QTest::newRow("Xft.dpi 288 and 1.5")
        << QStringList{"QT_SCALE_FACTOR=1.5"} << "Xft.dpi:\t288" << 1 << 2;
    // A DPI above 96 is a whole step more, GNOME's Large Text (120) too; below, scale 1.
    for (const char* dpi : {"120", "144", "168"})
        QTest::addRow("Xft.dpi %s", dpi)
            << QStringList{} << QStringLiteral("Xft.dpi:\t%1").arg(dpi) << 1 << 2;
    QTest::newRow("Xft.dpi 48") << QStringList{} << "Xft.dpi:\t48" << 1 << 1;
    QTest::newRow("font DPI 120") << QStringList{"QT_FONT_DPI=120"} << none << 1 << 2;
    QTest::newRow("font DPI 48") << QStringList{"QT_FONT_DPI=48"} << none << 1 << 1;
    QTest::newRow("scaling off, Xft.dpi 192")
        << QStringList{"QT_ENABLE_HIGHDPI_SCALING=0"} << "Xft.dpi:\t192" << 1 << 1;
}

void TestDesktop::opens() {
    QFETCH(QStringList, environment);
    QFETCH(QString, resources);
    QFETCH(int, small);
    QFETCH(int, large);
    const bool isSmall = qgetenv("VORRAKS_SCREEN") == "small";
    const int scale = isSmall ? small : large;

    setRootResources(resources);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                             "QT_FONT_DPI", "XDG_ACTIVATION_TOKEN"})
        env.remove(QLatin1String(name));
    const QString id = QStringLiteral("vorraks-test-%1_TIME0").arg(QTest::currentDataTag());
    env.insert(QStringLiteral("DESKTOP_STARTUP_ID"), id);
    env.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QStringLiteral("vorraks-token"));
    for (const QString& setting : environment)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    QProcess program;
    program.setProcessEnvironment(env);
    QTemporaryDir errorsDir;
    const QString errorsFile = errorsDir.filePath(QStringLiteral("stderr"));
    program.setStandardErrorFile(errorsFile);
    // A style Qt warns of while its application is made: held back, then said once, by the
    // start that shows the window.
    program.start(QStringLiteral(VORRAKS_PROGRAM),
                  {QStringLiteral("-style"), QStringLiteral("vorraks-none")});
    QVERIFY(program.waitForStarted());
    const auto stop = qScopeGuard([&] {
        program.kill();
        program.waitForFinished();
        setRootResources(QString());
    });
    const QString pid = QString::number(program.processId());

    // The main window, once the window manager has framed it and the game has placed it.
    const auto findWindow = [&] {
        return output(QStringLiteral("xdotool"),
                      {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--pid"),
                       pid, QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                       QStringLiteral("^Vorraks$")})
            .section(QLatin1Char('\n'), 0, 0);
    };
    QElapsedTimer waited;
    waited.start();
    QString window;
    while ((window = findWindow()).isEmpty() && program.state() == QProcess::Running &&
           waited.elapsed() < 15000)
        QTest::qWait(100);
    if (window.isEmpty()) {
        QFile said(errorsFile);
        (void)said.open(QIODevice::ReadOnly);
        QFAIL(qPrintable(
            QStringLiteral(
                "no window after %1 ms; the program %2; its windows: [%3]; it said: [%4]")
                .arg(waited.elapsed())
                .arg(program.state() == QProcess::Running
                         ? QStringLiteral("runs")
                         : QStringLiteral("ended with %1").arg(program.exitCode()))
                .arg(output(QStringLiteral("xdotool"),
                            {QStringLiteral("search"), QStringLiteral("--pid"), pid})
                         .simplified())
                .arg(QString::fromLocal8Bit(said.readAll()).simplified())));
    }
    QString frame;
    QTRY_VERIFY_WITH_TIMEOUT(
        (frame = output(QStringLiteral("xprop"),
                        {QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS")}))
            .contains(QLatin1Char(',')),
        10000);
    QTest::qWait(300);
    const QString info = output(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    const QRect inside(field(info, QStringLiteral(R"(Absolute upper-left X:\s*(-?\d+))")),
                       field(info, QStringLiteral(R"(Absolute upper-left Y:\s*(-?\d+))")),
                       field(info, QStringLiteral(R"(Width:\s*(\d+))")),
                       field(info, QStringLiteral(R"(Height:\s*(\d+))")));
    const QList<QString> sides =
        frame.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QCOMPARE(sides.size(), 4);
    const QRect whole = inside.adjusted(-sides[0].trimmed().toInt(), -sides[2].trimmed().toInt(),
                                        sides[1].trimmed().toInt(), sides[3].trimmed().toInt());
    const QRect screen = isSmall ? QRect(0, 0, 1024, 768) : QRect(0, 0, 1920, 1080);
    const QString where = QStringLiteral("window %1,%2 %3x%4 with its frame")
                              .arg(whole.x())
                              .arg(whole.y())
                              .arg(whole.width())
                              .arg(whole.height());
    QCOMPARE(inside.width(), 443 * scale);
    QVERIFY2(screen.contains(whole), qPrintable(where));

    // Resident memory in kB.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    QVERIFY(status.open(QIODevice::ReadOnly));
    const int resident =
        field(QString::fromLatin1(status.readAll()), QStringLiteral(R"(VmRSS:\s*(\d+))"));
    QVERIFY2(resident > 0 && resident < 100 * 1024, qPrintable(QString::number(resident)));

    // The launcher's ids reached the program that shows the window (its environment as it was
    // started, by the launcher or by itself again), and the window has the focus.
    QTRY_VERIFY_WITH_TIMEOUT(output(QStringLiteral("xprop"),
                                    {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")})
                                     .section(QLatin1Char('#'), 1)
                                     .trimmed()
                                     .toULongLong(nullptr, 16) == window.toULongLong(),
                             5000);
    QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
    QVERIFY(environ.open(QIODevice::ReadOnly));
    const QList<QByteArray> started = environ.readAll().split('\0');
    QVERIFY(started.contains("XDG_ACTIVATION_TOKEN=vorraks-token"));
    QVERIFY(started.contains("DESKTOP_STARTUP_ID=" + id.toUtf8()));

    QFile errorsRead(errorsFile);
    QVERIFY(errorsRead.open(QIODevice::ReadOnly));
    const QString errors = QString::fromLocal8Bit(errorsRead.readAll());
    QVERIFY2(errors.count(QStringLiteral("vorraks-none")) == 1, qPrintable(errors));
}

QImage TestDesktop::reference(int scale) {
    if (!references_.contains(scale)) {
        setRootResources(QString());
        Game game(qEnvironmentVariable("DISPLAY"),
                  {QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale)});
        if (game.window().isEmpty())
            return QImage();
        references_.insert(scale, game.shot());
    }
    return references_.value(scale);
}

void TestDesktop::textOnTheScale_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("resources");
    QTest::addColumn<int>("small");
    QTest::addColumn<int>("large");
    const QString none;
    for (const char* dpi : {"120", "144", "168", "192", "48"}) {
        const int large = QByteArray(dpi) == "48" ? 1 : 2;
        QTest::addRow("Xft.dpi %s", dpi)
            << QStringList{} << QStringLiteral("Xft.dpi:\t%1").arg(dpi) << 1 << large;
        QTest::addRow("font DPI %s", dpi)
            << QStringList{QStringLiteral("QT_FONT_DPI=%1").arg(dpi)} << none << 1 << large;
    }
    QTest::newRow("scaling off, Xft.dpi 192")
        << QStringList{"QT_ENABLE_HIGHDPI_SCALING=0"} << "Xft.dpi:\t192" << 1 << 1;
    QTest::newRow("scaling off and 2, Xft.dpi 192")
        << QStringList{"QT_ENABLE_HIGHDPI_SCALING=0", "QT_SCALE_FACTOR=2"} << "Xft.dpi:\t192" << 1
        << 2;
    QTest::newRow("2 and Xft.dpi 144")
        << QStringList{"QT_SCALE_FACTOR=2"} << "Xft.dpi:\t144" << 1 << 2;
}

// Whatever DPI the desktop sets, the window is the one its whole scale gives at 96 DPI, text
// included, pixel for pixel; and that window is scale 1's enlarged: its size, and its menu bar
// beside the menu's caption.
void TestDesktop::textOnTheScale() {
    QFETCH(QStringList, environment);
    QFETCH(QString, resources);
    QFETCH(int, small);
    QFETCH(int, large);
    const int scale = qgetenv("VORRAKS_SCREEN") == "small" ? small : large;

    const QImage one = reference(1);
    const QImage expected = reference(scale);
    QVERIFY2(!one.isNull() && !expected.isNull(), "no window at scale 1 or its own scale");
    QCOMPARE(expected.size(), one.size() * scale);
    const int bar = one.height() - 367;
    const QString differs = enlargedDiffers(one, expected, scale, QRect(221, 0, 222, bar));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));

    setRootResources(resources);
    const auto clear = qScopeGuard([] { setRootResources(QString()); });
    Game game(qEnvironmentVariable("DISPLAY"), environment);
    QVERIFY2(!game.window().isEmpty(), "no window");
    const QImage shot = game.shot();
    QCOMPARE(shot.size(), expected.size());
    QVERIFY(stillRows(shot, scale) == stillRows(expected, scale));
}

void TestDesktop::screens_data() {
    QTest::addColumn<int>("screen"); // the one DISPLAY names: 0 is 1920 x 1080, 1 is 800 x 600
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("dpiOn"); // the screen whose Xft.dpi is 144; -1 for none
    QTest::addColumn<int>("scale");
    QTest::newRow("large, nothing asked") << 0 << QStringList{} << -1 << 1;
    QTest::newRow("small, nothing asked") << 1 << QStringList{} << -1 << 1;
    QTest::newRow("large, 2") << 0 << QStringList{"QT_SCALE_FACTOR=2"} << -1 << 2;
    QTest::newRow("small, 2") << 1 << QStringList{"QT_SCALE_FACTOR=2"} << -1 << 1;
    QTest::newRow("large, 3") << 0 << QStringList{"QT_SCALE_FACTOR=3"} << -1 << 2;
    QTest::newRow("small, 3") << 1 << QStringList{"QT_SCALE_FACTOR=3"} << -1 << 1;
    QTest::newRow("large, 2;1") << 0 << QStringList{"QT_SCREEN_SCALE_FACTORS=2;1"} << -1 << 2;
    QTest::newRow("small, 1;2") << 1 << QStringList{"QT_SCREEN_SCALE_FACTORS=1;2"} << -1 << 1;
    QTest::newRow("large, its Xft.dpi 144") << 0 << QStringList{} << 0 << 2;
    QTest::newRow("large, the other's Xft.dpi 144") << 0 << QStringList{} << 1 << 1;
    QTest::newRow("small, its Xft.dpi 144") << 1 << QStringList{} << 1 << 1;
    QTest::newRow("small, the other's Xft.dpi 144") << 1 << QStringList{} << 0 << 1;
}

// On a display of two X screens, the window opens on the screen DISPLAY names, at the largest
// whole scale asked for that fits that screen, text included, whatever the other holds.
void TestDesktop::screens() {
    QFETCH(int, screen);
    QFETCH(QStringList, environment);
    QFETCH(int, dpiOn);
    QFETCH(int, scale);
    const QString display = qEnvironmentVariable("DISPLAY").section(QLatin1Char('.'), 0, 0);
    const QRect sizes[] = {QRect(0, 0, 1920, 1080), QRect(0, 0, 800, 600)};

    const auto resources = [&](int on, const QString& text) {
        QProcess::execute(QStringLiteral("xprop"),
                          {QStringLiteral("-display"), QStringLiteral("%1.%2").arg(display).arg(on),
                           QStringLiteral("-root"), QStringLiteral("-f"),
                           QStringLiteral("RESOURCE_MANAGER"), QStringLiteral("8s"),
                           QStringLiteral("-set"), QStringLiteral("RESOURCE_MANAGER"), text});
    };
    if (dpiOn >= 0)
        resources(dpiOn, QStringLiteral("Xft.dpi:\t144\n"));
    const auto clear = qScopeGuard([&] {
        for (int on : {0, 1})
            resources(on, QStringLiteral("\n"));
    });

    Game game(QStringLiteral("%1.%2").arg(display).arg(screen), environment);
    QVERIFY2(!game.window().isEmpty(), "no window");
    QTest::qWait(300);
    QCOMPARE(game.screen(), screen);
    const QRect inside = game.inside();
    QCOMPARE(inside.width(), 443 * scale);
    // The menu bar too at the scale: its height at scale 1 is the same on both screens.
    QCOMPARE(inside.height() % scale, 0);
    QVERIFY2(sizes[screen].contains(inside), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                            .arg(inside.x())
                                                            .arg(inside.y())
                                                            .arg(inside.width())
                                                            .arg(inside.height())));
}

int main(int argc, char* argv[]) {
    // The test's own connection, for its shots of the game's windows, in the screen's pixels.
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    QGuiApplication app(argc, argv);
    // Qt has read them: the games the test starts have the environment as it was.
    qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
    TestDesktop test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_desktop.moc"
