#pragma once
// What the game asks of the window manager beyond Qt's window flags, and what it learns from it.

#include <QObject>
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

// Gives an X11 window the focus back once a modal dialog over it has closed, so that the program
// hears it has the keys. A window manager may give the window the focus while the dialog is up
// (KWin does, on a click on it); Qt then hands it on to the dialog in vain, and once the dialog
// has gone nobody tells Qt that the keys go to the window, since asking for the focus a window
// already has changes nothing: the focus is taken off it and put straight back. Elsewhere the
// window manager is asked to activate it, without a time (KWin refuses Qt's own request after a
// dialog that was rolled up). Nothing on other platforms.
void giveFocusBack(WId window);

// Unrolls the window each time an X11 window manager rolls it up into its title bar, for as long
// as `owner` lives. KWin and GNOME offer rolling up ("shade") even for a modal dialog, and then
// give the keys to a window of their own, so that the game would sit on screen deaf until the
// player unrolled it. Nothing elsewhere.
void keepUnrolled(QObject* owner, WId window);

// Whether the platform lets programs place their windows: Wayland compositors ignore a
// client's wish for a position.
bool programsPlaceWindows();

} // namespace desktop
