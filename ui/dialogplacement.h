#pragma once
// Where the dialogs open: each at its own place, measured from the main window's client area
// wherever the window manager really put that.

#include <QPoint>

class QWidget;

namespace ui {

// The widget the dialogs' places are measured from: a main window's central widget, or the
// parent itself; null without a parent.
QWidget* clientArea(QWidget* parent);

// Puts the dialog's client area at `clientTwips`, a screen position laid out for a main window
// whose client area stands at ui::mainClientOnScreen. Without a client the position is taken as
// it stands. Where the platform does not let programs place windows, the dialog is left alone
// to be centred over its parent.
void placeDialog(QWidget* dialog, const QWidget* client, QPoint clientTwips);

} // namespace ui
