#pragma once
// How Qt's own controls arrive at a screen reader and at the keyboard, in ways Qt leaves out: in
// the screen's own pixels, pressed from the event loop rather than inside the screen reader's
// call, judged against the window on top when they act, and clicked at once on their access key
// rather than after Qt's 100 ms press animation. Nothing here knows the game's own widgets; the
// game adds its own faces beside these (ui/commandinput.cpp).

#include <QObject>
#include <QRect>
#include <QString>

class QScreen;
class QWidget;

namespace desktop {

// Whether the widget's window is the one taking input: the topmost open modal dialog, or any
// window while none is open.
bool onTop(const QWidget* widget);

// A rectangle given in Qt's coordinates on `screen`, in the screen's own pixels. Qt's bridge to
// the accessibility bus passes on an interface's rect() as it stands (Qt 6.4 and 6.8 alike:
// AtSpiAdaptor's GetExtents and GetSize take rect() unconverted), and Qt's own interfaces give
// it in Qt's scaled-down coordinates: a screen reader or a magnifier at scale 2 would point at
// half the distance. A screen keeps its top-left corner in both; everything on it is scaled from
// there.
QRect inScreenPixels(const QRect& logical, const QScreen* screen);
// Where a widget lies, in its screen's own pixels.
QRect inScreenPixels(const QWidget* widget);

// A screen reader's press: answered at once, acted on from the event loop, and judged when it
// acts, since a dialog may have opened meanwhile. A press that opens a dialog would otherwise
// hold the screen reader's call until the dialog closes.
template <typename Act> void pressLater(QObject* target, Act act) {
    QMetaObject::invokeMethod(target, act, Qt::QueuedConnection);
}

// A caption without its access mark ("&Row" is "Row", "&&" one '&'), and its access key as
// written for a screen reader ("Alt+R").
QString withoutAccessMark(QString caption);
QString accessKey(const QString& caption);

// Installs both for the whole application, once the application object exists: the faces of
// main windows, push buttons and menu entries, and access keys that click at once. More calls
// change nothing. It must come before the first control is made: Qt keeps the first
// accessibility interface it makes for an object.
void installControlInput();

} // namespace desktop
