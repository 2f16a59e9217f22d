// The X display depths the game paints on, and the one line and status 1 it ends with on any
// other. No X server here offers such a depth, so the depth is handed in as a display would give
// it, in a child process of this program that ends as the game would.

#include "displaydepth.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

namespace {

constexpr char childVariable[] = "VORRAKS_TEST_DEPTH";

} // namespace

class TestDisplayDepth : public QObject {
    Q_OBJECT
private slots:
    void depth_data();
    void depth();
};

void TestDisplayDepth::depth_data() {
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("painted");
    QTest::newRow("1 bit") << 1 << false;
    QTest::newRow("4 bits") << 4 << false;
    QTest::newRow("8 bits") << 8 << true;
    QTest::newRow("12 bits") << 12 << false;
    QTest::newRow("15 bits") << 15 << true;
    QTest::newRow("16 bits") << 16 << true;
    QTest::newRow("24 bits") << 24 << true;
    QTest::newRow("30 bits") << 30 << true;
    QTest::newRow("32 bits") << 32 << true;
}

void TestDisplayDepth::depth() {
    QFETCH(int, depth);
    QFETCH(bool, painted);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(childVariable), QString::number(depth));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    if (painted) {
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(errors, QString());
        return;
    }
    QCOMPARE(child.exitCode(), 1);
    QCOMPARE(errors, QStringLiteral("vorraks: cannot draw on this X display's %1-bit colour; it "
                                    "draws at 8, 15, 16, 24 or 30 bits.\n")
                         .arg(depth));
}

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsSet(childVariable)) {
        // As the game names itself.
        QCoreApplication::setApplicationName(QStringLiteral("vorraks"));
        desktop::endOnUnpaintableDepth(qEnvironmentVariableIntValue(childVariable));
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestDisplayDepth test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_displaydepth.moc"
