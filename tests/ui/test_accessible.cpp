// The main window as a screen reader reads and presses it, in the program's own process.

#include "solution.h"
#include "window.h"

#include <QAction>
#include <QTimer>

class TestAccessible : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init() { QVERIFY(open()); }
    void cleanup() { close(); }
    void accessibleNames_data();
    void accessibleNames();
    void pressOffered_data();
    void pressOffered();
    void pressedThenADialogOpens_data();
    void pressedThenADialogOpens();
    void winsByScreenReaderAlone();
};

void TestAccessible::accessibleNames_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spoken");
    const QStringList none;
    QTest::newRow("an explorer") << none << "S(3)"
                                 << "Explorer 1 on the left bank";
    QTest::newRow("the last explorer") << none << "S(5)"
                                       << "Explorer 3 on the left bank";
    QTest::newRow("the rowing Vorrak") << none << "S(0)"
                                       << "Rowing Vorrak on the left bank";
    QTest::newRow("a Vorrak") << none << "S(2)"
                              << "Vorrak 2 on the left bank";
    QTest::newRow("a Vorrak across") << none << "D(1)"
                                     << "Vorrak 1 on the right bank";
    QTest::newRow("a seated figure") << QStringList{"S(0)"} << "R(0)"
                                     << "Boat seat 1: Rowing Vorrak";
    QTest::newRow("a seat emptied") << QStringList{"S(0)", "S(4)", "R(0)"} << "R(0)"
                                    << "Boat seat 1: empty";
    QTest::newRow("the other seat") << QStringList{"S(0)", "S(4)"} << "R(1)"
                                    << "Boat seat 2: Explorer 2";
    QTest::newRow("the counter") << QStringList{"S(2)", "S(5)", "btnNaviga"} << "lblNumTra"
                                 << "Crossings: 1";
    QTest::newRow("the message line") << QStringList{"btnNaviga"} << "Messaggio"
                                      << "No rower";
    QTest::newRow("a hull piece") << none << "Barca(0)"
                                  << "Boat: left end";
    QTest::newRow("the crocodile") << none << "Cocco"
                                   << "Crocodile";
    QTest::newRow("the Row button") << none << "btnNaviga"
                                    << "Row";
}

void TestAccessible::accessibleNames() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, name);
    QFETCH(QString, spoken);
    for (const QString& c : clicks)
        click(c);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(child(name));
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), spoken);
}

void TestAccessible::pressOffered_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("offered");
    const QStringList none;
    QTest::newRow("a shown place") << none << "S(4)" << true;
    QTest::newRow("a hidden place") << none << "D(4)" << false;
    QTest::newRow("a place left for the boat") << QStringList{"S(4)"} << "S(4)" << false;
    QTest::newRow("an empty seat") << none << "R(1)" << true;
    QTest::newRow("a full seat") << QStringList{"S(4)"} << "R(0)" << true;
    QTest::newRow("the river") << none << "Immagine" << false;
    QTest::newRow("a hull piece") << none << "Barca(1)" << false;
    QTest::newRow("Row") << none << "btnNaviga" << true;
}

void TestAccessible::pressOffered() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, name);
    QFETCH(bool, offered);
    for (const QString& c : clicks)
        click(c);
    QCOMPARE(offersPress(accessibleOf(child(name))), offered);
}

void TestAccessible::pressedThenADialogOpens_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("count");
    // With the rowing Vorrak aboard, Row leaves at once; with nobody, it says so at once.
    QTest::newRow("Alt+R, then Help") << "Alt+R"
                                      << "Help"
                                      << "" << 1;
    QTest::newRow("a screen reader's Row, then Help") << "a11y"
                                                      << "Help"
                                                      << "" << 1;
    QTest::newRow("Alt+R on an empty boat, then Solution") << "Alt+R"
                                                           << "Solution"
                                                           << "Automatic solution" << 1;
    QTest::newRow("a screen reader's Row on an empty boat, then Solution")
        << "a11y"
        << "Solution"
        << "Automatic solution" << 1;
}

void TestAccessible::pressedThenADialogOpens() {
    QFETCH(QString, how);
    QFETCH(QString, then);
    QFETCH(QString, message);
    QFETCH(int, count);
    const GameState& s = window->game().state();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    if (then == QLatin1String("Help"))
        click("S(0)");
    sendCommand(window.get(), QStringLiteral("btnNaviga"), how);
    const QString atPress = s.message;
    const int countAtPress = s.crossingCount;
    if (then == QLatin1String("Help")) {
        QCOMPARE(countAtPress, 1); // acted at once, not 100 ms on
        int countUnder = -1;
        whenModal(QStringLiteral("VorAiuto"), [&](QWidget* help) {
            QTest::qWait(150);
            countUnder = s.crossingCount;
            closeByOk(help);
        });
        QTimer::singleShot(20, window.get(),
                           [&] { child<QAction>(QStringLiteral("Aiuto"))->trigger(); });
        QTRY_VERIFY(countUnder >= 0);
        QCOMPARE(countUnder, count);
        QCOMPARE(s.message, message);
    } else {
        QCOMPARE(atPress, QStringLiteral("No rower"));
        QTest::qWait(20);
        child<QAction>(QStringLiteral("Soluzione"))->trigger();
        QTest::qWait(150);
        QCOMPARE(s.message, message);
        QCOMPARE(s.crossingCount, count);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // The solution is left to end with the window.
    }
}

void TestAccessible::winsByScreenReaderAlone() {
    // No mouse and no key: the accessible objects are all there is.
    QAccessibleInterface* main = accessibleOf(window.get());
    const auto read = [&](const char* name) {
        QAccessibleInterface* object = accessibleOf(child(name));
        return object->text(QAccessible::Name);
    };
    const auto place = [](int figure, bool left) {
        static const QStringList names = {"Rowing Vorrak", "Vorrak 1",   "Vorrak 2",
                                          "Explorer 1",    "Explorer 2", "Explorer 3"};
        return names[figure] +
               (left ? QStringLiteral(" on the left bank") : QStringLiteral(" on the right bank"));
    };
    QString report, counterAtEnd, messageAtEnd;
    // The last arrival opens the game-over dialog; it is read and closed the same way.
    auto* watcher = new QTimer(window.get());
    connect(watcher, &QTimer::timeout, watcher, [&, watcher] {
        QAccessibleInterface* app = accessibleApp();
        for (int i = 0; i < app->childCount(); ++i) {
            QAccessibleInterface* top = app->child(i);
            if (top->role() != QAccessible::Dialog || top->state().invisible)
                continue;
            QAccessibleInterface* label = nullptr;
            for (int c = 0; c < top->childCount(); ++c) {
                if (top->child(c)
                        ->text(QAccessible::Name)
                        .startsWith(QLatin1String("Game completed")))
                    label = top->child(c);
            }
            if (!label)
                continue;
            watcher->stop();
            report = label->text(QAccessible::Name);
            counterAtEnd = read("lblNumTra");
            messageAtEnd = read("Messaggio");
            pressAccessible(findAccessible(top, QStringLiteral("OK")));
        }
    });
    watcher->start(20);

    for (const auto& crossing : solution::crossings) {
        const bool fromLeft = crossing.toBank == Bank::Right;
        const auto aboard = crossing.passengers();
        for (int figure : aboard)
            pressAccessible(findAccessible(main, place(figure, fromLeft)));
        pressAccessible(findAccessible(main, QStringLiteral("Row")));
        if (report.isEmpty() && &crossing != &solution::crossings.back())
            QTRY_VERIFY_WITH_TIMEOUT(findAccessible(main, place(aboard.front(), !fromLeft)), 5000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!report.isEmpty(), 5000);
    QCOMPARE(report, QStringLiteral("Game completed. 13 passages"));
    QCOMPARE(counterAtEnd, QStringLiteral("Crossings: 13"));
    QCOMPARE(messageAtEnd, QStringLiteral("Bravo"));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(read("lblNumTra"), QStringLiteral("Crossings: 0"));
}

QTEST_MAIN(TestAccessible)
#include "test_accessible.moc"
