// The application as the program sets it up: every window's caption reaches the window system
// as written, a push button with the focus shows its mark, and without
// a desktop the real program says in one line why, and nothing else, and exits with status 1:
// also where Qt would end it itself, where the display never answers, where stderr has no reader.

#include "application.h"
#include "texts.h"
#include "windowkinds.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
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

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <poll.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace {

// A display server of the test's own on a local socket, for as long as the row runs: it takes
// each connection and closes it at once, or holds it and never says a word.
class FakeServer {
public:
    enum class Way { Closes, Silent, Nonsense };

    // Listens at `path`, in the abstract namespace where `abstract` (as X servers do).
    bool listen(const QByteArray& path, bool abstract, Way way, bool serve = true) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const size_t offset = abstract ? 1 : 0;
        if (size_t(path.size()) + offset >= sizeof(address.sun_path))
            return false;
        std::memcpy(address.sun_path + offset, path.constData(), size_t(path.size()));
        fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size());
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(fd_, 8) != 0) {
            if (fd_ >= 0)
                close(fd_);
            fd_ = -1;
            return false;
        }
        if (!serve)
            return true;
        thread_ = std::thread([this, way] {
            for (int client; (client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
                // To a Wayland client, an event of opcode 7 from wl_display, which has two.
                const std::uint32_t nonsense[] = {1, (8u << 16) | 7};
                if (way == Way::Nonsense)
                    send(client, nonsense, sizeof nonsense, MSG_NOSIGNAL);
                if (way == Way::Closes)
                    close(client);
                else
                    held_.push_back(client);
            }
        });
        return true;
    }

    // Listens at the abstract `path` and passes the first client on to the X server at `target`
    // until that server has sent `bytes`, or for three seconds: then it dies, as a server does,
    // its connection and its socket gone.
    bool passOn(const QByteArray& path, const QByteArray& target, qint64 bytes) {
        if (!listen(path, true, Way::Silent, false))
            return false;
        thread_ = std::thread([this, target, bytes] {
            const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path + 1, target.constData(), size_t(target.size()));
            const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const auto length =
                socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(target.size()));
            QElapsedTimer clock;
            clock.start();
            if (client >= 0 &&
                ::connect(server, reinterpret_cast<sockaddr*>(&address), length) == 0) {
                qint64 sent = 0;
                char buffer[4096];
                while (sent < bytes && clock.elapsed() < 3000) {
                    pollfd ends[] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
                    if (poll(ends, 2, 100) < 0)
                        break;
                    if (ends[0].revents) {
                        const ssize_t got = read(client, buffer, sizeof buffer);
                        if (got <= 0 || write(server, buffer, size_t(got)) != got)
                            break;
                    }
                    if (ends[1].revents) {
                        const ssize_t got =
                            read(server, buffer, size_t(std::min<qint64>(4096, bytes - sent)));
                        if (got <= 0 || write(client, buffer, size_t(got)) != got)
                            break;
                        sent += got;
                    }
                }
            }
            shutdown(fd_, SHUT_RDWR);
            for (const int end : {client, server})
                if (end >= 0)
                    close(end);
        });
        return true;
    }

    ~FakeServer() {
        if (fd_ >= 0)
            shutdown(fd_, SHUT_RDWR);
        if (thread_.joinable())
            thread_.join();
        for (const int client : held_)
            close(client);
        if (fd_ >= 0)
            close(fd_);
    }

private:
    int fd_ = -1;
    std::thread thread_;
    std::vector<int> held_;
};

// A free X display number, and a fake server on its abstract socket; -1 if none could start.
int fakeXServer(const std::function<bool(const QByteArray&)>& listen) {
    for (int display = 700; display < 800; ++display) {
        const QByteArray path = "/tmp/.X11-unix/X" + QByteArray::number(display);
        if (!QFile::exists(QString::fromLatin1(path)) && listen(path))
            return display;
    }
    return -1;
}

// Qt appends an application display name to every window title it passes on, once one is set;
// unset, the display name simply follows the application name.
bool displayNameUnset() {
    // The name is changed for a moment and put back. A display name set on its own would not
    // follow to "probe", so the comparison tells the two cases apart without relying on what the
    // name was before.
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    const bool follows = QGuiApplication::applicationDisplayName() == QLatin1String("probe");
    QCoreApplication::setApplicationName(name);
    return follows;
}

// The plain button colour that focusMarkMismatch expects wherever there is no dot.
const QColor face(192, 192, 192);

// Where the button's picture differs from a dotted rectangle, one pixel in from its border, along
// its top and left sides (marked) or from the plain face there (not marked); empty if nowhere.
QString focusMarkMismatch(QPushButton* button, bool marked) {
    const QImage image = button->grab().toImage();
    // QRect's right and bottom are the last pixels inside, and adjusted moves them by the given
    // amounts. A button of 80 by 25 runs from (0, 0) to (79, 24), so the mark runs from (2, 2) to
    // (76, 21).
    const QRect mark = QRect(QPoint(0, 0), button->size()).adjusted(2, 2, -3, -3);
    const auto check = [&](int x, int y, int along) -> QString {
        // The dots are counted from the mark's own corner, not from the button's: offset 0 is
        // black, 1 is face, 2 is black again. With marked false the whole line has to be face, so
        // a leftover dot is caught as well as a missing one.
        const QColor expected = marked && along % 2 == 0 ? QColor(Qt::black) : face;
        const QColor seen = image.pixelColor(x, y);
        return seen == expected ? QString()
                                : QStringLiteral("(%1, %2) is %3, not %4")
                                      .arg(x)
                                      .arg(y)
                                      .arg(seen.name(), expected.name());
    };
    // The loop stops short of mark.right(), so the far corner is not looked at: with the mark from
    // 2 to 76, columns 2 to 75 are checked. The first wrong pixel ends the search and becomes the
    // failure message.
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
    void serverDies_data();
    void serverDies();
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
    // The platform window exists only once the window has been shown; before that windowHandle()
    // can be null, and the title check below would dereference it.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->windowTitle(), caption);
    // What the platform window is given, which it passes on with nothing appended.
    QCOMPARE(window->windowHandle()->title(), caption);
    // The two titles above are read before Qt would append a display name, so they would match
    // even with one set. Only this check rules that out.
    QVERIFY2(displayNameUnset(), qPrintable(QGuiApplication::applicationDisplayName()));
}

void TestApplication::focusMark_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<bool>("marked");
    // tabs is how many times Tab is pressed before looking, and marked says both whether the
    // button then has the focus and whether the dots are drawn. In the main window the picture box
    // comes between Row and End, so End takes two Tabs.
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
    // Being exposed is not enough here: until the window is active there may be no focus widget,
    // and the key presses below need one to go to.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // The focus widget is asked for again on each round because the Tab before has moved it.
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* target = window->findChild<QPushButton*>(button);
    QVERIFY(target);
    // The focus is checked before the pixels, so that a wrong tab order is not reported as a
    // painting error.
    QCOMPARE(target->hasFocus(), marked);
    const QString wrong = focusMarkMismatch(target, marked);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestApplication::pictureBoxShowsNoFocus() {
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* immagine = window.findChild<QWidget*>(QStringLiteral("Immagine"));
    // Taken while the focus is still on another control, as the picture to compare with.
    const QImage without = immagine->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Without this the last comparison would also pass if Tab had gone elsewhere and the picture
    // box had never had the focus.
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
    // How stderr is given: "" as usual, "read-only /tmp", or "no reader" (the status alone).
    QTest::addColumn<QString>("stderrWay");
    const QString noServer = QStringLiteral(R"( \(no X server there\))");
    // Qt's Wayland plugin is not on every machine (CI runs this once more with it hidden): the
    // line names whichever cause is true.
    const bool waylandInstalled =
        QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                      QStringLiteral("/platforms/libqwayland-generic.so"));
    QTest::newRow("an X display that is not there")
        << QStringList{"DISPLAY=:999"} << QStringList{}
        << R"(tried xcb \(X11\) with DISPLAY=:999)" + noServer + R"(\.$)"
        << ""
        << "";
    QTest::newRow("no DISPLAY, default platform")
        << QStringList{} << QStringList{} << R"(tried xcb \(X11\) with no DISPLAY set\.$)"
        << ""
        << "";
    QTest::newRow("an X server refusing authorisation")
        << QStringList{"DISPLAY=@refusing", "XAUTHORITY=/nonexistent"} << QStringList{}
        << R"(tried xcb \(X11\) with DISPLAY=:\d+ \(the X server refused authorisation: the game )"
           R"(must run as the desktop's own user\)\.$)"
        << ""
        << "";
    // The probe looks where xcb connects: on Linux, the abstract socket first; over TCP, on port
    // 6000 + the display number.
    QTest::newRow("an X server on its abstract socket alone")
        << QStringList{"DISPLAY=@refusing-abstract", "XAUTHORITY=/nonexistent"} << QStringList{}
        << R"(tried xcb \(X11\) with DISPLAY=:\d+ \(the X server refused authorisation: the game )"
           R"(must run as the desktop's own user\)\.$)"
        << ""
        << "";
    QTest::newRow("an X server over TCP")
        << QStringList{"DISPLAY=@refusing-tcp", "XAUTHORITY=/nonexistent"} << QStringList{}
        << R"(tried xcb \(X11\) with DISPLAY=127\.0\.0\.1:\d+ \(the X server refused )"
           R"(authorisation: the game must run as the desktop's own user\)\.$)"
        << ""
        << "";
    QTest::newRow("no X server over TCP")
        << QStringList{"DISPLAY=@silent-tcp"} << QStringList{}
        << R"(tried xcb \(X11\) with DISPLAY=127\.0\.0\.1:\d+)" + noServer + R"(\.$)"
        << ""
        << "";
    QTest::newRow("no Wayland compositor")
        << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=vorraks-none"} << QStringList{}
        << (waylandInstalled
                ? QStringLiteral(R"(tried wayland[^,]* with WAYLAND_DISPLAY=vorraks-none \(no )"
                                 R"(compositor at [^ ]*/vorraks-none\)\.$)")
                : QStringLiteral(R"(tried wayland \(not installed\)\.$)"))
        << ""
        << "";
    // Without WAYLAND_DISPLAY the Wayland library looks for wayland-0.
    QTest::newRow("no Wayland compositor, no WAYLAND_DISPLAY")
        << QStringList{"QT_QPA_PLATFORM=wayland"} << QStringList{}
        << (waylandInstalled
                ? QStringLiteral(R"(tried wayland[^,]* with no WAYLAND_DISPLAY set \(no )"
                                 R"(compositor at @runtime/wayland-0\)\.$)")
                : QStringLiteral(R"(tried wayland \(not installed\)\.$)"))
        << ""
        << "";
    QTest::newRow("a platform not installed")
        << QStringList{} << QStringList{"-platform", "vorraks-none"}
        << R"(tried vorraks-none \(not installed\)\.$)"
        << "xcb"
        << "";
    QTest::newRow("a scale factor asked for")
        << QStringList{"DISPLAY=:999", "QT_SCALE_FACTOR=2"} << QStringList{}
        << R"(tried xcb \(X11\) with DISPLAY=:999)" + noServer + R"(\.$)"
        << ""
        << "";
    // Qt's own arguments win over the environment.
    QTest::newRow("-display over DISPLAY")
        << QStringList{"DISPLAY=:998"} << QStringList{"-display", ":999"}
        << R"(tried xcb \(X11\) with -display :999)" + noServer + R"(\.$)"
        << ":998"
        << "";
    // Qt's X11 plugin takes the last.
    QTest::newRow("-display twice")
        << QStringList{} << QStringList{"-display", ":996", "-display", ":999"}
        << R"(tried xcb \(X11\) with -display :999)" + noServer + R"(\.$)"
        << ":996"
        << "";
    QTest::newRow("--display") << QStringList{} << QStringList{"--display", ":997"}
                               << R"(tried xcb \(X11\) with -display :997)" + noServer + R"(\.$)"
                               << "DISPLAY"
                               << "";
    QTest::newRow("a -display that names no display")
        << QStringList{"DISPLAY=:998"} << QStringList{"-display", "no display"}
        << R"(tried xcb \(X11\) with -display no display \(not a display name\)\.$)"
        << ":998"
        << "";
    QTest::newRow("-platform over QT_QPA_PLATFORM")
        << QStringList{"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=vorraks-none"}
        << QStringList{"-platform", "wayland"} << R"(tried wayland[^,]*\.$)"
        << "xcb"
        << "";
    // Both attempts in order, whether Qt's Wayland plugin is installed or not.
    QTest::newRow("two platforms, one after the other")
        << QStringList{"QT_QPA_PLATFORM=wayland;xcb", "WAYLAND_DISPLAY=vorraks-none",
                       "DISPLAY=:999"}
        << QStringList{}
        << R"(tried wayland[^,]*, then xcb \(X11\) with DISPLAY=:999)" + noServer + R"(\.$)"
        << ""
        << "";
    // A name with control characters is shown escaped: still one line.
    QTest::newRow("a DISPLAY holding a newline")
        << QStringList{"DISPLAY=:7\n1\x01"} << QStringList{}
        << R"(tried xcb \(X11\) with DISPLAY=:7\\n1\\x01 \(not a display name\)\.$)"
        << ""
        << "";
    // A compositor that closes the connection at once: Qt 6.4 ends the program itself, 6.8 gives
    // up on the platform.
    QTest::newRow("a compositor closing at once")
        << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=@closing"} << QStringList{}
        << (waylandInstalled
                ? QStringLiteral(
                      R"(tried wayland with WAYLAND_DISPLAY=vorraks-closing \(the )"
                      R"(compositor closed the connection( while the game started)?\)\.$)")
                : QStringLiteral(R"(tried wayland \(not installed\)\.$)"))
        << ""
        << "";
    // One that takes the connection and never answers: the line within seconds, not a wait.
    QTest::newRow("a compositor that never answers")
        << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=@silent"} << QStringList{}
        << (waylandInstalled
                ? QStringLiteral(R"(tried wayland with WAYLAND_DISPLAY=vorraks-silent \(the )"
                                 R"(compositor did not answer within 5 seconds\)\.$)")
                : QStringLiteral(R"(tried wayland \(not installed\)\.$)"))
        << ""
        << "";
    QTest::newRow("a compositor that speaks nonsense")
        << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=@nonsense"} << QStringList{}
        << (waylandInstalled
                ? QStringLiteral(R"(tried wayland with WAYLAND_DISPLAY=vorraks-nonsense \(the )"
                                 R"((connection to the compositor failed while the game started: )"
                                 R"([^)]*|compositor let the game in, but Qt could not start on )"
                                 R"(it)\)\.$)")
                : QStringLiteral(R"(tried wayland \(not installed\)\.$)"))
        << ""
        << "";
    QTest::newRow("an X server that never answers")
        << QStringList{"DISPLAY=@silent-x"} << QStringList{}
        << R"(tried xcb \(X11\) with DISPLAY=:\d+ \(the X server did not answer within 5 )"
           R"(seconds\)\.$)"
        << ""
        << "";
    // A server that hangs up on the game has not refused it anything.
    QTest::newRow("an X server closing at once")
        << QStringList{"DISPLAY=@closing-x"} << QStringList{}
        << R"(tried xcb \(X11\) with DISPLAY=:\d+ \(the X server closed the connection\)\.$)"
        << "authorisation"
        << "";
    // libxcb 1.15 reads a name beginning with '/' as a host: a connection error, not a refusal;
    // 1.17 takes a socket's path, but none with ":0" after it.
    QTest::newRow("a DISPLAY that is a socket's path")
        << QStringList{"DISPLAY=@refusing-path", "XAUTHORITY=/nonexistent"} << QStringList{}
        << R"(tried xcb \(X11\) with DISPLAY=/tmp/\.X11-unix/X\d+:0 \((the X library cannot )"
           R"(reach a server by its socket's path; name it as :N|not a display name)\)\.$)"
        << "authorisation"
        << "";
    // Held in memory: no temporary file needed.
    QTest::newRow("a read-only /tmp")
        << QStringList{} << QStringList{} << R"(tried xcb \(X11\) with no DISPLAY set\.$)"
        << ""
        << "read-only /tmp";
    QTest::newRow("stderr with no reader") << QStringList{"DISPLAY=:999"} << QStringList{} << ""
                                           << ""
                                           << "no reader";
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
    QFETCH(QString, stderrWay);
    QTemporaryDir runtime;
    FakeServer fake;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "XAUTHORITY"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    for (QString setting : environment) {
        const QString value = setting.section(QLatin1Char('='), 1);
        if (value == QLatin1String("@refusing-path")) {
            const QString display = refusingDisplay(QStringLiteral("refusing"));
            QVERIFY2(!display.isEmpty(), "Xvfb did not start (scripts/install-deps installs it)");
            setting.replace(value, QStringLiteral("/tmp/.X11-unix/X%1:0").arg(display.mid(1)));
        } else if (value.startsWith(QLatin1String("@refusing"))) {
            const QString display = refusingDisplay(value.mid(1));
            QVERIFY2(!display.isEmpty(), "Xvfb did not start (scripts/install-deps installs it)");
            setting.replace(value, display);
        } else if (value == QLatin1String("@silent-tcp")) {
            const QString display = silentTcpDisplay();
            QVERIFY2(!display.isEmpty(), "no TCP port free on the loopback");
            setting.replace(value, display);
        } else if (value == QLatin1String("@silent-x") || value == QLatin1String("@closing-x")) {
            const FakeServer::Way way = value == QLatin1String("@silent-x")
                                            ? FakeServer::Way::Silent
                                            : FakeServer::Way::Closes;
            const int display =
                fakeXServer([&](const QByteArray& path) { return fake.listen(path, true, way); });
            QVERIFY2(display >= 0, "no X display number free for a fake server");
            setting.replace(value, QStringLiteral(":%1").arg(display));
        } else if (value.startsWith(QLatin1Char('@'))) {
            // A compositor of the test's own in the runtime folder.
            const QString name = QStringLiteral("vorraks-") + value.mid(1);
            const FakeServer::Way way = value == QLatin1String("@silent") ? FakeServer::Way::Silent
                                        : value == QLatin1String("@nonsense")
                                            ? FakeServer::Way::Nonsense
                                            : FakeServer::Way::Closes;
            QVERIFY(fake.listen(QFile::encodeName(runtime.filePath(name)), false, way));
            setting.replace(value, name);
        }
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    }
    tried.replace(QLatin1String("@runtime"), QRegularExpression::escape(runtime.path()));

    QProcess program;
    program.setProcessEnvironment(env);
    QString command = QStringLiteral(VORRAKS_PROGRAM);
    if (stderrWay == QLatin1String("read-only /tmp")) {
        // A mount namespace of its own, /tmp read-only in it: the same /tmp, so that a build
        // kept there is still found.
        if (QProcess::execute(QStringLiteral("unshare"),
                              {QStringLiteral("-rm"), QStringLiteral("true")}) != 0)
            QSKIP("unshare cannot make a mount namespace here");
        arguments =
            QStringList{
                QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                QStringLiteral(
                    "mount --bind /tmp /tmp && mount -o remount,bind,ro /tmp && exec \"$0\""),
                command} +
            arguments;
        command = QStringLiteral("unshare");
    }
    int reader[2] = {-1, -1};
    if (stderrWay == QLatin1String("no reader")) {
        QVERIFY(pipe(reader) == 0);
        close(reader[0]);
        const int writer = reader[1];
        program.setChildProcessModifier([writer] { dup2(writer, STDERR_FILENO); });
    }
    QElapsedTimer clock;
    clock.start();
    program.start(command, arguments);
    // In the event loop meanwhile, where the relay to a TCP display works.
    const QDeadlineTimer deadline(20000);
    while (program.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(20);
    QVERIFY(program.state() == QProcess::NotRunning);
    if (reader[1] >= 0)
        close(reader[1]);
    // Whatever the display does: the line within seconds.
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    if (stderrWay == QLatin1String("no reader"))
        return;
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

void TestApplication::serverDies_data() {
    QTest::addColumn<qint64>("bytes");
    // From before the server's first word to after the window is up.
    for (const qint64 bytes :
         {0, 2000, 8000, 16000, 24000, 28000, 32000, 34000, 36000, 38000, 40000, 44000, 1 << 30})
        QTest::addRow("after %lld bytes", bytes) << bytes;
}

// The X server dies at some moment of the start, or just after: one line, the game's, whatever
// the moment, and status 1; never a refusal, and never Xlib's two lines beside Qt's.
void TestApplication::serverDies() {
    QFETCH(qint64, bytes);
    const QString server = refusingDisplay(QStringLiteral("refusing"));
    QVERIFY2(!server.isEmpty(), "Xvfb did not start (scripts/install-deps installs it)");
    FakeServer fake;
    const QByteArray target = "/tmp/.X11-unix/X" + server.mid(1).toLatin1();
    const int display =
        fakeXServer([&](const QByteArray& path) { return fake.passOn(path, target, bytes); });
    QVERIFY2(display >= 0, "no X display number free for a fake server");
    QTemporaryDir runtime;
    QVERIFY(QFile::setPermissions(runtime.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
    // The cookie the server behind wants, for any display.
    env.insert(QStringLiteral("XAUTHORITY"), refusingDir_.filePath(QStringLiteral("authority")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // Shared memory's descriptors do not pass through the stand-in.
    env.insert(QStringLiteral("QT_XCB_NO_MITSHM"), QStringLiteral("1"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VORRAKS_PROGRAM), {});
    QVERIFY(program.waitForFinished(20000));
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    static const QRegularExpression line(
        QStringLiteral(R"(^vorraks: (needs a graphical desktop \(X11 or Wayland\) and could not )"
                       R"(open one; tried xcb \(X11\) with DISPLAY=:\d+ \((no X server there|the )"
                       R"(X server closed the connection while the game started)\)\.|the X )"
                       R"(server closed the connection; the game ends\.)\n$)"));
    QVERIFY2(line.match(errors).hasMatch(), qPrintable(errors));
    qInfo("%s", qPrintable(errors.trimmed()));
}

void TestApplication::offscreenPlatformsStart_data() {
    QTest::addColumn<QString>("platform");
    // These two platforms draw without a display, so the game has to start on them with DISPLAY
    // removed.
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
    // Read while the program is still up, so whatever is in it was passed on during the run and
    // not at exit.
    const QByteArray errors = program.readAllStandardError();
    QVERIFY2(running, errors.constData());
    // The game would not end by itself, and the process has to be gone before its QProcess is
    // destroyed.
    program.kill();
    program.waitForFinished();
    // The unknown style's name shows that Qt's warning came through once the platform had started,
    // instead of being swallowed with the messages of a failed start.
    QVERIFY2(errors.contains("vorraks-none"), errors.constData());
}

// Written out in place of Qt Test's own main so that the tests run in an application set up as the
// program's is, with prepareApplication before QApplication is made and setUpApplication after.
int main(int argc, char* argv[]) {
    ui::prepareApplication(argc, argv);
    QApplication app(argc, argv);
    ui::setUpApplication(app);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_application.moc"
