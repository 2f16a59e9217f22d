// The automatic solution on the real window: it plays out from the event loop, and nothing the
// player does reaches the game or the window meanwhile.

#include "screenreader.h"
#include "texts.h"
#include "timing.h"
#include "window.h"

#include <QAction>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <limits>

class TestSolution : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init() { QVERIFY(open()); }
    void cleanup() { close(); }
    void solutionHoldsOffInput();
    void solutionPlaysTwice();
};

void TestSolution::solutionHoldsOffInput() {
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const GameState& s = window->game().state();
    QElapsedTimer sinceCommand;
    QStringList during;
    const auto look = [&] {
        during << QStringLiteral("%1 %2 row:%3 end:%4 menu:%5")
                      .arg(text("lblNumTra"), text("Messaggio"))
                      .arg(child("btnNaviga")->isEnabled())
                      .arg(child("btnFine")->isEnabled())
                      .arg(child<QMenu>(QStringLiteral("Gioco"))->menuAction()->isEnabled());
    };
    // A screen reader's reading of the whole window, the best of three against noise.
    int objects = 0;
    const auto readAll = [&] {
        qint64 best = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer r;
            r.start();
            objects = countAccessible(accessibleOf(window.get()));
            best = std::min(best, r.nsecsElapsed());
        }
        return best;
    };
    const qint64 readAtRest = std::max<qint64>(readAll(), 1000000);
    const int objectsAtRest = objects;
    const auto noticesAtRest = window->findChildren<ui::Notice*>().size();

    int crocTicks = -1;
    bool sceneryStill = true;
    bool focusStayed = false;
    qint64 readDuring = 0;
    qint64 postedLatency = -1;
    QTimer::singleShot(1500, window.get(), [&] {
        look();
        crocTicks = s.scenery.ticks[scenery::croc];
        // None of this may act on the game, now or later.
        click("S(1)");
        click("R(0)");
        QTest::keyClick(window.get(), Qt::Key_Return);
        QTest::keyClick(window.get(), Qt::Key_R, Qt::AltModifier);
        QTest::keyClick(window.get(), Qt::Key_E, Qt::AltModifier);
        for (const char* name : {"S(2)", "R(0)", "btnNaviga", "btnFine"})
            accessibleOf(child(name))
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
        for (const char* entry : {"Solution", "Help", "About", "End"}) {
            QAccessibleInterface* item =
                findAccessible(accessibleOf(child<QMenu>(QStringLiteral("Gioco"))),
                               QString::fromLatin1(entry), true);
            QVERIFY(item);
            item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        // Nor may a key move the focus.
        QWidget* focus = QApplication::focusWidget();
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Tab, Qt::Key_Down, Qt::Key_Space})
            QTest::keyClick(QApplication::focusWidget(), key);
        focusStayed = focus && QApplication::focusWidget() == focus;
        look();
        // The desktop is answered as at rest: a posted call and a screen reader's reading.
        QElapsedTimer posted;
        posted.start();
        QTimer::singleShot(0, window.get(), [&, posted] { postedLatency = posted.elapsed(); });
        QTimer::singleShot(600, window.get(), [&] {
            readDuring = readAll();
            // Besides the notices of what was said meanwhile, each kept a while for a screen
            // reader to read.
            const auto notices = window->findChildren<ui::Notice*>().size();
            QCOMPARE(objects - notices, objectsAtRest - noticesAtRest);
            sceneryStill = s.scenery.ticks[scenery::croc] == crocTicks;
        });
    });
    QString report;
    qint64 dialogAfter = 0;
    int ticksUnderDialog = 0;
    whenModal(
        QStringLiteral("vorFG"),
        [&](QWidget* dialog) {
            dialogAfter = sinceCommand.elapsed();
            report = dialog->findChild<QLabel*>(QStringLiteral("lblFineGioco"))->text();
            look();
            const int before = s.scenery.ticks[scenery::croc];
            QTest::qWait(6 * timing::tickMilliseconds); // about six ticks
            ticksUnderDialog = s.scenery.ticks[scenery::croc] - before;
            closeByOk(dialog);
        },
        20000);
    sinceCommand.start();
    child<QAction>(QStringLiteral("Soluzione"))->trigger();
    // The command returns at once; the crossings come from the event loop.
    QVERIFY(sinceCommand.elapsed() < 500);
    QVERIFY(s.solutionPlaying);
    QTRY_VERIFY_WITH_TIMEOUT(!report.isEmpty() && !QApplication::activeModalWidget(), 20000);

    QCOMPARE(report, texts::gameCompleted(13));
    QVERIFY2(dialogAfter >= 12000 && dialogAfter < 13500, qPrintable(QString::number(dialogAfter)));
    QCOMPARE(during.size(), 3);
    QCOMPARE(during[0], during[1]);
    QVERIFY2(during[0].endsWith(QStringLiteral("Automatic solution row:0 end:0 menu:0")),
             qPrintable(during[0]));
    QCOMPARE(during[2], QStringLiteral("13 Bravo row:0 end:0 menu:0"));
    QVERIFY(sceneryStill);
    QVERIFY(focusStayed);
    QVERIFY2(ticksUnderDialog >= 3, qPrintable(QString::number(ticksUnderDialog)));
    QVERIFY2(postedLatency >= 0 && postedLatency <= 50, qPrintable(QString::number(postedLatency)));
    QVERIFY2(
        readDuring <= 2 * readAtRest + 2000000,
        qPrintable(QStringLiteral("%1 ns against %2 ns at rest").arg(readDuring).arg(readAtRest)));
    QCOMPARE(text("Messaggio"), QString());
    QCOMPARE(text("lblNumTra"), QStringLiteral("0"));
    QCOMPARE(standsLeft(), QStringLiteral("012345"));
    QCOMPARE(s.boatLoad, 0);
    QVERIFY(child("btnNaviga")->isEnabled());
    QVERIFY(child<QMenu>(QStringLiteral("Gioco"))->menuAction()->isEnabled());
}

void TestSolution::solutionPlaysTwice() {
    // Played again in the same window, the solution does all it did the first time.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const GameState& s = window->game().state();
    const auto commands = [&] {
        QStringList available;
        for (const char* name : {"btnNaviga", "btnFine"})
            available << QStringLiteral("%1:%2").arg(name).arg(child(name)->isEnabled());
        available << QStringLiteral("Gioco:%1")
                         .arg(child<QMenu>(QStringLiteral("Gioco"))->menuAction()->isEnabled());
        for (const char* name : {"Soluzione", "Aiuto", "Info"})
            available << QStringLiteral("%1:%2").arg(name).arg(
                child<QAction>(QString::fromLatin1(name))->isEnabled());
        return available.join(QLatin1Char(' '));
    };
    const auto position = [&] {
        return QStringLiteral("%1 left:%2 boat:%3 message:%4")
            .arg(text("lblNumTra"), standsLeft(),
                 s.boatSide == Bank::Left ? QStringLiteral("left") : QStringLiteral("right"),
                 text("Messaggio"));
    };
    struct Run {
        QStringList seen; // each new position the window shows, up to the dialog
        QString report;   // the game-over dialog's words
        qint64 dialogAfter = 0;
        QString afterwards; // the window once the dialog has closed
        bool operator==(const Run&) const = default;
    };
    const auto play = [&](Run& run) {
        QTimer watcher;
        const auto look = [&] {
            if (run.seen.isEmpty() || run.seen.back() != position())
                run.seen << position();
        };
        connect(&watcher, &QTimer::timeout, window.get(), look);
        QElapsedTimer clock;
        whenModal(
            QStringLiteral("vorFG"),
            [&](QWidget* dialog) {
                look();
                watcher.stop();
                run.dialogAfter = clock.elapsed();
                run.report = dialog->findChild<QLabel*>(QStringLiteral("lblFineGioco"))->text();
                closeByOk(dialog);
            },
            20000);
        clock.start();
        child<QAction>(QStringLiteral("Soluzione"))->trigger();
        watcher.start(10);
        QTRY_VERIFY_WITH_TIMEOUT(!run.report.isEmpty() && !QApplication::activeModalWidget(),
                                 20000);
        run.afterwards = position() + QLatin1Char(' ') + commands();
    };
    Run first, second;
    play(first);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    play(second);

    // The first run as the other tests know it: thirteen crossings, the last with everyone
    // across, the dialog on arrival, a new game after it with every command back.
    QCOMPARE(first.seen.size(), 13);
    QVERIFY2(first.seen.back().startsWith(QStringLiteral("13 left: boat:right")),
             qPrintable(first.seen.back()));
    QVERIFY(!first.report.isEmpty());
    QVERIFY2(first.dialogAfter >= 12000 && first.dialogAfter < 13500,
             qPrintable(QString::number(first.dialogAfter)));
    QCOMPARE(first.afterwards, QStringLiteral("0 left:012345 boat:left message: btnNaviga:1 "
                                              "btnFine:1 Gioco:1 Soluzione:1 Aiuto:1 Info:1"));
    // The second, the same; the time to its dialog within the same bounds.
    QCOMPARE(second.seen, first.seen);
    QCOMPARE(second.report, first.report);
    QCOMPARE(second.afterwards, first.afterwards);
    QVERIFY2(second.dialogAfter >= 12000 && second.dialogAfter < 13500,
             qPrintable(QString::number(second.dialogAfter)));
    // And the game takes a click again.
    click("S(0)");
    QCOMPARE(picture("R(0)"), QStringLiteral("picRowingVorrak"));
}

QTEST_MAIN(TestSolution)
#include "test_solution.moc"
