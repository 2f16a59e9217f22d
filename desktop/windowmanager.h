#pragma once
// What the game asks of the window manager beyond Qt's window flags, and what it learns from it.

#include <QSize>
#include <QWindow>

namespace desktop {

// The window manager's frame around a top-level window, in device pixels, as it answers a
// request for it made with an unmapped window before any of the program's own is shown; empty
// where no window manager answers (then there is no frame to allow for). Waits for the answer
// in the event loop, a quarter second at most.
QSize managerFrame();

// Tells an X11 window manager that the window has no decorations and offers no functions at
// all, not even moving and resizing, which Qt's window flags always offer; written anew each
// time before the window is mapped. Nothing on other platforms.
void offerNoFunctions(WId window);

// Where the X input focus already rests on the window, takes it off and puts it straight back,
// so that the program hears it arrive. A window manager may give the focus to the main window
// while a modal dialog is up (KWin does, on a click on it); Qt then hands it on to the dialog,
// in vain, and once the dialog has gone nobody tells Qt that the keys go to the main window,
// since asking for the focus the window already has changes nothing. Nothing elsewhere.
void focusAgain(WId window);

// Whether the platform lets programs place their windows: Wayland compositors ignore a
// client's wish for a position.
bool programsPlaceWindows();

} // namespace desktop
