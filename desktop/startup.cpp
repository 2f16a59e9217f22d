#include "startup.h"

#include "platformchoice.h"
#include "scale.h"
#include "windowmanager.h"
#include "xcbcalls.h"

#include <QGuiApplication>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>

#ifdef Q_OS_UNIX
#include <netdb.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace desktop {

namespace {

constexpr char scaleFactorVariable[] = "QT_SCALE_FACTOR";
constexpr char screenFactorsVariable[] = "QT_SCREEN_SCALE_FACTORS";
constexpr char roundingPolicyVariable[] = "QT_SCALE_FACTOR_ROUNDING_POLICY";
constexpr char platformCategory[] = "qt.qpa.plugin";
// How often the program has started itself again for a scale the screen holds; a display that
// keeps changing under it gets no more than this.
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
    // The server is there; what it says to the program's own credentials decides.
    xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
    const bool refused = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (refused)
        return QStringLiteral("the X server refused authorisation: the game must run as the "
                              "desktop's own user");
    return QStringLiteral("the X server let the game in, but Qt could not start on it");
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
        return QStringLiteral("no compositor at %1").arg(QString::fromLocal8Bit(path));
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

} // namespace

void Startup::HeldErrors::hold() {
#ifdef Q_OS_UNIX
    std::fflush(stderr);
    file_ = std::tmpfile();
    if (!file_)
        return;
    real_ = dup(STDERR_FILENO);
    if (real_ < 0 || dup2(fileno(file_), STDERR_FILENO) < 0) {
        std::fclose(file_);
        file_ = nullptr;
    }
#endif
}

QByteArray Startup::HeldErrors::release() {
    QByteArray held;
#ifdef Q_OS_UNIX
    if (!file_)
        return held;
    std::fflush(stderr);
    dup2(real_, STDERR_FILENO);
    close(real_);
    struct stat status {};
    if (fstat(fileno(file_), &status) == 0 && status.st_size > 0) {
        held.resize(qsizetype(status.st_size));
        const ssize_t read = pread(fileno(file_), held.data(), size_t(held.size()), 0);
        held.resize(std::max<qsizetype>(0, read));
    }
    std::fclose(file_);
    file_ = nullptr;
#endif
    return held;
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
    arguments_.assign(argv, argv + argc);
    startupId_ = environment("DESKTOP_STARTUP_ID");
    activationToken_ = environment("XDG_ACTIVATION_TOKEN");
    restarts_ = qEnvironmentVariableIntValue(restartsVariable);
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
    held_.hold();
}

Startup::~Startup() {
    if (starting_.exchange(false))
        held_.passOn();
    Startup* self = this;
    current.compare_exchange_strong(self, nullptr);
}

void Startup::finish(const std::function<QRect()>& window) {
    // A second start says it all again itself.
    if (!starting_.exchange(false))
        return;
    checkScale(window);
    held_.passOn();
}

void Startup::handleMessage(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    Startup* start = current;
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
    if (const QString attempt = failedAttempt(message); !attempt.isEmpty())
        triedPlatforms_.append(attempt);
}

void Startup::noDesktop() {
    held_.release();
    const QString tried = triedPlatforms_.isEmpty()
                              ? QStringLiteral("Qt's default platform")
                              : triedPlatforms_.join(QStringLiteral(", then "));
    std::fprintf(stderr,
                 "%s: needs a graphical desktop (X11 or Wayland) and could not open one; "
                 "tried %s.\n",
                 program_, qPrintable(tried));
    std::fflush(nullptr);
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
    const QString platform = match.captured(2);
    if (match.captured(1) == QLatin1String("find"))
        return QStringLiteral("%1 (not installed)").arg(platform);
    const auto display = [](const char* variable) {
        return qEnvironmentVariableIsEmpty(variable)
                   ? QStringLiteral("no %1 set").arg(QLatin1String(variable))
                   : QStringLiteral("%1=%2").arg(QLatin1String(variable),
                                                 qEnvironmentVariable(variable));
    };
    if (platform == QLatin1String("xcb")) {
        if (!displayArgument_.isNull())
            return withReason(QStringLiteral("xcb (X11) with -display %1").arg(displayArgument_),
                              whyNoX(displayArgument_.toLocal8Bit()));
        const QString attempt = QStringLiteral("xcb (X11) with %1").arg(display("DISPLAY"));
        return qEnvironmentVariableIsEmpty("DISPLAY")
                   ? attempt
                   : withReason(attempt, whyNoX(qgetenv("DISPLAY")));
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
        // Without a name of its own, the Wayland library looks for wayland-0.
        const QByteArray name = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                                    ? QByteArray("wayland-0")
                                    : qgetenv("WAYLAND_DISPLAY");
        return withReason(QStringLiteral("%1 with %2").arg(platform, display("WAYLAND_DISPLAY")),
                          whyNoWayland(name));
    }
    return platform;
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
    if (right || restarts_ >= mostRestarts)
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
    const QString why = startAgain(changes);
    // No second start: this one goes on at the scale it has, and says why.
    std::fprintf(stderr,
                 "%s: the window does not fit the screen at scale %s, and the game could not "
                 "start again at %s (%s); it goes on as it is. Started with %s, it fits.\n",
                 program_, asked.join(';').constData(), written.join(';').constData(),
                 qPrintable(why), qPrintable(described(changes)));
    std::fflush(stderr);
}

QString Startup::startAgain(const Settings& changes) {
#ifdef Q_OS_UNIX
    if (restartProgram_.isEmpty())
        return QStringLiteral("this system gives a program no way to start itself again");
    Settings before;
    for (const auto& [name, value] : changes) {
        before.emplace_back(name, environment(name));
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    qputenv(restartsVariable, QByteArray::number(restarts_ + 1));
    if (startupId_)
        qputenv("DESKTOP_STARTUP_ID", *startupId_);
    if (activationToken_)
        qputenv("XDG_ACTIVATION_TOKEN", *activationToken_);
    std::vector<char*> arguments;
    for (QByteArray& argument : arguments_)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    std::fflush(nullptr);
    // The second start gets the real stderr, and says again what this one said.
    const QByteArray held = held_.release();
    execv(restartProgram_.constData(), arguments.data());
    const QString why = QString::fromLocal8Bit(std::strerror(errno));
    // Still this start: its environment as it was, and what it held back passed on.
    qunsetenv(restartsVariable);
    for (const auto& [name, value] : before) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    std::fwrite(held.constData(), 1, size_t(held.size()), stderr);
    return QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(restartProgram_), why);
#else
    Q_UNUSED(changes);
    return QStringLiteral("this system gives a program no way to start itself again");
#endif
}

} // namespace desktop
