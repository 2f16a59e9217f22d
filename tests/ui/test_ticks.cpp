// Timer1 ticks on under every dialog, whatever opened it, also one opened by a tick.

#include "window.h"

#include <QAction>

class TestTicks : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init() { QVERIFY(open()); }
    void cleanup() { close(); }
    void ticksUnderDialogs_data();
    void ticksUnderDialogs();
};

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
    const GameState& s = window->game().state();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    if (how.startsWith(QLatin1String("arrival loss")) ||
        how == QLatin1String("arrival under help")) {
        // The rowing Vorrak goes back alone to two Vorraks and two explorers.
        click("S(0)");
        click("S(3)");
        click("btnNaviga");
        QTRY_VERIFY(child("D(3)")->isVisible());
        click("D(0)");
        click("btnNaviga");
    } else if (how == QLatin1String("arrival win")) {
        lastCrossingLands(3);
    } else if (how == QLatin1String("row") || how == QLatin1String("enter")) {
        click("S(3)");
    }

    int ticks = -1;
    const auto measure = [&](QWidget* open) {
        const int before = s.scenery.crocTicks;
        QTest::qWait(550);
        ticks = s.scenery.crocTicks - before;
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
    // 55 ms ticks over 550 ms: about ten.
    QVERIFY2(ticks >= 5 && ticks <= 12, qPrintable(QString::number(ticks)));
    if (onArrival) {
        // The tick that opened the dialog finished its own scenery steps on the new game.
        QVERIFY2(s.scenery.waveTicks >= 1 && s.scenery.waveTicks <= 2,
                 qPrintable(QString::number(s.scenery.waveTicks)));
        QCOMPARE(s.scenery.crocTicks, s.scenery.waveTicks);
    }
}

QTEST_MAIN(TestTicks)
#include "test_ticks.moc"
