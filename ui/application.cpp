#include "application.h"

#include "appinfo.h"
#include "commandinput.h"
#include "pictures.h"
#include "platformchoice.h"
#include "style.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace ui {

namespace {

constexpr char applicationName[] = "vorraks";
constexpr char scaleFactorVariable[] = "QT_SCALE_FACTOR";
constexpr char screenFactorsVariable[] = "QT_SCREEN_SCALE_FACTORS";
constexpr char roundingPolicyVariable[] = "QT_SCALE_FACTOR_ROUNDING_POLICY";
constexpr char platformCategory[] = "qt.qpa.plugin";
constexpr char xcbCategory[] = "qt.qpa.xcb";

// The main window's client area at scale 1, which every scale must leave on the screen.
constexpr QSize mainClientPixels(443, 367);

QtMessageHandler previousHandler = nullptr;

// The display Qt's X11 plugin was told to open with -display, which wins over DISPLAY.
QString displayArgument;
// While the screens are measured before the real start, Qt's words are its second time's.
bool measuring = false;

// While the QApplication is being made, Qt's word on each platform plugin it could not start is
// held back: if none starts, the game's own line says it all; if one does, they are passed on
// once the application is set up.
std::atomic<bool> startingUp = false;
QStringList triedPlatforms;
std::vector<std::pair<QtMsgType, QString>> heldMessages;

// What a platform plugin failure of Qt's says was tried: the platform and the display it looked
// for, or that its plugin is not there at all; empty for any other message.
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
    if (platform == QLatin1String("xcb"))
        return QStringLiteral("xcb (X11) with %1")
            .arg(displayArgument.isNull() ? display("DISPLAY")
                                          : QStringLiteral("-display %1").arg(displayArgument));
    if (platform.startsWith(QLatin1String("wayland")))
        return QStringLiteral("%1 with %2").arg(platform, display("WAYLAND_DISPLAY"));
    return platform;
}

// Qt's X11 plugin's own word that it found no X server, which the game's line says better.
bool isNoConnection(const QMessageLogContext& context, const QString& message) {
    return context.category && qstrcmp(context.category, xcbCategory) == 0 &&
           message.startsWith(QLatin1String("could not connect to display"));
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
    if (isPlatformFailure(type, message)) {
        const QString tried = triedPlatforms.isEmpty()
                                  ? QStringLiteral("Qt's default platform")
                                  : triedPlatforms.join(QStringLiteral(", then "));
        std::fprintf(stderr,
                     "%s: needs a graphical desktop (X11 or Wayland) and could not open one; "
                     "tried %s.\n",
                     applicationName, qPrintable(tried));
        std::fflush(nullptr);
        std::_Exit(EXIT_FAILURE);
    }
    if (startingUp && (type == QtWarningMsg || type == QtInfoMsg)) {
        if (context.category && qstrcmp(context.category, platformCategory) == 0) {
            if (const QString attempt = failedAttempt(message); !attempt.isEmpty()) {
                triedPlatforms.append(attempt);
                if (!measuring)
                    heldMessages.emplace_back(type, message);
                return;
            }
        }
        if (measuring)
            return;
        if (isNoConnection(context, message)) {
            heldMessages.emplace_back(type, message);
            return;
        }
    }
    pass(type, context, message);
}

// The last -display Qt's X11 plugin reads, with one dash or two, as it reads them.
QString readDisplayArgument(int argc, char* argv[]) {
    QString display;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!argv[i])
            continue;
        QByteArrayView arg(argv[i]);
        if (arg.startsWith("--"))
            arg = arg.sliced(1);
        if (arg == "-display")
            display = QString::fromLocal8Bit(argv[++i]);
    }
    return display;
}

bool asksForMore(const char* variable) {
    const QList<QByteArray> entries = qgetenv(variable).split(';');
    return std::any_of(entries.begin(), entries.end(), [](const QByteArray& entry) {
        return entry.mid(entry.lastIndexOf('=') + 1).toInt() > 1;
    });
}

struct ScreenRoom {
    QByteArray name;
    int largest;
};

// Each screen's name and the largest scale its size holds at the platform's own factor, in Qt's
// order of screens, and which is the primary. Qt reads the scale factors only while its
// application is being made, and has no public way to change them afterwards, yet the screens
// are known only once an application exists: so a first one is made for this alone, with the
// same arguments and none of the user's factors, and closed again before the real one.
struct Screens {
    std::vector<ScreenRoom> rooms;
    qsizetype primary = 0;
};

Screens measureScreens(int argc, char* argv[]) {
    const QByteArray global = qgetenv(scaleFactorVariable);
    const QByteArray screens = qgetenv(screenFactorsVariable);
    qunsetenv(scaleFactorVariable);
    qunsetenv(screenFactorsVariable);
    // Qt takes its own options out of the arguments it is given; the real start needs them too.
    std::vector<QByteArray> copies(argv, argv + argc);
    std::vector<char*> arguments;
    for (QByteArray& copy : copies)
        arguments.push_back(copy.data());
    arguments.push_back(nullptr);
    int count = argc;

    Screens found;
    measuring = true;
    {
        QGuiApplication probe(count, arguments.data());
        const QList<QScreen*> all = QGuiApplication::screens();
        for (const QScreen* screen : all)
            found.rooms.push_back(
                {screen->name().toLocal8Bit(), largestScale(screen->geometry().size())});
        found.primary = std::max<qsizetype>(0, all.indexOf(QGuiApplication::primaryScreen()));
    }
    measuring = false;
    // The real start tries the platforms again and says so itself.
    triedPlatforms.clear();
    heldMessages.clear();

    if (!global.isNull())
        qputenv(scaleFactorVariable, global);
    if (!screens.isNull())
        qputenv(screenFactorsVariable, screens);
    return found;
}

// The user's factors made whole, and where any asks for more than 1, no larger than the screens
// hold: a screen's own factor for that screen, the factor for all of them for the primary
// screen at its own factor.
void makeScaleFactorsWhole(int argc, char* argv[]) {
    for (const char* variable : {scaleFactorVariable, screenFactorsVariable})
        if (qEnvironmentVariableIsSet(variable))
            qputenv(variable, wholeScaleFactors(qgetenv(variable)));
    if (!asksForMore(scaleFactorVariable) && !asksForMore(screenFactorsVariable))
        return;
    const Screens screens = measureScreens(argc, argv);
    if (screens.rooms.empty())
        return;

    int primaryFactor = 1;
    if (qEnvironmentVariableIsSet(screenFactorsVariable)) {
        const auto roomOf = [&](qsizetype index, const QByteArray& name) -> const ScreenRoom* {
            if (name.isEmpty())
                return index < qsizetype(screens.rooms.size()) ? &screens.rooms[index] : nullptr;
            for (const ScreenRoom& room : screens.rooms)
                if (room.name == name)
                    return &room;
            return nullptr;
        };
        const ScreenRoom* primary = &screens.rooms[screens.primary];
        qputenv(screenFactorsVariable,
                wholeScaleFactors(qgetenv(screenFactorsVariable),
                                  [&](qsizetype index, const QByteArray& name) {
                                      const ScreenRoom* room = roomOf(index, name);
                                      return room ? room->largest : std::numeric_limits<int>::max();
                                  }));
        const QList<QByteArray> entries = qgetenv(screenFactorsVariable).split(';');
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const qsizetype equals = entries[i].lastIndexOf('=');
            if (roomOf(i, equals >= 0 ? entries[i].left(equals) : QByteArray()) == primary)
                primaryFactor = std::max(1, entries[i].mid(equals + 1).toInt());
        }
    }
    if (qEnvironmentVariableIsSet(scaleFactorVariable)) {
        const int largest = std::max(1, screens.rooms[screens.primary].largest / primaryFactor);
        qputenv(scaleFactorVariable,
                wholeScaleFactors(qgetenv(scaleFactorVariable),
                                  [largest](qsizetype, const QByteArray&) { return largest; }));
    }
}

} // namespace

void prepareApplication(int argc, char* argv[]) {
    // Qt rounds the screen's own factor by this policy, but multiplies the user's factors in as
    // they stand; made whole first, they keep the pixel art sharp at every scale.
    qunsetenv(roundingPolicyVariable);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    displayArgument = readDisplayArgument(argc, argv);
    choosePlatform(argc, argv);

    startingUp = true;
    previousHandler = qInstallMessageHandler(handleMessage);
    makeScaleFactorsWhole(argc, argv);
}

void prepareApplication() {
    static char name[] = "vorraks";
    static char* arguments[] = {name, nullptr};
    prepareApplication(1, arguments);
}

void setUpApplication(QApplication& app) {
    if (startingUp.exchange(false)) {
        const QByteArray category(platformCategory);
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        for (const auto& [type, message] : heldMessages)
            pass(type, context, message);
        heldMessages.clear();
    }

    // No display name: Qt would append it to every window's title.
    app.setApplicationName(QLatin1String(applicationName));
    app.setDesktopFileName(QString::fromLatin1(appinfo::appId));
    app.setWindowIcon(QIcon(QPixmap::fromImage(pictures::image(Pic::WindowIcon))));
    app.setStyle(style::gameStyle());
    ui::installCommandInput();
}

int wholeScale(double factor, int largest) {
    // Compared before it is converted: a double beyond int's range has no int.
    if (!std::isfinite(factor) || !(factor >= 1.5) || largest <= 1)
        return 1;
    const double whole = std::floor(factor + 0.5);
    return whole >= double(largest) ? largest : static_cast<int>(whole);
}

int largestScale(QSize screen) {
    return std::max(1, std::min(screen.width() / mainClientPixels.width(),
                                screen.height() / mainClientPixels.height()));
}

QByteArray wholeScaleFactors(const QByteArray& factors, const LargestScale& largest) {
    QList<QByteArray> entries = factors.split(';');
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QByteArray& entry = entries[i];
        // A screen's factor may come as "name=factor".
        const qsizetype equals = entry.lastIndexOf('=');
        const QByteArray name = equals >= 0 ? entry.left(equals) : QByteArray();
        bool ok = false;
        const double factor = entry.mid(equals + 1).toDouble(&ok);
        if (ok) {
            const int most = largest ? largest(i, name) : std::numeric_limits<int>::max();
            entry = (equals >= 0 ? name + '=' : QByteArray()) +
                    QByteArray::number(wholeScale(factor, most));
        }
    }
    return entries.join(';');
}

} // namespace ui
