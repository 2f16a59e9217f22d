// Timer1: a crossing's pace in real time, and ticks on under every dialog, whatever opened it,
// also one opened by a tick.

#include "timing.h"
#include "window.h"

#include <QAction>
#include <QElapsedTimer>
#include <QTimer>

class TestTicks : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init() { QVERIFY(open()); }
    void cleanup() { close(); }
    void crossingTakesOneAndAHalfSeconds();
    void ticksUnderDialogs_data();
    void ticksUnderDialogs();
};

void TestTicks::crossingTakesOneAndAHalfSeconds() {
    // 28 ticks of 55 ms. Written out here, so that a tick of another length whose counts were
    // not scaled with it, a faster or slower game, shows.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const GameState& s = window->game().state();
    click("S(2)");
    click("S(5)");
    click("btnNaviga");
    QVERIFY(s.boatMoving);
    int ticks = 0;
    QElapsedTimer sinceFirst;
    qint64 span = -1; // milliseconds from the crossing's first tick to its arrival
    QObject listening;
    connect(child<QTimer>(QStringLiteral("Timer1")), &QTimer::timeout, &listening, [&] {
        // After the window's own handler, which was connected first.
        if (span >= 0)
            return;
        if (++ticks == 1)
            sinceFirst.start();
        if (!s.boatMoving)
            span = sinceFirst.elapsed();
    });
    QTRY_VERIFY_WITH_TIMEOUT(span >= 0, 5000);
    QCOMPARE(ticks, 28);
    QVERIFY(child("D(2)")->isVisible() && child("D(5)")->isVisible());
    // The first tick came at some moment after Row; from it, 27 periods to the arrival.
    const double seconds = double(span) / 1000.0 * 28.0 / 27.0;
    QVERIFY2(seconds >= 1.46 && seconds <= 1.65,
             qPrintable(QStringLiteral("a crossing of %1 s").arg(seconds, 0, 'f', 3)));
}

void TestTicks::ticksUnderDialogs_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("onArrival");
    QTest::newRow("Help, from the menu") << "help"
                                         << "VorAiuto" << false;
    QTest::newRow("About, from the menu") << "about"
                                          << "QMInfo" << false;
    QTest::newRow("eaten, from a Row click") << "row"
                                             << "VorGnam" << false;
    QTest::newRow("eaten, from Enter") << "enter"
                                       << "VorGnam" << false;
    QTest::newRow("eaten, on arrival") << "arrival loss"
                                       << "VorGnam" << true;
    QTest::newRow("game over, on arrival") << "arrival win"
                                           << "vorFG" << true;
    QTest::newRow("eaten on arrival, over Help") << "arrival under help"
                                                 << "VorGnam" << true;
}

void TestTicks::ticksUnderDialogs() {
    QFETCH(QString, how);
    QFETCH(QString, dialog);
    QFETCH(bool, onArrival);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    if (how == QLatin1String("arrival loss") || how == QLatin1String("arrival under help")) {
        QVERIFY(lossOnArrival(20));
    } else if (how == QLatin1String("arrival win")) {
        QVERIFY(lastCrossingLands(3));
    } else if (how == QLatin1String("row") || how == QLatin1String("enter")) {
        click("S(3)");
    }

    const GameState& s = window->game().state();
    constexpr int tenTicks = 10 * timing::tickMilliseconds;
    int ticks = -1;
    const auto measure = [&](QWidget* open) {
        const int before = s.scenery.ticks[scenery::croc];
        QTest::qWait(tenTicks);
        ticks = s.scenery.ticks[scenery::croc] - before;
        closeByOk(open);
    };
    if (how == QLatin1String("arrival under help")) {
        whenModal(QStringLiteral("VorAiuto"), [&](QWidget* help) {
            whenModal(dialog, [&, help](QWidget* eaten) {
                measure(eaten);
                whenModal(QStringLiteral("VorAiuto"), [](QWidget* again) { closeByOk(again); });
                Q_UNUSED(help);
            });
        });
        child<QAction>(QStringLiteral("Aiuto"))->trigger();
    } else {
        whenModal(dialog, measure);
        if (how == QLatin1String("help"))
            child<QAction>(QStringLiteral("Aiuto"))->trigger();
        else if (how == QLatin1String("about"))
            child<QAction>(QStringLiteral("Info"))->trigger();
        else if (how == QLatin1String("row"))
            click("btnNaviga");
        else if (how == QLatin1String("enter"))
            QTest::keyClick(window.get(), Qt::Key_Return);
        // An arrival's dialog opens inside a tick, from the event loop.
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 0, 10000);
    }
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // Ten periods of the tick: about ten.
    QVERIFY2(ticks >= 5 && ticks <= 12, qPrintable(QString::number(ticks)));
    if (onArrival) {
        // The tick that opened the dialog finished its own scenery steps on the new game.
        const auto& counters = s.scenery.ticks;
        QVERIFY2(counters[scenery::wave] >= 1 && counters[scenery::wave] <= 2,
                 qPrintable(QString::number(counters[scenery::wave])));
        for (int ticks : counters)
            QCOMPARE(ticks, counters[scenery::wave]);
    }
}

QTEST_MAIN(TestTicks)
#include "test_ticks.moc"
