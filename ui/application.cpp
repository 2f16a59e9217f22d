#include "application.h"

#include "appinfo.h"
#include "commandinput.h"
#include "pictures.h"
#include "style.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QRegularExpression>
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

QtMessageHandler previousHandler = nullptr;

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
        return QStringLiteral("xcb (X11) with %1").arg(display("DISPLAY"));
    if (platform.startsWith(QLatin1String("wayland")))
        return QStringLiteral("%1 with %2").arg(platform, display("WAYLAND_DISPLAY"));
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
    if (startingUp && (type == QtWarningMsg || type == QtInfoMsg) && context.category &&
        qstrcmp(context.category, platformCategory) == 0) {
        if (const QString attempt = failedAttempt(message); !attempt.isEmpty()) {
            triedPlatforms.append(attempt);
            heldMessages.emplace_back(type, message);
            return;
        }
    }
    pass(type, context, message);
}

void makeScaleFactorsWhole(const char* variable) {
    if (qEnvironmentVariableIsSet(variable))
        qputenv(variable, wholeScaleFactors(qgetenv(variable)));
}

} // namespace

void prepareApplication() {
    // Qt rounds the screen's own factor by this policy, but multiplies the user's factors in as
    // they stand; made whole first, they keep the pixel art sharp at every scale.
    qunsetenv(roundingPolicyVariable);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    makeScaleFactorsWhole(scaleFactorVariable);
    makeScaleFactorsWhole(screenFactorsVariable);

    startingUp = true;
    previousHandler = qInstallMessageHandler(handleMessage);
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

int wholeScale(double factor) {
    return std::max(1, static_cast<int>(std::floor(factor + 0.5)));
}

QByteArray wholeScaleFactors(const QByteArray& factors) {
    QList<QByteArray> entries = factors.split(';');
    for (QByteArray& entry : entries) {
        // A screen's factor may come as "name=factor".
        const qsizetype equals = entry.lastIndexOf('=');
        const QByteArray name = equals >= 0 ? entry.left(equals + 1) : QByteArray();
        bool ok = false;
        const double factor = entry.mid(equals + 1).toDouble(&ok);
        if (ok && factor > 0 && std::isfinite(factor))
            entry = name + QByteArray::number(wholeScale(factor));
    }
    return entries.join(';');
}

} // namespace ui
