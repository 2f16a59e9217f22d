#pragma once
// Which of Qt's platforms the game asks for where the player asked for none.

#include <QByteArray>
#include <QByteArrayView>

namespace desktop {

// What the session offers and whether the player chose a platform (QT_QPA_PLATFORM or
// -platform).
struct Session {
    bool platformAsked = false;
    QByteArray sessionType;    // XDG_SESSION_TYPE
    QByteArray currentDesktop; // XDG_CURRENT_DESKTOP, a list separated by ':'
    bool waylandDisplay = false;
    bool x11Display = false;
};

// The platforms to try, as QT_QPA_PLATFORM takes them, or empty for Qt's own choice. GNOME's
// compositor draws no frames for Wayland windows, so there X11 through XWayland gives the
// desktop's own frame and lets the dialogs open over the game; Wayland stays the fallback.
QByteArray chosenPlatform(const Session& session);

// The value of the last `option` among the arguments (written with one dash or two, followed by
// its value, as Qt reads its own, -platform and -display among them); null where none is given.
QByteArray qtOption(int argc, char* argv[], QByteArrayView option);

// Reads the session from the environment and the arguments the QApplication will get, and sets
// QT_QPA_PLATFORM to the choice, if any.
void choosePlatform(int argc, char* argv[]);

} // namespace desktop
