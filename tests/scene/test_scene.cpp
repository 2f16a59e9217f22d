// The scenery cycles tick by tick, and the one-second pause on a scripted clock.

#include "pause.h"
#include "scenery.h"

#include <QTest>

#include <vector>

class TestScene : public QObject {
    Q_OBJECT
private slots:
    void timeline_data();
    void timeline();
    void restartLeavesTheRipples();
    void pauseEndsAtTheFirstReadingOneSecondOn_data();
    void pauseEndsAtTheFirstReadingOneSecondOn();
};

namespace {
QString shown(const Scenery& s) {
    QStringList parts;
    if (s.ripplesShown)
        parts << QStringLiteral("ripples");
    if (s.crocodileShown)
        parts << QStringLiteral("crocodile");
    if (s.lilyShown)
        parts << QStringLiteral("lily");
    if (s.snakeShown)
        parts << QStringLiteral("snake");
    return parts.join(QLatin1Char(' '));
}
} // namespace

void TestScene::timeline_data() {
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("after");
    // Counted from a new game that found the ripples hidden.
    QTest::newRow("0") << 0 << "";
    QTest::newRow("19") << 19 << "";
    QTest::newRow("20") << 20 << "ripples";
    QTest::newRow("40") << 40 << "";
    QTest::newRow("240") << 240 << "crocodile";
    QTest::newRow("360: the lily stays under") << 360 << "crocodile";
    QTest::newRow("400") << 400 << "crocodile snake";
    QTest::newRow("480") << 480 << "snake";
    QTest::newRow("720") << 720 << "crocodile lily snake";
    QTest::newRow("800") << 800 << "crocodile lily";
    QTest::newRow("1080") << 1080 << "";
    QTest::newRow("1200") << 1200 << "crocodile snake";
    QTest::newRow("1440") << 1440 << "lily snake";
    QTest::newRow("1600") << 1600 << "lily";
    QTest::newRow("1800") << 1800 << "crocodile";
    QTest::newRow("3600: both wrap in one tick") << 3600 << "crocodile";
    QTest::newRow("3960") << 3960 << "lily";
    QTest::newRow("4000") << 4000 << "lily snake";
    QTest::newRow("6840") << 6840 << "lily";
    QTest::newRow("7200: the lily stays up") << 7200 << "lily";
}

void TestScene::timeline() {
    QFETCH(int, ticks);
    QFETCH(QString, after);
    Scenery s;
    s.ripplesShown = false;
    s.restart();
    for (int t = 0; t < ticks; ++t)
        s.advance();
    QCOMPARE(shown(s), after);
}

void TestScene::restartLeavesTheRipples() {
    Scenery s;
    for (int t = 0; t < 20; ++t)
        s.advance(); // first wrap inverts the phase to false: ripples shown
    QVERIFY(s.ripplesShown);
    s.ripplesShown = false;
    s.restart();
    QVERIFY(!s.ripplesShown);
    QVERIFY(!s.crocodileShown && !s.lilyShown && !s.snakeShown);
}

void TestScene::pauseEndsAtTheFirstReadingOneSecondOn_data() {
    QTest::addColumn<std::vector<double>>("readings");
    QTest::addColumn<int>("readingsTaken");
    QTest::newRow("not at 100.99, at 101.00")
        << std::vector<double>{100.0, 100.99, 101.0, 101.5} << 3;
    QTest::newRow("first reading past the second")
        << std::vector<double>{100.0, 100.4, 100.8, 101.2, 101.6} << 4;
    QTest::newRow("clock near zero") << std::vector<double>{0.0, 0.0, 0.5, 1.0, 2.0} << 4;
}

void TestScene::pauseEndsAtTheFirstReadingOneSecondOn() {
    QFETCH(std::vector<double>, readings);
    QFETCH(int, readingsTaken);
    std::size_t next = 0;
    Pause pause([&] { return readings.at(next++); });
    int waits = 0; // the holder waits once before every further reading
    double before = Pause::length;
    for (double left = Pause::length; left > 0.0; left = pause.remaining()) {
        QVERIFY2(left <= before, "the time still to go never grows");
        before = left;
        ++waits;
    }
    QCOMPARE(static_cast<int>(next), readingsTaken);
    QCOMPARE(waits, readingsTaken - 1);
}

QTEST_GUILESS_MAIN(TestScene)
#include "test_scene.moc"
