#pragma once
// What the game's dialogs have in common, and where the windows open: the main window at its
// own place, each dialog at its place measured from the main window's client area wherever the
// window manager really put that, and all of them moved onto the screen where that place would
// leave them partly off it.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

class QDialog;
class QFont;
class QWidget;

namespace ui {

// A fixed dialog frame: a title bar with the window menu and a close button, nothing else.
// (Qt's flags always offer an X11 window manager moving and resizing too; the fixed size takes
// resizing away.)
inline constexpr Qt::WindowFlags fixedDialogFrame =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
// No frame at all; setUpDialog also tells an X11 window manager that such a window cannot be
// moved or resized.
inline constexpr Qt::WindowFlags frameless = Qt::Dialog | Qt::FramelessWindowHint;

// A dialog's own row in its table: its object name and caption, its frame, its fixed client
// size and its place on the screen in twips, its font and its background colour. Every game
// dialog is modal.
struct DialogRow {
    const char* name;
    const char* caption;
    Qt::WindowFlags frame;
    QSize clientTwips;
    QPoint placeTwips; // see placeDialog
    QFont (*font)();
    QColor background;
};

// Sets the dialog up as its row says and puts it at its place; the row's frame goes to the
// dialog's constructor, QDialog(parent, row.frame).
void setUpDialog(QDialog* dialog, const DialogRow& row);

// The widget the dialogs' places are measured from: a main window's central widget, or the
// parent itself; null without a parent.
QWidget* clientArea(QWidget* parent);

// `window` moved, never resized, so that it lies wholly inside `available`; in a direction in
// which it is too large for that, its top-left corner stays inside.
QRect keepInside(const QRect& available, const QRect& window);

// Puts the main window's client area at ui::mainClientOnScreen, moved onto the screen's
// available area where its frame would not lie wholly inside it; the window manager's frame is
// known only after the window shows, so it is placed again then, once.
void placeMainWindow(QWidget* window, const QWidget* client);

// Puts the dialog's client area at `clientTwips`, a screen position laid out for a main window
// whose client area stands at ui::mainClientOnScreen, moved onto the screen's available area as
// the main window is. Without a client the position is taken as it stands. Where the platform
// does not let programs place windows, the dialog is left alone to be centred over its parent.
void placeDialog(QWidget* dialog, const QWidget* client, QPoint clientTwips);

} // namespace ui
