#pragma once
// Where the dialogs open: each at its own place, measured from the main window's client area
// wherever the window manager really put that.

#include <QPoint>
#include <QSize>
#include <Qt>

class QColor;
class QDialog;
class QFont;
class QString;
class QWidget;

namespace ui {

// A fixed dialog frame: a title bar with the window menu and a close button, nothing else.
inline constexpr Qt::WindowFlags fixedDialogFrame =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
// No frame at all.
inline constexpr Qt::WindowFlags frameless = Qt::Dialog | Qt::FramelessWindowHint;

// What every game dialog shares: its name and caption, modal, its fixed client size in twips,
// its font and its background colour.
void setUpDialog(QDialog* dialog, const QString& name, const QString& caption, QSize clientTwips,
                 const QFont& font, const QColor& background);

// The widget the dialogs' places are measured from: a main window's central widget, or the
// parent itself; null without a parent.
QWidget* clientArea(QWidget* parent);

// Puts the dialog's client area at `clientTwips`, a screen position laid out for a main window
// whose client area stands at ui::mainClientOnScreen. Without a client the position is taken as
// it stands. Where the platform does not let programs place windows, the dialog is left alone
// to be centred over its parent.
void placeDialog(QWidget* dialog, const QWidget* client, QPoint clientTwips);

} // namespace ui
