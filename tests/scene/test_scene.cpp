// The scenery cycles tick by tick, and the one-second pause on a scripted clock.

#include "pause.h"
#include "scenery.h"

#include <QTest>

#include <numeric>
#include <vector>

class TestScene : public QObject {
    Q_OBJECT
private slots:
    void timeline_data();
    void timeline();
    void everyCycleKeepsItsPeriod_data();
    void everyCycleKeepsItsPeriod();
    void restartLeavesTheRipples_data();
    void restartLeavesTheRipples();
    void pauseEndsAtTheFirstReadingOneSecondOn_data();
    void pauseEndsAtTheFirstReadingOneSecondOn();
};

namespace {

// What each cycle's phase flag drives, by the word a row uses for it.
constexpr struct {
    scenery::Cycle cycle;
    const char* word;
} sights[] = {
    {scenery::wave, "ripples"},
    {scenery::croc, "crocodile"},
    {scenery::lily, "lily"},
    {scenery::snake, "snake"},
};

QString shown(const Scenery& s) {
    QStringList parts;
    for (const auto& sight : sights) {
        if (s.shown[sight.cycle])
            parts << QString::fromLatin1(sight.word);
    }
    return parts.join(QLatin1Char(' '));
}

// The counters and flags by their own names, for a failure to show where the cycles stood.
QString counters(const Scenery& s) {
    QStringList parts;
    for (const scenery::CycleRow& row : scenery::cycles) {
        parts << QStringLiteral("%1=%2 %3=%4")
                     .arg(QString::fromLatin1(row.ticks))
                     .arg(s.ticks[row.cycle])
                     .arg(QString::fromLatin1(row.phase))
                     .arg(s.phaseHides[row.cycle]);
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

void TestScene::timeline_data() {
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("after");
    // Counted from a new game that found the ripples hidden. Every change of a picture is held
    // by the tick before it and the tick of it, so a cycle a tick long or short shows.
    QTest::newRow("0") << 0 << "";
    QTest::newRow("19") << 19 << "";
    QTest::newRow("20: the ripples come up") << 20 << "ripples";
    QTest::newRow("39") << 39 << "ripples";
    QTest::newRow("40: the ripples go under") << 40 << "";
    QTest::newRow("239") << 239 << "ripples";
    QTest::newRow("240: the crocodile comes up") << 240 << "crocodile";
    QTest::newRow("360: the lily stays under") << 360 << "crocodile";
    QTest::newRow("399") << 399 << "ripples crocodile";
    QTest::newRow("400: the snake comes up") << 400 << "crocodile snake";
    QTest::newRow("479") << 479 << "ripples crocodile snake";
    QTest::newRow("480: the crocodile goes under") << 480 << "snake";
    QTest::newRow("719") << 719 << "ripples snake";
    QTest::newRow("720: the lily comes up") << 720 << "crocodile lily snake";
    QTest::newRow("799") << 799 << "ripples crocodile lily snake";
    QTest::newRow("800: the snake goes under") << 800 << "crocodile lily";
    QTest::newRow("1079") << 1079 << "ripples lily";
    QTest::newRow("1080: the lily goes under") << 1080 << "";
    QTest::newRow("1200") << 1200 << "crocodile snake";
    QTest::newRow("1440") << 1440 << "lily snake";
    QTest::newRow("1600") << 1600 << "lily";
    QTest::newRow("1800") << 1800 << "crocodile";
    QTest::newRow("3599") << 3599 << "ripples";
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
    s.shown[scenery::wave] = false;
    s.restart();
    for (int t = 0; t < ticks; ++t)
        s.advance();
    QVERIFY2(
        shown(s) == after,
        qPrintable(QStringLiteral("shown '%1', not '%2'; %3").arg(shown(s), after, counters(s))));
}

// Every cycle of the table, whatever it drives: its flag inverts at each multiple of its period
// and only then, and what it shows or hides changes only then too, to what the driven flag says.
// The timeline above holds the numbers of the cycles it names.
void TestScene::everyCycleKeepsItsPeriod_data() {
    QTest::addColumn<int>("row");
    for (std::size_t r = 0; r < scenery::cycles.size(); ++r)
        QTest::newRow(scenery::cycles[r].ticks) << int(r);
}

void TestScene::everyCycleKeepsItsPeriod() {
    QFETCH(int, row);
    const scenery::CycleRow& cycle = scenery::cycles[std::size_t(row)];
    Scenery s;
    s.restart();
    bool shown = s.shown[cycle.updates];
    // Twice round the whole pattern, so that every wrap that falls on another's comes twice.
    int pattern = 1;
    std::size_t driver = 0; // the row of the cycle whose flag this one reads
    for (std::size_t r = 0; r < scenery::cycles.size(); ++r) {
        pattern = std::lcm(pattern, scenery::cycles[r].period);
        if (scenery::cycles[r].cycle == cycle.updates)
            driver = r;
    }
    const int driverPeriod = scenery::cycles[driver].period;
    for (int t = 1; t <= 2 * pattern; ++t) {
        s.advance();
        const bool wrapped = t % cycle.period == 0;
        const QString at = QStringLiteral("after %1 ticks; %2").arg(t).arg(counters(s));
        QVERIFY2(s.phaseHides[cycle.cycle] == ((t / cycle.period) % 2 == 0), qPrintable(at));
        QVERIFY2(s.ticks[cycle.cycle] == t % cycle.period, qPrintable(at));
        if (wrapped) {
            // The flag as it stood when this cycle read it: a row later in the table that
            // wraps in the same tick inverts it only afterwards.
            const bool invertedAfter = driver > std::size_t(row) && t % driverPeriod == 0;
            shown = !(s.phaseHides[cycle.updates] != invertedAfter);
        }
        QVERIFY2(s.shown[cycle.updates] == shown, qPrintable(at));
    }
}

void TestScene::restartLeavesTheRipples_data() {
    QTest::addColumn<bool>("ripplesShown");
    QTest::newRow("ripples up") << true;
    QTest::newRow("ripples under") << false;
}

void TestScene::restartLeavesTheRipples() {
    // Whatever the cycles show goes under at a new game, all but the ripples.
    QFETCH(bool, ripplesShown);
    Scenery s;
    for (int t = 0; t < 20; ++t)
        s.advance(); // first wrap inverts the phase to false: ripples shown
    QCOMPARE(shown(s), QStringLiteral("ripples crocodile lily snake"));
    s.shown.fill(true);
    s.shown[scenery::wave] = ripplesShown;
    s.restart();
    for (const scenery::CycleRow& row : scenery::cycles) {
        QCOMPARE(s.shown[row.cycle], row.cycle == scenery::wave && ripplesShown);
        QCOMPARE(s.ticks[row.cycle], 0);
        QVERIFY(s.phaseHides[row.cycle]);
    }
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
