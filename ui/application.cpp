#include "application.h"

#include "xcbcalls.h"

#include "appinfo.h"
#include "commandinput.h"
#include "displaydepth.h"
#include "mainwindow.h"
#include "pictures.h"
#include "platformchoice.h"
#include "style.h"

#include <QApplication>
#include <QIcon>
#include <QMenuBar>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <netdb.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace ui {

namespace {

constexpr char scaleFactorVariable[] = "QT_SCALE_FACTOR";
constexpr char screenFactorsVariable[] = "QT_SCREEN_SCALE_FACTORS";
constexpr char roundingPolicyVariable[] = "QT_SCALE_FACTOR_ROUNDING_POLICY";
constexpr char platformCategory[] = "qt.qpa.plugin";
// How often the program has started itself again for a scale the screen holds; a display that
// keeps changing under it gets no more than this.
constexpr char restartsVariable[] = "VORRAKS_SCALE_RESTARTS";
constexpr int mostRestarts = 2;

// No screen made holds the window more than 22 times (15360 x 8640 pixels): a larger factor can
// never fit, and Qt, dividing the screen by it, would lose the screen's size.
constexpr int mostScale = 24;
constexpr int mostFontDpi = 96 * mostScale;

QtMessageHandler previousHandler = nullptr;

// The display Qt's X11 plugin was told to open with -display, which wins over DISPLAY.
QString displayArgument;
// The arguments as given, for starting again; Qt takes its own out of argv.
std::vector<QByteArray> originalArguments;
// The launcher's ids, which Qt takes out of the environment once it reads them: a second start
// must find them there again, so that the launch completes.
std::optional<QByteArray> startupId;
std::optional<QByteArray> activationToken;
int restarts = 0;

// While the QApplication is being made, Qt's word on each platform plugin it could not start is
// noted, so that the game's line can say what was tried.
std::atomic<bool> startingUp = false;
QStringList triedPlatforms;

std::optional<QByteArray> environment(const char* variable) {
    if (!qEnvironmentVariableIsSet(variable))
        return std::nullopt;
    return qgetenv(variable);
}

// Everything written on stderr while the platform starts, Qt's messages and those of the
// libraries under it (Xlib prints its refusals itself), kept in a file of its own: passed on
// once a platform has started, dropped for the one line if none does.
class HeldErrors {
public:
    void hold() {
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
    // Stderr as it was, and what was held back.
    QByteArray release() {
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
    void passOn() {
        const QByteArray held = release();
        if (!held.isEmpty()) {
            std::fwrite(held.constData(), 1, size_t(held.size()), stderr);
            std::fflush(stderr);
        }
    }

private:
    std::FILE* file_ = nullptr;
    int real_ = -1;
};

HeldErrors heldErrors;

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

// Why Qt's X11 plugin could not open the display of that name: the part of the game's line in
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
    // The server is there; what it says to the game's own credentials decides.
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

// What a platform plugin failure of Qt's says was tried: the platform and the display it looked
// for, and why it could not open there, or that its plugin is not there at all; empty for any
// other message.
QString failedAttempt(const QString& message) {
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
        if (!displayArgument.isNull())
            return withReason(QStringLiteral("xcb (X11) with -display %1").arg(displayArgument),
                              whyNoX(displayArgument.toLocal8Bit()));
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

bool isPlatformFailure(QtMsgType type, const QString& message) {
    return type == QtFatalMsg &&
           message.startsWith(QLatin1String(
               "This application failed to start because no Qt platform plugin could be "
               "initialized."));
}

void pass(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (previousHandler)
        previousHandler(type, context, message);
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (startingUp && isPlatformFailure(type, message)) {
        heldErrors.release();
        const QString tried = triedPlatforms.isEmpty()
                                  ? QStringLiteral("Qt's default platform")
                                  : triedPlatforms.join(QStringLiteral(", then "));
        std::fprintf(stderr,
                     "%s: needs a graphical desktop (X11 or Wayland) and could not open one; "
                     "tried %s.\n",
                     appinfo::program, qPrintable(tried));
        std::fflush(nullptr);
        std::_Exit(EXIT_FAILURE);
    }
    if (startingUp && context.category && qstrcmp(context.category, platformCategory) == 0) {
        if (const QString attempt = failedAttempt(message); !attempt.isEmpty())
            triedPlatforms.append(attempt);
    }
    // Any other end while starting up: what was held back comes first, as it was said.
    if (startingUp && type == QtFatalMsg)
        heldErrors.passOn();
    pass(type, context, message);
}

// The window manager's frame around a main window, in device pixels, as it answers a request
// for it made with an unmapped window of Qt's own connection; empty where there is no window
// manager that answers (then there is no frame to allow for).
QSize managerFrame() {
#ifdef VORRAKS_XCB
    xcb_connection_t* connection = xcb::connection();
    if (!connection)
        return QSize(0, 0);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t supportedAtom = xcb::atom(connection, "_NET_SUPPORTED");
    const xcb_atom_t request = xcb::atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = xcb::atom(connection, "_NET_FRAME_EXTENTS");
    const auto property = [connection](xcb_window_t window, xcb_atom_t name, uint32_t length) {
        return xcb::owned(xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, name, XCB_ATOM_ANY, 0, length),
            nullptr));
    };
    {
        const auto supported = property(screen->root, supportedAtom, 4096);
        if (!supported || supported->format != 32)
            return QSize(0, 0);
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
        const int count = xcb_get_property_value_length(supported.get()) / 4;
        if (std::find(atoms, atoms + count, request) == atoms + count)
            return QSize(0, 0);
    }
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    QSize frame(0, 0);
    // The window manager answers at once; a quarter second is for a busy machine.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    while (std::chrono::steady_clock::now() < until) {
        const auto answer = property(window, extents, 4);
        if (answer && answer->format == 32 && xcb_get_property_value_length(answer.get()) == 16) {
            const auto* sides = static_cast<const uint32_t*>(xcb_get_property_value(answer.get()));
            frame = QSize(int(sides[0] + sides[1]), int(sides[2] + sides[3]));
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    xcb_destroy_window(connection, window);
    xcb_flush(connection);
    return frame;
#else
    return QSize(0, 0);
#endif
}

// Qt's own factor for a screen, without the platform's: on X11 and the test platforms that is
// the whole device pixel ratio; a Wayland compositor adds its own scale, which the game leaves
// as it is, so there the factor is what the environment gave.
double qtFactor(const QScreen* screen, qsizetype index) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return screen->devicePixelRatio();
    const double global = qEnvironmentVariableIsSet(scaleFactorVariable)
                              ? qgetenv(scaleFactorVariable).toDouble()
                              : 1.0;
    const double listed =
        listedScaleFactor(qgetenv(screenFactorsVariable), index, screen->name().toLocal8Bit());
    return (global > 0 ? global : 1.0) * (listed > 0 ? listed : 1.0);
}

// Qt reads the scale factors only while its application is being made, before anyone can ask it
// the screens' sizes, and offers no public way to change them afterwards. So the application
// starts with the factors as asked, made whole; once it has its screens, each screen's factor is
// checked against the whole window there (client area, menu bar and the window manager's frame),
// and where one is too large, or not whole, the program starts once more, before it shows any
// window, with the factor for every screen written out. Asking for a scale that fits costs
// nothing more than one frame request; only a scale the screen cannot hold costs a second start.
void checkScale() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    std::vector<double> factors;
    bool anyAbove1 = false;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        factors.push_back(qtFactor(screens[i], i));
        anyAbove1 = anyAbove1 || factors.back() > 1.0;
    }
    if (!anyAbove1)
        return;

    QMenuBar menuBar;
    menuBar.addMenu(QStringLiteral("&Game")); // any entry: only the bar's height counts
    // The whole main window must lie on the screen: its client area, menu bar and frame.
    const QSize window = MainWindow::clientSize() + QSize(0, menuBar.sizeHint().height());
    const QSize frame = managerFrame();
    QByteArrayList wanted;
    bool right = true;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const double factor = factors[size_t(i)];
        const QSize room = (QSizeF(screens[i]->availableGeometry().size()) * factor).toSize();
        const int whole = wholeScale(factor, largestScale(room, window, frame));
        right = right && double(whole) == factor;
        wanted.append(QByteArray::number(whole));
    }
    if (right || restarts >= mostRestarts)
        return;

#ifdef Q_OS_UNIX
    qunsetenv(scaleFactorVariable);
    if (wanted.count("1") == wanted.size()) {
        // Qt lets a listed factor of 1 stand only beside a larger one, and otherwise takes the
        // screen's DPI again: at 1 everywhere, the DPI's factor is turned off, and the fonts'
        // DPI is the one the layout was made for.
        qunsetenv(screenFactorsVariable);
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        qputenv("QT_FONT_DPI", "96");
    } else {
        qputenv(screenFactorsVariable, wanted.join(';'));
    }
    qputenv(restartsVariable, QByteArray::number(restarts + 1));
    if (startupId)
        qputenv("DESKTOP_STARTUP_ID", *startupId);
    if (activationToken)
        qputenv("XDG_ACTIVATION_TOKEN", *activationToken);
    std::vector<char*> arguments;
    for (QByteArray& argument : originalArguments)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    std::fflush(nullptr);
    // The second start gets the real stderr, and says again what this one said.
    const QByteArray held = heldErrors.release();
    execv("/proc/self/exe", arguments.data());
    // No second start: this one goes on at the scale it has, and passes on what it held back.
    qunsetenv(restartsVariable);
    std::fwrite(held.constData(), 1, size_t(held.size()), stderr);
#endif
}

} // namespace

void prepareApplication(int argc, char* argv[]) {
    // Qt rounds the screen's own factor by this policy, but multiplies the user's factors in as
    // they stand; made whole first, they keep the pixel art sharp at every scale.
    qunsetenv(roundingPolicyVariable);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // The last -display, as Qt's X11 plugin reads it.
    const QByteArray display = qtOption(argc, argv, "-display");
    displayArgument = display.isNull() ? QString() : QString::fromLocal8Bit(display);
    choosePlatform(argc, argv);
    originalArguments.assign(argv, argv + argc);
    startupId = environment("DESKTOP_STARTUP_ID");
    activationToken = environment("XDG_ACTIVATION_TOKEN");
    restarts = qEnvironmentVariableIntValue(restartsVariable);
    qunsetenv(restartsVariable);
    // Qt takes any number for the factor of all screens, 0 and below too, which leave no window.
    bool readable = false;
    const double global = qgetenv(scaleFactorVariable).toDouble(&readable);
    if (readable)
        qputenv(scaleFactorVariable, QByteArray::number(wholeScale(global, mostScale)));
    if (qEnvironmentVariableIsSet(screenFactorsVariable))
        qputenv(screenFactorsVariable, wholeScaleFactors(qgetenv(screenFactorsVariable)));
    // Qt takes a font DPI as a screen's factor (DPI / 96).
    if (qEnvironmentVariableIntValue("QT_FONT_DPI") > mostFontDpi)
        qputenv("QT_FONT_DPI", QByteArray::number(mostFontDpi));

    startingUp = true;
    previousHandler = qInstallMessageHandler(handleMessage);
    heldErrors.hold();
}

void prepareApplication() {
    static std::string name(appinfo::program);
    static char* arguments[] = {name.data(), nullptr};
    prepareApplication(1, arguments);
}

void setUpApplication(QApplication& app) {
    // No display name: Qt would append it to every window's title.
    app.setApplicationName(QLatin1String(appinfo::program));
    app.setDesktopFileName(QString::fromLatin1(appinfo::appId));
    app.setWindowIcon(pictures::windowIcon());
    app.setStyle(style::gameStyle());

    if (startingUp.exchange(false)) {
        // A second start says it all again itself.
        checkScale();
        heldErrors.passOn();
    }
    ui::installCommandInput();
    ui::setUpDisplayDepth(app);
}

int wholeScale(double factor, int largest) {
    // Compared before it is converted: a double beyond int's range has no int.
    if (!std::isfinite(factor) || !(factor >= 1.5) || largest <= 1)
        return 1;
    const double whole = std::floor(factor + 0.5);
    return whole >= double(largest) ? largest : static_cast<int>(whole);
}

int largestScale(QSize room, QSize window, QSize frame) {
    if (window.isEmpty())
        return 1;
    return std::max(1, std::min((room.width() - frame.width()) / window.width(),
                                (room.height() - frame.height()) / window.height()));
}

namespace {

struct ListedFactor {
    std::optional<QByteArray> name; // none for an entry that goes by its place
    double factor;
    QByteArray* text;
};

// The entries Qt reads, in order: "name=factor" (the name ends at the last '=') or a factor
// alone, each a number above 0; the rest are skipped.
std::vector<ListedFactor> readFactors(QList<QByteArray>& entries) {
    std::vector<ListedFactor> read;
    for (QByteArray& entry : entries) {
        const qsizetype equals = entry.lastIndexOf('=');
        bool ok = false;
        const double factor = entry.mid(equals + 1).toDouble(&ok);
        if (!ok || !(factor > 0))
            continue;
        read.push_back(
            {equals >= 0 ? std::optional(entry.left(equals)) : std::nullopt, factor, &entry});
    }
    return read;
}

} // namespace

QByteArray wholeScaleFactors(const QByteArray& factors) {
    QList<QByteArray> entries = factors.split(';');
    for (const ListedFactor& listed : readFactors(entries)) {
        const QByteArray whole = QByteArray::number(wholeScale(listed.factor, mostScale));
        *listed.text = listed.name ? *listed.name + '=' + whole : whole;
    }
    return entries.join(';');
}

double listedScaleFactor(const QByteArray& factors, qsizetype index, const QByteArray& name) {
    QList<QByteArray> entries = factors.split(';');
    double found = 0;
    qsizetype number = 0;
    for (const ListedFactor& listed : readFactors(entries)) {
        if (listed.name ? *listed.name == name : number == index)
            found = listed.factor;
        ++number;
    }
    return found;
}

} // namespace ui
