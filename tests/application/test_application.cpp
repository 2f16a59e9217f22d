// The application as the program sets it up: every window's caption reaches the window system
// as written, a push button with the focus shows its mark, and without
// a desktop the real program says in one line why, and nothing else, and exits with status 1.

#include "application.h"
#include "texts.h"
#include "windowkinds.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <map>
#include <memory>

namespace {

// Qt appends an application display name to every window title it passes on, once one is set;
// unset, the display name simply follows the application name.
bool displayNameUnset() {
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    const bool follows = QGuiApplication::applicationDisplayName() == QLatin1String("probe");
    QCoreApplication::setApplicationName(name);
    return follows;
}

const QColor face(192, 192, 192);

// Where the button's picture differs from a dotted rectangle, one pixel in from its border, along
// its top and left sides (marked) or from the plain face there (not marked); empty if nowhere.
QString focusMarkMismatch(QPushButton* button, bool marked) {
    const QImage image = button->grab().toImage();
    const QRect mark = QRect(QPoint(0, 0), button->size()).adjusted(2, 2, -3, -3);
    const auto check = [&](int x, int y, int along) -> QString {
        const QColor expected = marked && along % 2 == 0 ? QColor(Qt::black) : face;
        const QColor seen = image.pixelColor(x, y);
        return seen == expected ? QString()
                                : QStringLiteral("(%1, %2) is %3, not %4")
                                      .arg(x)
                                      .arg(y)
                                      .arg(seen.name(), expected.name());
    };
    for (int x = mark.left(); x < mark.right(); ++x)
        if (QString wrong = check(x, mark.top(), x - mark.left()); !wrong.isEmpty())
            return wrong;
    for (int y = mark.top(); y < mark.bottom(); ++y)
        if (QString wrong = check(mark.left(), y, y - mark.top()); !wrong.isEmpty())
            return wrong;
    return QString();
}

// Hands each connection to a TCP port on the loopback on to an X server's local socket, in the
// test's event loop: a TCP display that only this machine reaches.
class Relay : public QObject {
public:
    // Listens on 127.0.0.1, on the port of the display number it returns; -1 where none is free.
    int listen(const QString& socket) {
        socket_ = socket;
        for (int display = 100; display < 500; ++display) {
            if (server_.listen(QHostAddress::LocalHost, quint16(6000 + display))) {
                connect(&server_, &QTcpServer::newConnection, this, &Relay::take);
                return display;
            }
        }
        return -1;
    }

private:
    void take() {
        while (QTcpSocket* remote = server_.nextPendingConnection()) {
            connect(remote, &QTcpSocket::disconnected, remote, &QObject::deleteLater);
            auto* local = new QLocalSocket(remote);
            local->connectToServer(socket_);
            if (!local->waitForConnected(5000)) {
                remote->disconnectFromHost();
                continue;
            }
            const auto toLocal = [remote, local] { local->write(remote->readAll()); };
            connect(remote, &QTcpSocket::readyRead, local, toLocal);
            connect(local, &QLocalSocket::readyRead, remote,
                    [remote, local] { remote->write(local->readAll()); });
            connect(local, &QLocalSocket::disconnected, remote, &QTcpSocket::disconnectFromHost);
            toLocal();
        }
    }

    QTcpServer server_;
    QString socket_;
};

// A TCP display on the loopback where nothing listens.
QString silentTcpDisplay() {
    for (int display = 500; display < 900; ++display) {
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, quint16(6000 + display)))
            return QStringLiteral("127.0.0.1:%1").arg(display);
    }
    return QString();
}

} // namespace

class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void captions_data();
    void captions();
    void focusMark_data();
    void focusMark();
    void pictureBoxShowsNoFocus();
    void noDesktop_data();
    void noDesktop();
    void cleanupTestCase();
    void offscreenPlatformsStart_data();
    void offscreenPlatformsStart();

private:
    QString refusingDisplay(const QString& how);
    // The X servers that let in only those with their cookie, by how they listen.
    std::map<QString, std::unique_ptr<QProcess>> refusing_;
    std::map<QString, QString> refusingNames_;
    QTemporaryDir refusingDir_;
    Relay relay_;
};

void TestApplication::captions_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("main window") << Kind::Main << QString::fromUtf8(texts::mainCaption);
    QTest::newRow("eaten") << Kind::Eaten << QString::fromUtf8(texts::eatenCaption);
    QTest::newRow("game over") << Kind::GameOver << QString::fromUtf8(texts::gameOverCaption);
    QTest::newRow("help") << Kind::Help << QString::fromUtf8(texts::helpCaption);
    QTest::newRow("about") << Kind::About << QString::fromUtf8(texts::aboutCaption);
}

void TestApplication::captions() {
    QFETCH(Kind, kind);
    QFETCH(QString, caption);
    auto window = makeWindow(kind);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->windowTitle(), caption);
    // What the platform window is given, which it passes on with nothing appended.
    QCOMPARE(window->windowHandle()->title(), caption);
    QVERIFY2(displayNameUnset(), qPrintable(QGuiApplication::applicationDisplayName()));
}

void TestApplication::focusMark_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<bool>("marked");
    QTest::newRow("main: Row at start") << Kind::Main << "btnNaviga" << 0 << true;
    QTest::newRow("main: Row after Tab") << Kind::Main << "btnNaviga" << 1 << false;
    QTest::newRow("main: End after two Tabs") << Kind::Main << "btnFine" << 2 << true;
    QTest::newRow("main: End at start") << Kind::Main << "btnFine" << 0 << false;
    QTest::newRow("eaten: OK") << Kind::Eaten << "Command1" << 0 << true;
    QTest::newRow("game over: OK") << Kind::GameOver << "Command1" << 0 << true;
    QTest::newRow("help: OK at start") << Kind::Help << "btnOK" << 0 << false;
    QTest::newRow("help: OK after Tab") << Kind::Help << "btnOK" << 1 << true;
    QTest::newRow("about: OK after Tab") << Kind::About << "btn_OK" << 1 << true;
}

void TestApplication::focusMark() {
    QFETCH(Kind, kind);
    QFETCH(QString, button);
    QFETCH(int, tabs);
    QFETCH(bool, marked);
    auto window = makeWindow(kind);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* target = window->findChild<QPushButton*>(button);
    QVERIFY(target);
    QCOMPARE(target->hasFocus(), marked);
    const QString wrong = focusMarkMismatch(target, marked);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestApplication::pictureBoxShowsNoFocus() {
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* immagine = window.findChild<QWidget*>(QStringLiteral("Immagine"));
    const QImage without = immagine->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), immagine);
    QCOMPARE(immagine->grab().toImage(), without);
}

void TestApplication::noDesktop_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    // What the line must end with, as a pattern, and what it must not name. "@refusing" stands
    // for an X server that lets in only those with its cookie (on its socket file and its
    // abstract socket), "@refusing-abstract" for one on its abstract socket alone, and
    // "@refusing-tcp" for the first reached over TCP; "@silent-tcp" for a TCP display where
    // nothing listens; in a pattern, "@runtime" for the XDG_RUNTIME_DIR the program is given.
    QTest::addColumn<QString>("tried");
    QTest::addColumn<QString>("notTried");
    const QString noServer = QStringLiteral(R"( \(no X server there\))");
    // Qt's Wayland plugin is not on every machine (CI runs this once more with it hidden): the
    // line names whichever cause is true.
    const bool waylandInstalled =
        QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                      QStringLiteral("/platforms/libqwayland-generic.so"));
    QTest::newRow("an X display that is not there")
        << QStringList{"DISPLAY=:999"} << QStringList{}
        << R"(tried xcb \(X11\) with DISPLAY=:999)" + noServer + R"(\.$)"
        << "";
    QTest::newRow("no DISPLAY, default platform")
        << QStringList{} << QStringList{} << R"(tried xcb \(X11\) with no DISPLAY set\.$)"
        << "";
    QTest::newRow("an X server refusing authorisation")
        << QStringList{"DISPLAY=@refusing", "XAUTHORITY=/nonexistent"} << QStringList{}
        << R"(tried xcb \(X11\) with DISPLAY=:\d+ \(the X server refused authorisation: the game )"
           R"(must run as the desktop's own user\)\.$)"
        << "";
    // The probe looks where xcb connects: on Linux, the abstract socket first; over TCP, on port
    // 6000 + the display number.
    QTest::newRow("an X server on its abstract socket alone")
        << QStringList{"DISPLAY=@refusing-abstract", "XAUTHORITY=/nonexistent"} << QStringList{}
        << R"(tried xcb \(X11\) with DISPLAY=:\d+ \(the X server refused authorisation: the game )"
           R"(must run as the desktop's own user\)\.$)"
        << "";
    QTest::newRow("an X server over TCP")
        << QStringList{"DISPLAY=@refusing-tcp", "XAUTHORITY=/nonexistent"} << QStringList{}
        << R"(tried xcb \(X11\) with DISPLAY=127\.0\.0\.1:\d+ \(the X server refused )"
           R"(authorisation: the game must run as the desktop's own user\)\.$)"
        << "";
    QTest::newRow("no X server over TCP")
        << QStringList{"DISPLAY=@silent-tcp"} << QStringList{}
        << R"(tried xcb \(X11\) with DISPLAY=127\.0\.0\.1:\d+)" + noServer + R"(\.$)"
        << "";
    QTest::newRow("no Wayland compositor")
        << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=vorraks-none"} << QStringList{}
        << (waylandInstalled
                ? QStringLiteral(R"(tried wayland[^,]* with WAYLAND_DISPLAY=vorraks-none \(no )"
                                 R"(compositor at [^ ]*/vorraks-none\)\.$)")
                : QStringLiteral(R"(tried wayland \(not installed\)\.$)"))
        << "";
    // Without WAYLAND_DISPLAY the Wayland library looks for wayland-0.
    QTest::newRow("no Wayland compositor, no WAYLAND_DISPLAY")
        << QStringList{"QT_QPA_PLATFORM=wayland"} << QStringList{}
        << (waylandInstalled
                ? QStringLiteral(R"(tried wayland[^,]* with no WAYLAND_DISPLAY set \(no )"
                                 R"(compositor at @runtime/wayland-0\)\.$)")
                : QStringLiteral(R"(tried wayland \(not installed\)\.$)"))
        << "";
    QTest::newRow("a platform not installed")
        << QStringList{} << QStringList{"-platform", "vorraks-none"}
        << R"(tried vorraks-none \(not installed\)\.$)"
        << "xcb";
    QTest::newRow("a scale factor asked for")
        << QStringList{"DISPLAY=:999", "QT_SCALE_FACTOR=2"} << QStringList{}
        << R"(tried xcb \(X11\) with DISPLAY=:999)" + noServer + R"(\.$)"
        << "";
    // Qt's own arguments win over the environment.
    QTest::newRow("-display over DISPLAY")
        << QStringList{"DISPLAY=:998"} << QStringList{"-display", ":999"}
        << R"(tried xcb \(X11\) with -display :999)" + noServer + R"(\.$)"
        << ":998";
    // Qt's X11 plugin takes the last.
    QTest::newRow("-display twice")
        << QStringList{} << QStringList{"-display", ":996", "-display", ":999"}
        << R"(tried xcb \(X11\) with -display :999)" + noServer + R"(\.$)"
        << ":996";
    QTest::newRow("--display") << QStringList{} << QStringList{"--display", ":997"}
                               << R"(tried xcb \(X11\) with -display :997)" + noServer + R"(\.$)"
                               << "DISPLAY";
    QTest::newRow("a -display that names no display")
        << QStringList{"DISPLAY=:998"} << QStringList{"-display", "no display"}
        << R"(tried xcb \(X11\) with -display no display \(not a display name\)\.$)"
        << ":998";
    QTest::newRow("-platform over QT_QPA_PLATFORM")
        << QStringList{"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=vorraks-none"}
        << QStringList{"-platform", "wayland"} << R"(tried wayland[^,]*\.$)"
        << "xcb";
    // Both attempts in order, whether Qt's Wayland plugin is installed or not.
    QTest::newRow("two platforms, one after the other")
        << QStringList{"QT_QPA_PLATFORM=wayland;xcb", "WAYLAND_DISPLAY=vorraks-none",
                       "DISPLAY=:999"}
        << QStringList{}
        << R"(tried wayland[^,]*, then xcb \(X11\) with DISPLAY=:999)" + noServer + R"(\.$)"
        << "";
}

// An X server of its own that lets in only clients with its cookie, for as long as the test
// runs, listening as `how` says ("refusing", "refusing-abstract" or "refusing-tcp"); its display
// name, or empty if it could not start.
QString TestApplication::refusingDisplay(const QString& how) {
    if (const auto known = refusingNames_.find(how); known != refusingNames_.end())
        return known->second;
    if (how == QLatin1String("refusing-tcp")) {
        // The first server, through the relay: Xvfb itself would listen on every interface.
        const QString local = refusingDisplay(QStringLiteral("refusing"));
        if (local.isEmpty())
            return QString();
        const int display = relay_.listen(QStringLiteral("/tmp/.X11-unix/X") + local.mid(1));
        const QString name = display < 0 ? QString() : QStringLiteral("127.0.0.1:%1").arg(display);
        return refusingNames_[how] = name;
    }
    QStringList listening{QStringLiteral("-nolisten"), QStringLiteral("tcp")};
    if (how == QLatin1String("refusing-abstract"))
        listening << QStringLiteral("-nolisten") << QStringLiteral("unix");

    // One MIT-MAGIC-COOKIE-1 entry for any display, as Xlib's authority files hold them.
    QByteArray entry;
    const auto field = [&entry](const QByteArray& bytes) {
        entry.append(char(bytes.size() >> 8)).append(char(bytes.size() & 0xff)).append(bytes);
    };
    entry.append('\xff').append('\xff');
    field(QByteArray());
    field(QByteArray());
    field(QByteArrayLiteral("MIT-MAGIC-COOKIE-1"));
    field(QByteArray::fromHex("0123456789abcdef0123456789abcdef"));
    QFile authority(refusingDir_.filePath(QStringLiteral("authority")));
    if (!authority.exists() &&
        (!authority.open(QIODevice::WriteOnly) || authority.write(entry) != entry.size()))
        return QString();
    authority.close();

    auto& server = refusing_[how];
    server = std::make_unique<QProcess>();
    server->start(QStringLiteral("Xvfb"),
                  QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"),
                              QStringLiteral("-auth"), authority.fileName()} +
                      listening);
    QByteArray number;
    QDeadlineTimer deadline(10000);
    while (!number.contains('\n') && !deadline.hasExpired() &&
           server->state() != QProcess::NotRunning) {
        server->waitForReadyRead(100);
        number += server->readAllStandardOutput();
    }
    QString name;
    if (number.contains('\n'))
        name = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    return refusingNames_[how] = name;
}

void TestApplication::cleanupTestCase() {
    for (auto& [how, server] : refusing_) {
        server->terminate();
        server->waitForFinished();
    }
}

void TestApplication::noDesktop() {
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QString, tried);
    QFETCH(QString, notTried);
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "XAUTHORITY"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    for (QString setting : environment) {
        const QString value = setting.section(QLatin1Char('='), 1);
        if (value.startsWith(QLatin1String("@refusing"))) {
            const QString display = refusingDisplay(value.mid(1));
            QVERIFY2(!display.isEmpty(), "Xvfb did not start (scripts/install-deps installs it)");
            setting.replace(value, display);
        } else if (value == QLatin1String("@silent-tcp")) {
            const QString display = silentTcpDisplay();
            QVERIFY2(!display.isEmpty(), "no TCP port free on the loopback");
            setting.replace(value, display);
        }
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    }
    tried.replace(QLatin1String("@runtime"), QRegularExpression::escape(runtime.path()));

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VORRAKS_PROGRAM), arguments);
    // In the event loop meanwhile, where the relay to a TCP display works.
    const QDeadlineTimer deadline(20000);
    while (program.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(20);
    QVERIFY(program.state() == QProcess::NotRunning);
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    // Everything Qt and the libraries under it said is replaced by the game's one line: not even
    // an empty line besides it.
    const QStringList lines = errors.split(QLatin1Char('\n'));
    QVERIFY2(lines.size() == 2 && lines.last().isEmpty(), qPrintable(errors));
    const QString& ours = lines.first();
    QVERIFY2(ours.startsWith(QLatin1String("vorraks: needs a graphical desktop (X11 or Wayland) "
                                           "and could not open one; ")),
             qPrintable(errors));
    QVERIFY2(ours.contains(QRegularExpression(tried)), qPrintable(errors));
    QVERIFY2(notTried.isEmpty() || !ours.contains(notTried), qPrintable(errors));
}

void TestApplication::offscreenPlatformsStart_data() {
    QTest::addColumn<QString>("platform");
    QTest::newRow("offscreen") << "offscreen";
    QTest::newRow("minimal") << "minimal";
}

void TestApplication::offscreenPlatformsStart() {
    QFETCH(QString, platform);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    QProcess program;
    program.setProcessEnvironment(env);
    // Qt warns of a style it lacks while its application is being made: held back, then passed
    // on once the platform has started.
    program.start(QStringLiteral(VORRAKS_PROGRAM),
                  {QStringLiteral("-style"), QStringLiteral("vorraks-none")});
    QVERIFY(program.waitForStarted());
    // Still running after a while: the game is up, not gone with a word about the desktop.
    const bool running = !program.waitForFinished(1500);
    const QByteArray errors = program.readAllStandardError();
    QVERIFY2(running, errors.constData());
    program.kill();
    program.waitForFinished();
    QVERIFY2(errors.contains("vorraks-none"), errors.constData());
}

int main(int argc, char* argv[]) {
    ui::prepareApplication(argc, argv);
    QApplication app(argc, argv);
    ui::setUpApplication(app);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_application.moc"
