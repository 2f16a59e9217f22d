// The second start for a scale that fits: where the program can start itself again it does, once,
// at the largest whole scale the screen holds; where it cannot (no way on this system, or execv
// failing), it goes on at the scale it has, its environment as it was, and says why in one line.
// Each case runs this program again as a child on an offscreen 1920 x 1200 screen at scale 6, for
// a window of 400 x 300 that fits it 4 times.

#include "startup.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {

constexpr char childVariable[] = "VORRAKS_TEST_RESTART_CHILD";
constexpr char programVariable[] = "VORRAKS_TEST_RESTART_AS";

// The child: starts as the game does, and says the scale it has and its environment after.
int runChild(int argc, char* argv[]) {
    desktop::Startup startup(argc, argv, "vorraks");
    if (qEnvironmentVariableIsSet(programVariable))
        startup.setRestartProgram(qgetenv(programVariable));
    QGuiApplication app(argc, argv);
    startup.finish([] { return QSize(400, 300); });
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
};

void TestRestart::restart_data() {
    QTest::addColumn<bool>("linuxOnly");
    QTest::addColumn<QByteArray>("program"); // null: the program's own choice
    QTest::addColumn<QByteArray>("shown");
    QTest::addColumn<QByteArrayList>("said"); // in the one line; none: not a word
    QTest::newRow("started again")
        << true << QByteArray() << QByteArray("4 (unset) 4 (unset)") << QByteArrayList();
    QTest::newRow("execv fails")
        << false << QByteArray("/nonexistent/vorraks") << QByteArray("6 6 (unset) (unset)")
        << QByteArrayList{
               "vorraks: the window does not fit the screen at scale 6",
               "could not start again at 4", "/nonexistent/vorraks: ", "goes on as it is",
               "Started with QT_SCALE_FACTOR unset, QT_SCREEN_SCALE_FACTORS=4, it fits."};
    QTest::newRow("no way to start again")
        << false << QByteArray("") << QByteArray("6 6 (unset) (unset)")
        << QByteArrayList{"vorraks: the window does not fit the screen at scale 6",
                          "could not start again at 4",
                          "this system gives a program no way to start itself again",
                          "QT_SCREEN_SCALE_FACTORS=4"};
}

void TestRestart::restart() {
    QFETCH(bool, linuxOnly);
    QFETCH(QByteArray, program);
    QFETCH(QByteArray, shown);
    QFETCH(QByteArrayList, said);
    if (linuxOnly && !QFile::exists(QStringLiteral("/proc/self/exe")))
        QSKIP("no /proc/self/exe: the game does not start itself again here");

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
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY2(child.waitForFinished(20000), "the child never ended");
    const QByteArray out = child.readAllStandardOutput().trimmed();
    const QByteArray errors = child.readAllStandardError();
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 0, errors.constData());
    QCOMPARE(out, shown);
    if (said.isEmpty()) {
        QVERIFY2(errors.isEmpty(), errors.constData());
        return;
    }
    QVERIFY2(errors.count('\n') == 1 && errors.endsWith('\n'), errors.constData());
    for (const QByteArray& part : said)
        QVERIFY2(errors.contains(part), qPrintable(QStringLiteral("'%1' not in: %2")
                                                       .arg(QString::fromLocal8Bit(part),
                                                            QString::fromLocal8Bit(errors))));
}

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsSet(childVariable))
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestRestart test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_restart.moc"
