// Every way to end the program, each in a program of its own: it must exit at once.

#include <QProcess>
#include <QtTest>

class TestEnd : public QObject {
    Q_OBJECT
private slots:
    void endPaths_data();
    void endPaths();
};

void TestEnd::endPaths_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("the End button") << "button";
    QTest::newRow("the End menu entry") << "menu";
    QTest::newRow("the window's close button") << "close";
    QTest::newRow("End during a crossing") << "crossing";
    QTest::newRow("closing during the automatic solution") << "solution";
}

void TestEnd::endPaths() {
    QFETCH(QString, how);
    QProcess driver;
    driver.start(QStringLiteral(END_DRIVER), {how});
    QVERIFY(driver.waitForFinished(30000));
    QCOMPARE(driver.exitStatus(), QProcess::NormalExit);
    QCOMPARE(driver.readAllStandardOutput(), QByteArray());
    QCOMPARE(driver.exitCode(), 0);
}

QTEST_MAIN(TestEnd)
#include "test_end.moc"
