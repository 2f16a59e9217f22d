// The real program on an X display with a window manager (openbox, through under-desktop),
// started as a launcher starts it, with every setting that makes the scale: whatever they ask,
// the whole window, title bar included, opens on the screen at a whole scale, the largest that
// fits where more was asked, in little memory; the launcher's ids reach the program that shows it,
// which has the focus. VORRAKS_SCREEN names the screen size: "small" (1024 x 768) or "large" (1920
// x 1080).

#include "output.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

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

class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    void opens_data();
    void opens();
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

QTEST_GUILESS_MAIN(TestDesktop)
#include "test_desktop.moc"
