/*
 * Picks Qt's platform from the session's environment and the program's arguments, and hands it to
 * Qt through QT_QPA_PLATFORM. choosePlatform gathers the facts and chosenPlatform decides from
 * them alone, so it has to run before the QApplication is made.
 */
#include "platformchoice.h"

#include <QList>
#include <QtGlobal>

namespace desktop {

namespace {

bool isGnome(const QByteArray& currentDesktop) {
    // "GNOME", and derivatives that name it, such as "ubuntu:GNOME" or "GNOME-Classic:GNOME".
    const QList<QByteArray> names = currentDesktop.split(':');
    return names.contains("GNOME");
}

} // namespace

QByteArray qtOption(int argc, char* argv[], QByteArrayView option) {
    QByteArray value;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!argv[i])
            continue;
        QByteArrayView arg(argv[i]);
        if (arg.startsWith("--"))
            arg = arg.sliced(1);
        // Stepping over the value keeps it from being read as an option itself; a later match
        // replaces an earlier one.
        if (arg == option)
            value = QByteArray(argv[++i]);
    }
    return value;
}

QByteArray chosenPlatform(const Session& session) {
    if (session.platformAsked || !session.x11Display)
        return {};
    const bool wayland = session.sessionType == "wayland" || session.waylandDisplay;
    if (!wayland || !isGnome(session.currentDesktop))
        return {};
    return session.waylandDisplay ? QByteArray("xcb;wayland") : QByteArray("xcb");
}

void choosePlatform(int argc, char* argv[]) {
    Session session;
    // Null means the option is absent, so -platform with an empty value still counts as asked.
    session.platformAsked = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
                            !qtOption(argc, argv, "-platform").isNull();
    session.sessionType = qgetenv("XDG_SESSION_TYPE");
    session.currentDesktop = qgetenv("XDG_CURRENT_DESKTOP");
    session.waylandDisplay = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    session.x11Display = !qEnvironmentVariableIsEmpty("DISPLAY");
    if (const QByteArray platform = chosenPlatform(session); !platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

} // namespace desktop
