// The second start for a scale that fits: where the program can start itself again it does, once,
// at the largest whole scale the screen holds, also under the loader; where it has no way on this
// system, it goes on at the scale it has, its environment as it was, and says why in one line;
// where the start again fails or would not be the player's (execv failing, a tool such as valgrind
// under it), it says why in one line and ends with status 1. The count of starts is the game's
// own: a player's value is ignored, and a display that keeps changing gets two starts more, no
// more. Each case runs this program again as a child on an offscreen 1920 x 1200 screen at scale
// 6, for a window of 400 x 300 that fits it 4 times.

#include "startup.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>

namespace {

constexpr char childVariable[] = "VORRAKS_TEST_RESTART_CHILD";
constexpr char programVariable[] = "VORRAKS_TEST_RESTART_AS";
// A file each start of the child adds a line to; where set, the window grows by 100 x 100 at each
// start, as on a display that changes under the game, so that no start finds its scale right.
constexpr char startsVariable[] = "VORRAKS_TEST_RESTART_STARTS";

// The child: starts as the game does, and says the scale it has and its environment after.
int runChild(int argc, char* argv[]) {
    int earlier = 0;
    if (qEnvironmentVariableIsSet(startsVariable)) {
        QFile starts(qEnvironmentVariable(startsVariable));
        if (!starts.open(QIODevice::ReadWrite | QIODevice::Append))
            return 3;
        starts.seek(0);
        earlier = int(starts.readAll().count('\n'));
        starts.write("start\n");
    }
    desktop::Startup startup(argc, argv, "vorraks");
    if (qEnvironmentVariableIsSet(programVariable))
        startup.setRestartProgram(qgetenv(programVariable));
    if (qEnvironmentVariableIsSet("VORRAKS_TEST_RESTART_WARN"))
        qWarning("a word while starting");
    QGuiApplication app(argc, argv);
    // At rest longer than start-up may wait, never finishing: still the program's own end.
    if (qEnvironmentVariableIsSet("VORRAKS_TEST_RESTART_REST")) {
        QTimer::singleShot((desktop::Startup::waitSeconds + 1) * 1000, &app,
                           &QCoreApplication::quit);
        return app.exec();
    }
    startup.finish([earlier] { return QSize(400, 300) + QSize(100, 100) * earlier; });
    const auto variable = [](const char* name) {
        return qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray("(unset)");
    };
    std::printf("%g %s %s %s\n", app.primaryScreen()->devicePixelRatio(),
                variable("QT_SCALE_FACTOR").constData(),
                variable("QT_SCREEN_SCALE_FACTORS").constData(),
                variable("VORRAKS_SCALE_RESTARTS").constData());
    return 0;
}

} // namespace

class TestRestart : public QObject {
    Q_OBJECT
private slots:
    void restart_data();
    void restart();
    void atMostTwoStartsMore();
    void restAfterStart();
};

void TestRestart::restart_data() {
    QTest::addColumn<bool>("linuxOnly");
    QTest::addColumn<QStringList>("launcher"); // what runs the child, if anything
    QTest::addColumn<QStringList>("settings"); // the player's environment, beyond the scale
    QTest::addColumn<QByteArray>("program");   // null: the program's own choice
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("shown");
    QTest::addColumn<QByteArrayList>("said"); // in the one line; none: not a word
    const QByteArray restarted("4 (unset) 4 (unset)");
    QTest::newRow("started again") << true << QStringList() << QStringList() << QByteArray() << 0
                                   << restarted << QByteArrayList();
    // The count is the game's own, whatever the player sets: each of these starts again.
    for (const char* count : {"2", "99", "-5", "1:1", "2:"})
        QTest::addRow("the player's count %s", count)
            << true << QStringList()
            << QStringList{QStringLiteral("VORRAKS_SCALE_RESTARTS=") + count} << QByteArray() << 0
            << restarted << QByteArrayList();
    // The loader the player ran the game with is started again the same way.
    QTest::newRow("under the loader")
        << true << QStringList{QStringLiteral("/lib64/ld-linux-x86-64.so.2")} << QStringList()
        << QByteArray() << 0 << restarted << QByteArrayList();
    QTest::newRow("under valgrind")
        << true << QStringList{QStringLiteral("valgrind"), QStringLiteral("-q")} << QStringList()
        << QByteArray() << 1 << QByteArray()
        << QByteArrayList{
               "vorraks: the window does not fit the screen at scale 6",
               "could not start again at 4", "it runs under another program, ", "it ends here",
               "Started with QT_SCALE_FACTOR unset, QT_SCREEN_SCALE_FACTORS=4, it fits."};
    // What Qt says while starting is said once, by the start that shows the window, also where
    // /tmp holds no file.
    const QByteArray warning("a word while starting");
    QTest::newRow("a warning, started again")
        << true << QStringList() << QStringList{QStringLiteral("VORRAKS_TEST_RESTART_WARN=1")}
        << QByteArray() << 0 << restarted << QByteArrayList{warning};
    QTest::newRow("a warning, started again, /tmp read-only")
        << true
        << QStringList{QStringLiteral("unshare"), QStringLiteral("-rm"), QStringLiteral("sh"),
                       QStringLiteral("-c"),
                       QStringLiteral("mount --bind /tmp /tmp && mount -o remount,bind,ro /tmp && "
                                      "exec \"$0\"")}
        << QStringList{QStringLiteral("VORRAKS_TEST_RESTART_WARN=1"),
                       QStringLiteral("XDG_RUNTIME_DIR=@runtime")}
        << QByteArray() << 0 << restarted << QByteArrayList{warning};
    QTest::newRow("execv fails")
        << false << QStringList() << QStringList() << QByteArray("/nonexistent/vorraks") << 1
        << QByteArray()
        << QByteArrayList{
               "vorraks: the window does not fit the screen at scale 6",
               "could not start again at 4", "/nonexistent/vorraks: ", "it ends here",
               "Started with QT_SCALE_FACTOR unset, QT_SCREEN_SCALE_FACTORS=4, it fits."};
    QTest::newRow("no way to start again")
        << false << QStringList() << QStringList() << QByteArray("") << 0
        << QByteArray("6 6 (unset) (unset)")
        << QByteArrayList{"vorraks: the window does not fit the screen at scale 6",
                          "could not start again at 4",
                          "this system gives a program no way to start itself again",
                          "goes on as it is", "QT_SCREEN_SCALE_FACTORS=4"};
}

void TestRestart::restart() {
    QFETCH(bool, linuxOnly);
    QFETCH(QStringList, launcher);
    QFETCH(QStringList, settings);
    QFETCH(QByteArray, program);
    QFETCH(int, status);
    QFETCH(QByteArray, shown);
    QFETCH(QByteArrayList, said);
    if (linuxOnly && !QFile::exists(QStringLiteral("/proc/self/exe")))
        QSKIP("no /proc/self/exe: the game does not start itself again here");
    if (!launcher.isEmpty() && QStandardPaths::findExecutable(launcher.first()).isEmpty() &&
        !QFile::exists(launcher.first()))
        QSKIP(qPrintable(launcher.first() + QLatin1String(" is not here")));
#ifdef VORRAKS_SANITIZED
    if (launcher.value(0) == QLatin1String("valgrind"))
        QSKIP("valgrind cannot run a program built with AddressSanitizer");
#endif
    if (launcher.value(0) == QLatin1String("unshare") &&
        QProcess::execute(QStringLiteral("unshare"),
                          {QStringLiteral("-rm"), QStringLiteral("true")}) != 0)
        QSKIP("unshare cannot make a mount namespace here");
    // Outside /tmp, which a row makes read-only.
    QTemporaryDir outside(QDir::current().filePath(QStringLiteral("runtime-XXXXXX")));
    QVERIFY(outside.isValid());
    QVERIFY(QFile::setPermissions(outside.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    // Qt's own word on a missing runtime folder would stand beside the line.
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QVERIFY(QFile::setPermissions(runtime.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING",
                             "VORRAKS_SCALE_RESTARTS", programVariable})
        environment.remove(QLatin1String(name));
    environment.insert(QLatin1String(childVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("offscreen:configfile=" VORRAKS_SCREEN_FILE));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("6"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    if (!program.isNull())
        environment.insert(QLatin1String(programVariable), QString::fromLocal8Bit(program));
    for (QString setting : settings) {
        setting.replace(QLatin1String("@runtime"), outside.path());
        environment.insert(setting.section(QLatin1Char('='), 0, 0),
                           setting.section(QLatin1Char('='), 1));
    }
    child.setProcessEnvironment(environment);
    if (launcher.isEmpty())
        child.start(QCoreApplication::applicationFilePath(), {});
    else
        child.start(launcher.first(), launcher.mid(1) << QCoreApplication::applicationFilePath());
    QVERIFY2(child.waitForFinished(120000), "the child never ended");
    const QByteArray out = child.readAllStandardOutput().trimmed();
    const QByteArray errors = child.readAllStandardError();
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == status, errors.constData());
    QCOMPARE(out, shown);
    if (said.isEmpty()) {
        QVERIFY2(errors.isEmpty(), errors.constData());
        return;
    }
    QVERIFY2(errors.count('\n') == 1 && errors.endsWith('\n'), errors.constData());
    // Each said once: not again by the second start.
    for (const QByteArray& part : said)
        QVERIFY2(errors.count(part) == 1, qPrintable(QStringLiteral("'%1' not once in: %2")
                                                         .arg(QString::fromLocal8Bit(part),
                                                              QString::fromLocal8Bit(errors))));
}

// A display that changes under the game at each start: it starts again twice, counting from 1,
// and the third start says so and ends, its window still not fitting.
void TestRestart::atMostTwoStartsMore() {
    if (!QFile::exists(QStringLiteral("/proc/self/exe")))
        QSKIP("no /proc/self/exe: the game does not start itself again here");
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QVERIFY(QFile::setPermissions(runtime.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING",
                             "VORRAKS_SCALE_RESTARTS", programVariable})
        environment.remove(QLatin1String(name));
    environment.insert(QLatin1String(childVariable), QStringLiteral("1"));
    environment.insert(QLatin1String(startsVariable), runtime.filePath(QStringLiteral("starts")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("offscreen:configfile=" VORRAKS_SCREEN_FILE));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("6"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY2(child.waitForFinished(20000), "the child never ended");
    const QByteArray errors = child.readAllStandardError();
    QFile starts(runtime.filePath(QStringLiteral("starts")));
    QVERIFY(starts.open(QIODevice::ReadOnly));
    // 6, then 4 for 500 x 400, then 3 for 600 x 500, which holds only 2.
    QCOMPARE(starts.readAll().count('\n'), 3);
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 1);
    QVERIFY2(errors.count('\n') == 1 &&
                 errors.startsWith("vorraks: the window does not fit the screen at scale 3, and "
                                   "the game could not start again at 2 (it started again 2 times "
                                   "already"),
             errors.constData());
}

// The watch on a start that hangs ends with the platform's start: a program at rest is left be.
void TestRestart::restAfterStart() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(childVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("VORRAKS_TEST_RESTART_REST"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY2(child.waitForFinished(20000), "the child never ended");
    const QByteArray errors = child.readAllStandardError();
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 0, errors.constData());
}

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsSet(childVariable))
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestRestart test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_restart.moc"
