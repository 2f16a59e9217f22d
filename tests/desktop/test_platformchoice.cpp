// Which platform the game asks Qt for, from what the session offers: X11 through XWayland on
// GNOME's Wayland sessions, Qt's own choice everywhere else and whenever the player chose.

#include "platformchoice.h"

#include <QtTest>

#include <vector>

// Checks the choice twice through table-driven tests: once on a Session filled by hand and passed
// to chosenPlatform, and once through choosePlatform, whose result is read back from
// QT_QPA_PLATFORM. Qt Test runs each slot once per row of the function with the same name plus
// _data, and fetches columns by name and type, so both sides must agree. The second test changes
// this process's environment, so each row sets afresh what it depends on.
class TestPlatformChoice : public QObject {
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
    void fromTheSession_data();
    void fromTheSession();
};

void TestPlatformChoice::choice_data() {
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<QByteArray>("desktop");
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<bool>("x11");
    QTest::addColumn<QByteArray>("chosen");
    const QByteArray qts; // Qt's own choice
    QTest::newRow("GNOME on Wayland") << false << QByteArray("wayland") << QByteArray("GNOME")
                                      << true << true << QByteArray("xcb;wayland");
    // The desktop variable is a colon-separated list, so GNOME may be one entry among several; a
    // plain substring search would also take GNOMEish, which a later row rules out.
    QTest::newRow("Ubuntu's GNOME") << false << QByteArray("wayland") << QByteArray("ubuntu:GNOME")
                                    << true << true << QByteArray("xcb;wayland");
    QTest::newRow("GNOME, no session type") << false << QByteArray() << QByteArray("GNOME") << true
                                            << true << QByteArray("xcb;wayland");
    // With no Wayland display there is nothing to fall back on, so the answer is xcb alone,
    // without the second name.
    QTest::newRow("GNOME, Wayland display not yet set")
        << false << QByteArray("wayland") << QByteArray("GNOME") << false << true
        << QByteArray("xcb");
    QTest::newRow("GNOME without XWayland")
        << false << QByteArray("wayland") << QByteArray("GNOME") << true << false << qts;
    QTest::newRow("GNOME, platform asked")
        << true << QByteArray("wayland") << QByteArray("GNOME") << true << true << qts;
    QTest::newRow("GNOME on X11") << false << QByteArray("x11") << QByteArray("GNOME") << false
                                  << true << qts;
    QTest::newRow("KDE on Wayland")
        << false << QByteArray("wayland") << QByteArray("KDE") << true << true << qts;
    QTest::newRow("a desktop named like GNOME")
        << false << QByteArray("wayland") << QByteArray("GNOMEish") << true << true << qts;
    QTest::newRow("no desktop named")
        << false << QByteArray("wayland") << QByteArray() << true << true << qts;
}

void TestPlatformChoice::choice() {
    QFETCH(bool, asked);
    QFETCH(QByteArray, sessionType);
    QFETCH(QByteArray, desktop);
    QFETCH(bool, wayland);
    QFETCH(bool, x11);
    QFETCH(QByteArray, chosen);
    // The local variable desktop does not hide the namespace here, because a name before :: is
    // looked up only among namespaces and types.
    desktop::Session session;
    session.platformAsked = asked;
    session.sessionType = sessionType;
    session.currentDesktop = desktop;
    session.waylandDisplay = wayland;
    session.x11Display = x11;
    QCOMPARE(desktop::chosenPlatform(session), chosen);
}

void TestPlatformChoice::fromTheSession_data() {
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QByteArray>("asked");
    QTest::addColumn<QByteArray>("chosen");
    QTest::newRow("nothing asked") << QByteArrayList{} << QByteArray() << QByteArray("xcb;wayland");
    // The platform named on the command line must leave the variable without a value; qgetenv
    // gives an empty array for an unset one.
    QTest::newRow("-platform") << QByteArrayList{"-platform", "wayland"} << QByteArray()
                               << QByteArray();
    QTest::newRow("--platform") << QByteArrayList{"--platform", "wayland"} << QByteArray()
                                << QByteArray();
    QTest::newRow("QT_QPA_PLATFORM")
        << QByteArrayList{} << QByteArray("wayland") << QByteArray("wayland");
    QTest::newRow("another argument")
        << QByteArrayList{"-style", "fusion"} << QByteArray() << QByteArray("xcb;wayland");
}

// In a GNOME Wayland session, as the program reads it.
void TestPlatformChoice::fromTheSession() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArray, asked);
    QFETCH(QByteArray, chosen);
    qputenv("XDG_SESSION_TYPE", "wayland");
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    qputenv("DISPLAY", ":0");
    // Clears what the row before left: after "nothing asked" the variable holds "xcb;wayland",
    // which would otherwise count as asked for.
    if (asked.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    else
        qputenv("QT_QPA_PLATFORM", asked);
    QByteArrayList all = QByteArrayList{"vorraks"} + arguments;
    std::vector<char*> argv;
    // By reference, so that the pointers lead into the elements of all, which must stay unchanged
    // until choosePlatform returns.
    for (QByteArray& argument : all)
        argv.push_back(argument.data());
    // The closing null of a real argv; it is not counted, since argc comes from all.
    argv.push_back(nullptr);
    desktop::choosePlatform(int(all.size()), argv.data());
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), chosen);
}

// Runs without an application object, as the platform has to be settled before a QGuiApplication
// is built.
QTEST_APPLESS_MAIN(TestPlatformChoice)
#include "test_platformchoice.moc"
