// The Game menu read back from the real window against its table (ui/gamemenu.h): each entry's
// place, caption and access key, what it does when chosen by its access keys, and when it is
// available. A row added to the table fails here until the window does what it says.

#include "childrow.h"
#include "gamemenu.h"
#include "modal.h"
#include "window.h"

#include <QAction>
#include <QKeySequence>
#include <QMenuBar>

namespace {

// Set in the child process that runs an entry that ends the program.
constexpr char childVariable[] = "VORRAKS_MENU_ROW_IN_CHILD";

QString captionOf(const char* caption) {
    return QString::fromUtf8(caption);
}

} // namespace

class TestMenu : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init() { QVERIFY(open()); }
    void cleanup() { close(); }
    void entries();
    void bar();
    void chosenByItsKeys_data();
    void chosenByItsKeys();
    void available_data();
    void available();

private:
    QList<QAction*> menuActions() const { return child<QMenu>(menuName())->actions(); }
    static QString menuName() { return QString::fromLatin1(menu::game.name); }
    void choose(const menu::Entry& row);
    void checkInChild();
};

void TestMenu::entries() {
    // In the table's order, and nothing the table does not list.
    const QList<QAction*> actions = menuActions();
    QCOMPARE(actions.size(), int(menu::entries.size()));
    for (std::size_t e = 0; e < menu::entries.size(); ++e) {
        const menu::Entry& row = menu::entries[e];
        QAction* action = actions[int(e)];
        const QString at = QString::fromLatin1(row.name);
        QCOMPARE(action->objectName(), at);
        QCOMPARE(action->isSeparator(), menu::isSeparator(row));
        QCOMPARE(action->text(), captionOf(row.caption));
        if (!menu::isSeparator(row))
            QVERIFY2(QKeySequence::mnemonic(action->text()) ==
                         QKeySequence(Qt::ALT | Qt::Key(menu::accessKey(row.caption))),
                     qPrintable(at));
    }
}

void TestMenu::bar() {
    QMenu* gameMenu = child<QMenu>(menuName());
    QCOMPARE(gameMenu->menuAction()->objectName(), QString::fromLatin1(menu::game.barEntry));
    QCOMPARE(gameMenu->title(), captionOf(menu::game.caption));
    QCOMPARE(window->menuBar()->actions(), QList<QAction*>{gameMenu->menuAction()});
}

void TestMenu::chosenByItsKeys_data() {
    QTest::addColumn<int>("entry");
    for (std::size_t e = 0; e < menu::entries.size(); ++e) {
        if (menu::entries[e].command != menu::Command::None)
            QTest::newRow(menu::entries[e].name) << int(e);
    }
}

void TestMenu::choose(const menu::Entry& row) {
    // The menu's access key, then the entry's own, as a player types them.
    QTest::keyClick(window.get(), Qt::Key(menu::accessKey(menu::game.caption)), Qt::AltModifier);
    // The open menu takes the keys, as it grabs the keyboard on a desktop.
    QTRY_VERIFY(QApplication::activePopupWidget() == child<QMenu>(menuName()));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key(menu::accessKey(row.caption)));
}

void TestMenu::checkInChild() {
    // The child ends with the program, before its totals; anything else is a failure.
    const ChildRow child = runRowInChild(childVariable);
    QVERIFY(child.finished);
    const QString& output = child.output;
    QVERIFY2(child.normalExit && child.exitCode == 0 &&
                 output.contains(QStringLiteral("the entry was chosen")) &&
                 !output.contains(QStringLiteral("Totals:")),
             qPrintable(output));
}

void TestMenu::chosenByItsKeys() {
    QFETCH(int, entry);
    const menu::Entry& row = menu::entries[std::size_t(entry)];
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // What each command does, as the player sees it.
    switch (row.command) {
    case menu::Command::Solution:
        choose(row);
        QTRY_VERIFY(window->game().state().solutionPlaying);
        QCOMPARE(window->game().state().message, texts::automaticSolution);
        return;
    case menu::Command::Help:
    case menu::Command::About: {
        const QString dialog =
            QString::fromLatin1(row.command == menu::Command::Help ? "VorAiuto" : "QMInfo");
        QString opened;
        whenModal(dialog, [&](QWidget* open) {
            opened = open->objectName();
            closeByOk(open);
        });
        choose(row);
        QTRY_COMPARE(opened, dialog);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        return;
    }
    case menu::Command::End:
        if (!qEnvironmentVariableIsSet(childVariable)) {
            checkInChild();
            return;
        }
        std::printf("the entry was chosen\n");
        std::fflush(stdout);
        choose(row);
        QTest::qWait(1000);
        QFAIL("the program went on");
    case menu::Command::None:
        break;
    }
    QFAIL("a command with no check here of what it does");
}

void TestMenu::available_data() {
    QTest::addColumn<bool>("solutionPlays");
    QTest::newRow("during a game") << false;
    QTest::newRow("during the automatic solution") << true;
}

void TestMenu::available() {
    QFETCH(bool, solutionPlays);
    if (solutionPlays) {
        child<QAction>(QStringLiteral("Soluzione"))->trigger();
        QTRY_VERIFY(window->game().state().solutionPlaying);
    }
    const auto expected = [&](menu::Available when) {
        return when == menu::Available::Always || !solutionPlays;
    };
    const QList<QAction*> actions = menuActions();
    QCOMPARE(actions.size(), int(menu::entries.size()));
    for (std::size_t e = 0; e < menu::entries.size(); ++e)
        QVERIFY2(actions[int(e)]->isEnabled() == expected(menu::entries[e].available),
                 menu::entries[e].name);
    QCOMPARE(child<QMenu>(menuName())->menuAction()->isEnabled(), expected(menu::game.available));
}

QTEST_MAIN(TestMenu)
#include "test_menu.moc"
