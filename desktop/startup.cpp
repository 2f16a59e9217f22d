#include "startup.h"

#include "platformchoice.h"
#include "scale.h"
#include "windowmanager.h"
#include "xcbcalls.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/auxv.h>
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace desktop {

namespace {

constexpr char scaleFactorVariable[] = "QT_SCALE_FACTOR";
constexpr char screenFactorsVariable[] = "QT_SCREEN_SCALE_FACTORS";
constexpr char roundingPolicyVariable[] = "QT_SCALE_FACTOR_ROUNDING_POLICY";
constexpr char platformCategory[] = "qt.qpa.plugin";
// How often the program has started itself again for a scale the screen holds; a display that
// keeps changing under it gets no more than this. The count is written with the process id,
// which an exec keeps: a value the game did not write for this very process counts as none.
constexpr char restartsVariable[] = "VORRAKS_SCALE_RESTARTS";
constexpr int mostRestarts = 2;
constexpr char fontDpiVariable[] = "QT_FONT_DPI";
constexpr char dpiPolicyVariable[] = "QT_DPI_ADJUSTMENT_POLICY";
constexpr char highDpiScalingVariable[] = "QT_ENABLE_HIGHDPI_SCALING";
// The DPI the layout is made for, 15 twips to the pixel: its text is the size of scale 1's.
constexpr int layoutDpi = 96;
constexpr int mostFontDpi = layoutDpi * mostScale;

// Qt's message handler is a plain function, and one for the process: it finds the start under
// way here, and the handler it took over from.
std::atomic<Startup*> current = nullptr;
std::atomic<QtMessageHandler> previousHandler = nullptr;

std::optional<QByteArray> environment(const char* variable) {
    if (!qEnvironmentVariableIsSet(variable))
        return std::nullopt;
    return qgetenv(variable);
}

// A name as the one line shows it: control characters written out, so that a newline in a
// display's name cannot split the line.
QString shown(const QString& text) {
    QString out;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == '\n')
            out += QLatin1String("\\n");
        else if (code == '\t')
            out += QLatin1String("\\t");
        else if (code < 0x20 || (code >= 0x7f && code < 0xa0))
            out += QStringLiteral("\\x%1").arg(int(code), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QString shown(const QByteArray& text) {
    return shown(QString::fromLocal8Bit(text));
}

#ifdef Q_OS_UNIX
QByteArray processId() {
    return QByteArray::number(qint64(getpid()));
}
#endif

#ifdef Q_OS_LINUX
// What /proc/self/exe is to this process: the game's own file; the dynamic loader the player ran
// the game with (`ld-linux-x86-64.so.2 ./vorraks`); or another program the game runs under, such
// as valgrind, whose own start the game cannot repeat.
enum class Runner { Game, Loader, Other };

Runner runner() {
    // Read only, so in a mapping of the game's own file.
    static const char here = 0;
    const auto address = reinterpret_cast<std::uintptr_t>(&here);
    QFile maps(QStringLiteral("/proc/self/maps"));
    QByteArray file;
    if (maps.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : maps.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            const QList<QByteArray> range = fields.value(0).split('-');
            bool fromRead = false;
            bool toRead = false;
            const std::uintptr_t from = range.value(0).toULongLong(&fromRead, 16);
            const std::uintptr_t to = range.value(1).toULongLong(&toRead, 16);
            if (fromRead && toRead && address >= from && address < to) {
                file = fields.size() >= 6 ? line.mid(line.indexOf('/')) : QByteArray();
                break;
            }
        }
    }
    struct stat exe {};
    struct stat game {};
    // A file replaced since it started cannot be compared: /proc/self/exe is still the game.
    if (file.isEmpty() || stat(file.constData(), &game) != 0)
        return Runner::Game;
    if (stat("/proc/self/exe", &exe) == 0 && exe.st_dev == game.st_dev && exe.st_ino == game.st_ino)
        return Runner::Game;
    // Started by the loader itself, the process has no interpreter of its own.
    return getauxval(AT_BASE) == 0 ? Runner::Loader : Runner::Other;
}

// The arguments the system started this process with, before the loader and Qt took theirs.
std::vector<QByteArray> commandLine() {
    QFile file(QStringLiteral("/proc/self/cmdline"));
    std::vector<QByteArray> arguments;
    if (!file.open(QIODevice::ReadOnly))
        return arguments;
    QByteArray all = file.readAll();
    if (all.endsWith('\0'))
        all.chop(1);
    for (const QByteArray& argument : all.split('\0'))
        arguments.push_back(argument);
    return arguments;
}
#endif

// The count in VORRAKS_SCALE_RESTARTS where this process wrote it before its exec, else 0.
int restartsWritten() {
#ifdef Q_OS_UNIX
    const QByteArrayList parts = qgetenv(restartsVariable).split(':');
    bool readable = false;
    const int count = parts.value(0).toInt(&readable);
    if (parts.size() != 2 || !readable || parts[1] != processId() || count < 1 ||
        count > mostRestarts)
        return 0;
    return count;
#else
    return 0;
#endif
}

// The platforms Qt tries where none is asked for (Qt's own order on Linux since 6.3): Wayland
// where the session offers it, then X11.
QByteArrayList defaultPlatforms() {
    QByteArrayList platforms;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland")
        platforms.append("wayland");
    platforms.append("xcb");
    return platforms;
}

#ifdef Q_OS_UNIX
// Whether anything listens on a local socket of this path, in the abstract namespace first
// where `abstract` (as X servers on Linux listen), then on the file.
bool listensLocally(const QByteArray& path, bool abstract) {
    for (const bool inAbstract : {abstract, false}) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const qsizetype offset = inAbstract ? 1 : 0;
        if (path.size() + offset >= qsizetype(sizeof(address.sun_path)))
            return false;
        std::memcpy(address.sun_path + offset, path.constData(), size_t(path.size()));
        const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size());
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        const bool answered = ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0;
        close(fd);
        if (answered)
            return true;
        if (!inAbstract)
            break;
    }
    return false;
}

bool listensOnNetwork(const QByteArray& host, int port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.constData(), QByteArray::number(port).constData(), &hints, &found) != 0)
        return false;
    bool answered = false;
    for (addrinfo* at = found; at && !answered; at = at->ai_next) {
        const int fd = socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC, at->ai_protocol);
        if (fd < 0)
            continue;
        answered = ::connect(fd, at->ai_addr, at->ai_addrlen) == 0;
        close(fd);
    }
    freeaddrinfo(found);
    return answered;
}
#endif

// Why Qt's X11 plugin could not open the display of that name: the part of the line in
// brackets after it.
QString whyNoX(const QByteArray& name) {
#if defined(VORRAKS_XCB) && defined(Q_OS_UNIX)
    char* host = nullptr;
    int display = 0;
    if (!xcb_parse_display(name.constData(), &host, &display, nullptr))
        return QStringLiteral("not a display name");
    const QByteArray server(host ? host : "");
    std::free(host);
    bool listens = false;
    if (name.startsWith('/'))
        listens = listensLocally(name.left(name.lastIndexOf(':')), false);
    else if (server.isEmpty() || server == "unix")
        listens = listensLocally("/tmp/.X11-unix/X" + QByteArray::number(display), true);
    else
        listens = listensOnNetwork(server, 6000 + display);
    if (!listens)
        return QStringLiteral("no X server there");
    // The server is there; what it says to the program's own credentials decides. A server that
    // turns a client away gives its reason, which libxcb writes on stderr: caught here, it tells
    // a refusal from a connection that broke or never was.
    const int real = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    int reasons[2] = {-1, -1};
    const bool catching = real >= 0 && pipe2(reasons, O_CLOEXEC | O_NONBLOCK) == 0 &&
                          dup2(reasons[1], STDERR_FILENO) >= 0;
    xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    char reason[256];
    const bool refused = catching && read(reasons[0], reason, sizeof reason) > 0;
    if (real >= 0) {
        dup2(real, STDERR_FILENO);
        close(real);
    }
    for (const int end : reasons)
        if (end >= 0)
            close(end);
    if (!failed)
        return QStringLiteral("the X server let the game in, but Qt could not start on it");
    if (refused)
        return QStringLiteral("the X server refused authorisation: the game must run as the "
                              "desktop's own user");
    // libxcb reads a name that begins with '/' as a host, not a socket's path.
    if (name.startsWith('/'))
        return QStringLiteral("the X library cannot reach a server by its socket's path; name "
                              "it as :N");
    return QStringLiteral("the X server closed the connection");
#else
    Q_UNUSED(name);
    return QString();
#endif
}

QString whyNoWayland(const QByteArray& name) {
#ifdef Q_OS_UNIX
    QByteArray path = name;
    if (!path.startsWith('/')) {
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            return QStringLiteral("no XDG_RUNTIME_DIR set");
        path = qgetenv("XDG_RUNTIME_DIR") + '/' + path;
    }
    if (!listensLocally(path, false))
        return QStringLiteral("no compositor at %1").arg(shown(path));
    // A wl_display.sync, which any compositor answers at once.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof(address.sun_path))
        return QStringLiteral("no compositor at %1").arg(shown(path));
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(path.size()));
    const std::uint32_t sync[] = {1, 12u << 16, 2};
    bool sent = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                send(fd, sync, sizeof sync, MSG_NOSIGNAL) == ssize_t(sizeof sync);
    pollfd reply{fd, POLLIN, 0};
    const bool answered = sent && poll(&reply, 1, 1000) > 0;
    char header[8];
    const bool closed = !sent || (answered && recv(fd, header, sizeof header, 0) <= 0);
    if (fd >= 0)
        close(fd);
    if (closed)
        return QStringLiteral("the compositor closed the connection");
    if (!answered)
        return QStringLiteral("the compositor did not answer");
    return QStringLiteral("the compositor let the game in, but Qt could not start on it");
#else
    Q_UNUSED(name);
    return QString();
#endif
}

QString withReason(const QString& attempt, const QString& reason) {
    return reason.isEmpty() ? attempt : QStringLiteral("%1 (%2)").arg(attempt, reason);
}

bool isPlatformFailure(QtMsgType type, const QString& message) {
    return type == QtFatalMsg &&
           message.startsWith(QLatin1String(
               "This application failed to start because no Qt platform plugin could be "
               "initialized."));
}

// Qt's own factor for a screen, without the platform's: on X11 and the test platforms that is
// the whole device pixel ratio; a Wayland compositor adds its own scale, which the game leaves
// as it is, so there the factor is what Qt was given.
double qtFactor(const QScreen* screen, qsizetype index, double global,
                const QByteArray& screenFactors) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return screen->devicePixelRatio();
    const double listed = listedScaleFactor(screenFactors, index, screen->name().toLocal8Bit());
    return (global > 0 ? global : 1.0) * (listed > 0 ? listed : 1.0);
}

// "QT_SCALE_FACTOR unset, QT_SCREEN_SCALE_FACTORS=2": the settings a second start would have.
template <typename Settings> QString described(const Settings& changes) {
    QStringList settings;
    for (const auto& [name, value] : changes) {
        settings.append(
            value ? QStringLiteral("%1=%2").arg(QLatin1String(name), QString::fromLocal8Bit(*value))
                  : QStringLiteral("%1 unset").arg(QLatin1String(name)));
    }
    return settings.join(QStringLiteral(", "));
}

// Calls `shown` once a window of the program is exposed, or after two seconds without one.
class FirstExposure : public QObject {
public:
    FirstExposure(std::function<void()> shown, QObject* application)
        : QObject(application), shown_(std::move(shown)) {
        application->installEventFilter(this);
        QTimer::singleShot(2000, this, [this] { done(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            if (const auto* window = qobject_cast<QWindow*>(watched); window && window->isExposed())
                done();
        }
        return false;
    }

private:
    void done() {
        if (shown_)
            std::exchange(shown_, nullptr)();
        deleteLater();
    }

    std::function<void()> shown_;
};

} // namespace

void Startup::HeldErrors::hold() {
#ifdef Q_OS_UNIX
    std::fflush(stderr);
    // In memory, where the system has that: a /tmp that is read-only or full holds nothing.
#ifdef Q_OS_LINUX
    file_ = memfd_create("vorraks-stderr", MFD_CLOEXEC);
#endif
    if (file_ < 0) {
        if (std::FILE* file = std::tmpfile()) {
            file_ = fcntl(fileno(file), F_DUPFD_CLOEXEC, 0);
            std::fclose(file);
        }
    }
    if (file_ < 0)
        return;
    real_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (real_ < 0 || dup2(file_, STDERR_FILENO) < 0) {
        close(file_);
        file_ = -1;
    }
#endif
}

QByteArray Startup::HeldErrors::release() {
    QByteArray held;
#ifdef Q_OS_UNIX
    const std::lock_guard lock(lock_);
    if (file_ < 0)
        return held;
    std::fflush(stderr);
    dup2(real_, STDERR_FILENO);
    close(real_);
    struct stat status {};
    if (fstat(file_, &status) == 0 && status.st_size > 0) {
        held.resize(qsizetype(status.st_size));
        const ssize_t read = pread(file_, held.data(), size_t(held.size()), 0);
        held.resize(std::max<qsizetype>(0, read));
    }
    close(file_);
    file_ = -1;
#endif
    return held;
}

void Startup::HeldErrors::write(const QByteArray& text) {
#ifdef Q_OS_UNIX
    const std::lock_guard lock(lock_);
    const int out = file_ >= 0 ? real_ : STDERR_FILENO;
    for (qsizetype done = 0; done < text.size();) {
        const ssize_t written = ::write(out, text.constData() + done, size_t(text.size() - done));
        if (written <= 0)
            return;
        done += written;
    }
#else
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fflush(stderr);
#endif
}

void Startup::HeldErrors::passOn() {
    const QByteArray held = release();
    if (!held.isEmpty()) {
        std::fwrite(held.constData(), 1, size_t(held.size()), stderr);
        std::fflush(stderr);
    }
}

Startup::Startup(int argc, char* argv[], const char* program) : program_(program) {
#ifdef Q_OS_LINUX
    restartProgram_ = "/proc/self/exe";
#endif
#ifdef Q_OS_UNIX
    // A stderr whose reader has gone must not end the game: its lines are lost, nothing more.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    // Qt rounds the factor of a screen's DPI by this policy: up, so that a desktop asking for
    // larger text (GNOME's Large Text is 120 DPI) gets the whole game a step larger, where the
    // check below finds that it fits. Qt 6.4 multiplies the user's factors in as they stand
    // (later releases round the listed ones, not QT_SCALE_FACTOR); made whole first, they keep
    // the pixel art sharp at every scale, on either.
    qunsetenv(roundingPolicyVariable);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Ceil);
    // Text at the scale's own size, as at 96 DPI: Qt would otherwise size fonts by the part of
    // the DPI the whole factor leaves over (144 DPI at scale 2 gives 75 % text), and by the whole
    // DPI where it scales nothing. With its DPI scaling turned off the DPI counts as 96, which
    // leaves every factor as it was.
    qputenv(dpiPolicyVariable, "DontAdjustDpi");
    bool scalingSet = false;
    if (qEnvironmentVariableIntValue(highDpiScalingVariable, &scalingSet) <= 0 && scalingSet) {
        qunsetenv(highDpiScalingVariable);
        qputenv(fontDpiVariable, "96");
    }
    // The last -display, as Qt's X11 plugin reads it.
    const QByteArray display = qtOption(argc, argv, "-display");
    displayArgument_ = display.isNull() ? QString() : QString::fromLocal8Bit(display);
    choosePlatform(argc, argv);
    const QByteArray platform = qtOption(argc, argv, "-platform");
    const QByteArray platforms = platform.isNull() ? qgetenv("QT_QPA_PLATFORM") : platform;
    for (const QByteArray& name : platforms.split(';'))
        if (!name.isEmpty())
            platforms_.append(name.split(':').first());
    if (platforms_.isEmpty())
        platforms_ = defaultPlatforms();
    arguments_.assign(argv, argv + argc);
    startupId_ = environment("DESKTOP_STARTUP_ID");
    activationToken_ = environment("XDG_ACTIVATION_TOKEN");
    restarts_ = restartsWritten();
    qunsetenv(restartsVariable);
    // Qt takes any number for the factor of all screens, 0 and below too, which leave no window.
    // Qt 6.4 and 6.8 read it alike, as a double, any text that is no number counting as none.
    bool readable = false;
    const double global = qgetenv(scaleFactorVariable).toDouble(&readable);
    if (readable)
        qputenv(scaleFactorVariable, QByteArray::number(wholeScale(global, mostScale)));
    if (qEnvironmentVariableIsSet(screenFactorsVariable))
        qputenv(screenFactorsVariable, wholeScaleFactors(qgetenv(screenFactorsVariable)));
    // Qt takes a font DPI as a screen's factor (DPI / 96), and one below 96 as 1 but for its
    // text.
    const int fontDpi = qEnvironmentVariableIntValue(fontDpiVariable);
    if (fontDpi > mostFontDpi)
        qputenv(fontDpiVariable, QByteArray::number(mostFontDpi));
    else if (fontDpi > 0 && fontDpi < layoutDpi)
        qputenv(fontDpiVariable, QByteArray::number(layoutDpi));
    globalFactor_ = qEnvironmentVariableIsSet(scaleFactorVariable)
                        ? qgetenv(scaleFactorVariable).toDouble()
                        : 1.0;
    screenFactors_ = qgetenv(screenFactorsVariable);

    current = this;
    previousHandler = qInstallMessageHandler(handleMessage);
    // Qt and the libraries under it end the program themselves on some faults (Xlib's I/O error,
    // for one): what they said is passed on, not lost in the held file.
    static const bool registered = std::atexit(passOnAtExit) == 0;
    Q_UNUSED(registered);
    held_.hold();
    watching_ = true;
    watchdog_ = std::thread([this] { watch(); });
    // The watch lasts while the platform starts: Qt runs its pre-routines once its platform is
    // up, and a program at rest after that is no hang.
    qAddPreRoutine([] {
        if (Startup* start = current)
            start->stopWatching();
    });
}

Startup::~Startup() {
    stopWatching();
    if (starting_.exchange(false))
        held_.passOn();
    Startup* self = this;
    current.compare_exchange_strong(self, nullptr);
}

void Startup::finish(const std::function<QRect()>& window) {
    // A second start says it all again itself.
    if (finished_ || !starting_)
        return;
    finished_ = true;
    checkScale(window);
    stopWatching();
    const auto started = [] {
        Startup* start = current;
        if (start && start->starting_.exchange(false))
            start->held_.passOn();
    };
    if (QCoreApplication* application = QCoreApplication::instance())
        new FirstExposure(started, application);
    else
        started();
}

void Startup::passOnAtExit() {
    Startup* start = current;
    if (start && start->starting_.exchange(false))
        start->held_.passOn();
}

void Startup::stopWatching() {
    {
        const std::lock_guard lock(watchLock_);
        watching_ = false;
    }
    watchEnds_.notify_all();
    if (watchdog_.joinable() && watchdog_.get_id() != std::this_thread::get_id())
        watchdog_.join();
}

// Qt waits without end on a compositor or an X server that takes the connection and never
// answers. The watch ends the start once the program has been waiting, using next to no
// processor, for waitSeconds on end; a start that is only slow (under valgrind, say) works all
// the while and is left alone.
void Startup::watch() {
    using namespace std::chrono;
    // The process's time on the processor where std::clock measures that (POSIX); elsewhere it
    // runs with the wall clock, and the watch never ends a start.
    const auto processorTime = [] {
        return duration_cast<nanoseconds>(duration<double>(double(std::clock()) / CLOCKS_PER_SEC));
    };
    constexpr auto step = milliseconds(250);
    constexpr int steps = waitSeconds * 4;
    std::vector<nanoseconds> spent{processorTime()};
    std::unique_lock lock(watchLock_);
    while (!watchEnds_.wait_for(lock, step, [this] { return !watching_; })) {
        spent.push_back(processorTime());
        if (spent.size() <= size_t(steps))
            continue;
        spent.erase(spent.begin());
        // Waiting, not working: under a twentieth of the time on the processor.
        if (spent.back() - spent.front() < milliseconds(waitSeconds * 1000 / 20)) {
            const QString wait =
                QStringLiteral("did not answer within %1 seconds").arg(waitSeconds);
            noDesktop(currentAttempt(QStringLiteral("the X server ") + wait,
                                     QStringLiteral("the compositor ") + wait));
        }
    }
}

void Startup::handleMessage(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    Startup* start = current;
    // Qt's words just before it ends the program itself (and Xlib's two lines after them): the
    // game's one line instead, the no-desktop line while it starts.
    static const QRegularExpression waylandFault(
        QStringLiteral("^The Wayland connection experienced a fatal error: (.*)$"));
    const QRegularExpressionMatch fault = waylandFault.match(message);
    const bool x11Broke = message.startsWith(QLatin1String("The X11 connection broke"));
    if (start && (x11Broke || fault.hasMatch() ||
                  message.startsWith(QLatin1String("The Wayland connection broke")))) {
        const QString why = x11Broke ? QStringLiteral("the X server closed the connection")
                            : fault.hasMatch()
                                ? QStringLiteral("the connection to the compositor failed")
                                : QStringLiteral("the compositor closed the connection");
        // Qt's word on a failed connection, its system error, last.
        const QString detail =
            fault.hasMatch() ? QStringLiteral(": %1").arg(fault.captured(1)) : QString();
        if (start->starting_) {
            const QString during = why + QLatin1String(" while the game started") + detail;
            start->noDesktop(
                start->attempt(QLatin1String(x11Broke ? "xcb" : "wayland"), false, during, during));
        }
        std::fprintf(stderr, "%s: %s; the game ends.\n", start->program_, qPrintable(why + detail));
        std::fflush(nullptr);
        std::_Exit(EXIT_FAILURE);
    }
    if (start && start->starting_) {
        if (isPlatformFailure(type, message))
            start->noDesktop();
        if (context.category && qstrcmp(context.category, platformCategory) == 0)
            start->noteFailure(message);
        // Any other end while starting up: what was held back comes first, as it was said.
        if (type == QtFatalMsg)
            start->held_.passOn();
    }
    if (const QtMessageHandler previous = previousHandler)
        previous(type, context, message);
}

void Startup::noteFailure(const QString& message) {
    if (const QString attempt = failedAttempt(message); !attempt.isEmpty()) {
        const std::lock_guard lock(triedLock_);
        triedPlatforms_.append(attempt);
    }
}

void Startup::noDesktop(const QString& last) {
    // One line, from whichever thread gets here first: Qt's Wayland thread, the watch, or the
    // main thread.
    static std::mutex ending;
    ending.lock();
    QStringList attempts;
    {
        const std::lock_guard lock(triedLock_);
        attempts = triedPlatforms_;
    }
    if (!last.isEmpty())
        attempts.append(last);
    const QString tried = attempts.isEmpty() ? QStringLiteral("Qt's default platform")
                                             : attempts.join(QStringLiteral(", then "));
    const QByteArray line = QStringLiteral("%1: needs a graphical desktop (X11 or Wayland) and "
                                           "could not open one; tried %2.\n")
                                .arg(QString::fromLocal8Bit(program_), tried)
                                .toLocal8Bit();
    // Straight to the real stderr: Qt's other threads, still starting, write on into the held
    // file until the end.
    std::fflush(nullptr);
    held_.write(line);
    std::_Exit(EXIT_FAILURE);
}

// What a platform plugin failure of Qt's says was tried: the platform and the display it looked
// for, and why it could not open there, or that its plugin is not there at all; empty for any
// other message.
QString Startup::failedAttempt(const QString& message) const {
    static const QRegularExpression pattern(
        QStringLiteral(R"re(^Could not (load|find) the Qt platform plugin "([^"]*)")re"));
    const QRegularExpressionMatch match = pattern.match(message);
    if (!match.hasMatch())
        return QString();
    const QString platform = shown(match.captured(2));
    if (match.captured(1) == QLatin1String("find"))
        return QStringLiteral("%1 (not installed)").arg(platform);
    return attempt(platform, true, {}, {});
}

QString Startup::currentAttempt(const QString& xReason, const QString& waylandReason) const {
    qsizetype tried = 0;
    {
        const std::lock_guard lock(triedLock_);
        tried = triedPlatforms_.size();
    }
    const QString platform = QString::fromLocal8Bit(platforms_.value(tried, platforms_.last()));
    return attempt(shown(platform), false, xReason, waylandReason);
}

// "xcb (X11) with DISPLAY=:5 (why)": the platform, the display it looked for and why it could not
// open there, found out now where `probe`, else the reason given.
QString Startup::attempt(const QString& platform, bool probe, const QString& xReason,
                         const QString& waylandReason) const {
    const auto display = [](const char* variable) {
        return qEnvironmentVariableIsEmpty(variable)
                   ? QStringLiteral("no %1 set").arg(QLatin1String(variable))
                   : QStringLiteral("%1=%2").arg(QLatin1String(variable), shown(qgetenv(variable)));
    };
    if (platform == QLatin1String("xcb")) {
        if (!displayArgument_.isNull())
            return withReason(
                QStringLiteral("xcb (X11) with -display %1").arg(shown(displayArgument_)),
                probe ? whyNoX(displayArgument_.toLocal8Bit()) : xReason);
        const QString attempt = QStringLiteral("xcb (X11) with %1").arg(display("DISPLAY"));
        if (probe && qEnvironmentVariableIsEmpty("DISPLAY"))
            return attempt;
        return withReason(attempt, probe ? whyNoX(qgetenv("DISPLAY")) : xReason);
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
        // Without a name of its own, the Wayland library looks for wayland-0.
        const QByteArray name = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                                    ? QByteArray("wayland-0")
                                    : qgetenv("WAYLAND_DISPLAY");
        return withReason(QStringLiteral("%1 with %2").arg(platform, display("WAYLAND_DISPLAY")),
                          probe ? whyNoWayland(name) : waylandReason);
    }
    return withReason(platform, probe ? QString() : xReason.isEmpty() ? waylandReason : xReason);
}

// Qt reads the scale factors only while its application is being made, before anyone can ask it
// the screens' sizes, and offers no public way to change them afterwards. So the application
// starts with the factors as asked, made whole; once it has its screens, the factor of the screen
// the window opens on is checked against the whole window there (the window and the window
// manager's frame), and where it is too large, or not whole, or the text there is not at the
// scale's own size, the program starts once more, before it shows any window, with the factor
// for every screen written out. Asking for a scale that fits costs nothing more than one frame
// request; only a scale the screen cannot hold costs a second start.
void Startup::checkScale(const std::function<QRect()>& windowPlace) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    const auto sharesName = [&screens](qsizetype i) {
        return std::count_if(screens.begin(), screens.end(), [&](const QScreen* other) {
                   return other->name() == screens[i]->name();
               }) > 1;
    };
    // The factor each screen has, and the one asked for it. Separate X screens may share a
    // name, and Qt keeps one factor for each name, the last listed, leaving the other screens'
    // sizes at their own entries' factors: what was asked for such a screen is its own entry.
    std::vector<double> factors;
    std::vector<double> askedFactors;
    bool anyAbove1 = false;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        factors.push_back(qtFactor(screens[i], i, globalFactor_, screenFactors_));
        const double own =
            sharesName(i) ? listedScaleFactor(screenFactors_, i, screens[i]->name().toLocal8Bit())
                          : 0.0;
        askedFactors.push_back(own > 0 ? globalFactor_ * own : factors.back());
        anyAbove1 = anyAbove1 || factors.back() > 1.0 || askedFactors.back() > 1.0;
    }
    // Qt sizes text by the DPI of the screen a window is on: where it scales nothing, that is the
    // desktop's own (an Xft.dpi of 48 halves it).
    const auto textAtScale = [](const QScreen* screen) {
#ifdef Q_OS_MACOS
        // macOS counts 72 to the inch at every scale, and Qt with it.
        Q_UNUSED(screen);
        return true;
#else
        return qRound(screen->logicalDotsPerInchY()) == layoutDpi;
#endif
    };
    if (!anyAbove1 && std::all_of(screens.begin(), screens.end(), textAtScale))
        return;

    const QRect place = windowPlace();
    const QSize window = place.size();
    // The screen the window opens on is the one that holds its middle, as the window is placed;
    // the others need only whole factors, for a window moved there.
    const QScreen* opening = QGuiApplication::screenAt(place.center());
    if (!opening)
        opening = QGuiApplication::primaryScreen();
    const QSize frame = managerFrame();
    QByteArrayList asked;
    std::vector<int> wanted;
    bool right = textAtScale(opening);
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const double factor = askedFactors[size_t(i)];
        int largest = mostScale;
        if (screens[i] == opening) {
            const QSize room = (QSizeF(opening->availableGeometry().size()) * factor).toSize();
            largest = largestScale(room, window, frame);
        }
        wanted.push_back(wholeScale(factor, largest));
        right = right && double(wanted.back()) == factor && factors[size_t(i)] == factor;
        asked.append(QByteArray::number(factor));
    }
    if (right)
        return;

    // Qt keeps one factor for each screen's name, and separate X screens may share one: those
    // named as the window's take its factor.
    QByteArrayList written;
    const int openingScale = wanted[size_t(screens.indexOf(opening))];
    for (qsizetype i = 0; i < screens.size(); ++i) {
        written.append(QByteArray::number(
            screens[i]->name() == opening->name() ? openingScale : wanted[size_t(i)]));
    }
    Settings changes;
    changes.emplace_back(scaleFactorVariable, std::nullopt);
    if (written.count("1") == written.size()) {
        // Qt lets a listed factor of 1 stand only beside a larger one, and otherwise takes the
        // screen's DPI again: at 1 everywhere, the DPI's factor is turned off, and the fonts'
        // DPI is the one the layout was made for.
        changes.emplace_back(screenFactorsVariable, std::nullopt);
        changes.emplace_back(highDpiScalingVariable, "0");
        changes.emplace_back(fontDpiVariable, "96");
    } else {
        changes.emplace_back(screenFactorsVariable, written.join(';'));
    }
    const bool noWay = restartProgram_.isEmpty();
    const QString why =
        restarts_ >= mostRestarts
            ? QStringLiteral("it started again %1 times already, the screens changing each time")
                  .arg(restarts_)
            : startAgain(changes);
    // No second start. Where the system has no way to start again, this one goes on at the
    // scale it has; else a start that failed ends here rather than leave the window off the
    // screen.
    stopWatching();
    starting_ = false;
    held_.release();
    std::fprintf(stderr,
                 "%s: the window does not fit the screen at scale %s, and the game could not "
                 "start again at %s (%s); %s. Started with %s, it fits.\n",
                 program_, asked.join(';').constData(), written.join(';').constData(),
                 qPrintable(why), noWay ? "it goes on as it is" : "it ends here",
                 qPrintable(described(changes)));
    std::fflush(nullptr);
    if (!noWay)
        std::_Exit(EXIT_FAILURE);
}

QString Startup::startAgain(const Settings& changes) {
#ifdef Q_OS_UNIX
    if (restartProgram_.isEmpty())
        return QStringLiteral("this system gives a program no way to start itself again");
    std::vector<QByteArray> arguments = arguments_;
#ifdef Q_OS_LINUX
    if (restartProgram_ == "/proc/self/exe") {
        switch (runner()) {
        case Runner::Game:
            break;
        case Runner::Loader:
            // The loader again, with what the player gave it, the game's path among it.
            arguments = commandLine();
            break;
        case Runner::Other:
            // Under valgrind, say: /proc/self/exe is the tool, which will not start alone.
            return QStringLiteral("it runs under another program, which it cannot start again as "
                                  "the player started it");
        }
    }
#endif
    for (const auto& [name, value] : changes) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    qputenv(restartsVariable, QByteArray::number(restarts_ + 1) + ':' + processId());
    if (startupId_)
        qputenv("DESKTOP_STARTUP_ID", *startupId_);
    if (activationToken_)
        qputenv("XDG_ACTIVATION_TOKEN", *activationToken_);
    std::vector<char*> pointers;
    for (QByteArray& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    stopWatching();
    std::fflush(nullptr);
    // The second start gets the real stderr, and says again what this one said.
    held_.release();
    execv(restartProgram_.constData(), pointers.data());
    return QStringLiteral("%1: %2").arg(shown(restartProgram_),
                                        QString::fromLocal8Bit(std::strerror(errno)));
#else
    Q_UNUSED(changes);
    return QStringLiteral("this system gives a program no way to start itself again");
#endif
}

} // namespace desktop
