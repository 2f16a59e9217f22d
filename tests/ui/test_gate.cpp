// The one gate: under each dialog, and while the automatic solution plays, no player command
// acts, by whatever way it comes in. One test function per situation, so CTest runs them side
// by side; a row that could end the program (End, if the gate leaked) runs in a child process.

#include "childrow.h"
#include "window.h"

#include <QAction>

namespace {

// Set in the child process that runs one row which could end the program.
constexpr char childVariable[] = "VORRAKS_GATE_ROW_IN_CHILD";

bool endsTheProgram(const QString& command) {
    const menu::Entry* entry = menuEntryNamed(command);
    return command == QLatin1String("btnFine") || (entry && entry->command == menu::Command::End);
}

} // namespace

class TestGate : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init() { QVERIFY(open()); }
    void cleanup() { close(); }
    void underEaten_data() { rows("VorGnam"); }
    void underEaten() { check(); }
    void underGameOver_data() { rows("vorFG"); }
    void underGameOver() { check(); }
    void underHelp_data() { rows("VorAiuto"); }
    void underHelp() { check(); }
    void underAbout_data() { rows("QMInfo"); }
    void underAbout() { check(); }
    void duringSolution_data() { rows("solution"); }
    void duringSolution() { check(); }

private:
    void rows(const char* dialog);
    void check();
    void checkInChild();
    QString describe() const;
};

void TestGate::rows(const char* dialog) {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("how");
    QList<QPair<QString, QStringList>> commands = {
        {"S(4)", {"mouse", "a11y"}},
        {"D(4)", {"mouse", "a11y"}},
        {"R(0)", {"mouse", "a11y"}},
        {"btnNaviga", {"mouse", "a11y", "Enter", "Alt+R"}},
        {"btnFine", {"mouse", "a11y", "Alt+E"}},
    };
    // Every entry of the Game menu: Solution, Help, About, End.
    const QString menuKey =
        QStringLiteral("Alt+") + QLatin1Char(menu::accessKey(menu::game.caption));
    for (const menu::Entry& row : menu::entries) {
        if (!menu::isSeparator(row))
            commands.append({QString::fromUtf8(row.caption).remove(QLatin1Char('&')),
                             {QStringLiteral("a11y"), menuKey}});
    }
    for (const auto& [command, ways] : commands) {
        for (const QString& how : ways)
            QTest::addRow("%s by %s", qPrintable(command), qPrintable(how))
                << QString::fromLatin1(dialog) << command << how;
    }
}

QString TestGate::describe() const {
    const GameState& s = window->game().state();
    QString places;
    for (int i = 0; i < 6; ++i)
        places += QStringLiteral("%1%2").arg(int(s.standsLeft[i])).arg(int(s.standsRight[i]));
    return QStringLiteral("%1 seats %2,%3 load %4 side %5 count %6 moving %7 '%8' solution %9")
        .arg(places)
        .arg(s.seatHolds[0].value_or(-1))
        .arg(s.seatHolds[1].value_or(-1))
        .arg(s.boatLoad)
        .arg(s.boatSide ? int(*s.boatSide) : 0)
        .arg(s.crossingCount)
        .arg(s.boatMoving)
        .arg(s.message)
        .arg(s.solutionPlaying);
}

void TestGate::checkInChild() {
    // If the gate let End through, the child would end on the spot, before its totals.
    const ChildRow child = runRowInChild(childVariable);
    QVERIFY(child.finished);
    const QString& output = child.output;
    const QString passed = QStringLiteral("PASS   : TestGate::%1(%2)")
                               .arg(QString::fromLatin1(QTest::currentTestFunction()),
                                    QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY2(child.normalExit && child.exitCode == 0 && output.contains(passed) &&
                 output.contains(QStringLiteral(", 0 failed,")),
             qPrintable(output));
}

void TestGate::check() {
    QFETCH(QString, dialog);
    QFETCH(QString, command);
    QFETCH(QString, how);
    if (endsTheProgram(command) && !qEnvironmentVariableIsSet(childVariable)) {
        checkInChild();
        return;
    }
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    if (dialog == QLatin1String("vorFG")) {
        QVERIFY(lastCrossingLands(1));
    } else if (dialog != QLatin1String("solution")) {
        // An explorer aboard: any command that got through would show.
        click("S(3)");
    }

    QString before, after, topBefore, topAfter;
    if (dialog == QLatin1String("solution")) {
        // Between the solution's first and second crossings nothing else may change.
        child<QAction>(QStringLiteral("Soluzione"))->trigger();
        QTest::qWait(100);
        before = describe();
        sendCommand(window.get(), command, how);
        QTest::qWait(150);
        after = describe();
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(after, before);
        return; // the rest of the solution goes with the window
    }
    whenModal(dialog, [&](QWidget* open) {
        before = describe();
        topBefore = QApplication::activeModalWidget()->objectName();
        sendCommand(window.get(), command, how);
        // Longer than Qt's animated click.
        QTest::qWait(150);
        after = describe();
        topAfter = QApplication::activeModalWidget()
                       ? QApplication::activeModalWidget()->objectName()
                       : QString();
        if (QApplication::activeModalWidget() != open && QApplication::activeModalWidget())
            closeByOk(QApplication::activeModalWidget());
        closeByOk(open);
    });
    if (dialog == QLatin1String("VorAiuto"))
        child<QAction>(QStringLiteral("Aiuto"))->trigger();
    else if (dialog == QLatin1String("QMInfo"))
        child<QAction>(QStringLiteral("Info"))->trigger();
    else if (dialog == QLatin1String("VorGnam"))
        click("btnNaviga");
    QTRY_VERIFY_WITH_TIMEOUT(!after.isEmpty(), 5000);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(topAfter, topBefore);
    QCOMPARE(after, before);
}

QTEST_MAIN(TestGate)
#include "test_gate.moc"
