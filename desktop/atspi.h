#pragma once
// The accessibility bus as Qt's own bridge to it leaves it: the bridge on the bus whenever
// there is one, whether a screen reader listens there, and the one AT-SPI signal the bridge
// leaves out.

#include <QAccessible>
#include <QObject>

namespace desktop {

// Before the QApplication is made: Qt's bridge goes on the accessibility bus whenever the bus
// exists, as a GTK program does, rather than only where the desktop's accessibility switch was
// on when the program started. Qt 6.4 reads that switch once, when the bus appears, and never
// again; Qt 6.8 follows it, but the switch stays on once any assistive program has turned it
// on, and a screen reader started by hand after the program would otherwise find nothing.
// Qt's bridge sends only the events some client asked the registry for; what stays is Qt's
// own bookkeeping of each control shown or hidden, a few hundred instructions a tick at rest.
// (Qt has no public way to make its accessibility inactive again once the bridge turned it
// on.) A value the player set is kept.
void joinAccessibilityBus();

// Whether the program is on the accessibility bus, where a screen reader listens; never on a
// platform without one.
bool onAccessibilityBus();

// Whether a screen reader listens to the program now, and when that changes: a client of the
// accessibility bus that asked the registry for both focus changes and name changes, as a
// screen reader that speaks the focused control must (a magnifier or an on-screen keyboard
// follows the focus and the caret, but has no use for names), while Qt's bridge is on the bus.
// Neither of the desktop's switches says so: a screen reader turns on IsEnabled and never off,
// and ScreenReaderEnabled is the desktop's setting, left as it was by a screen reader started
// or stopped by hand or killed. The registry drops a client's listeners as it leaves the bus,
// however it ends.
class ScreenReaders : public QObject {
    Q_OBJECT
public:
    // Made on the first call, once the application object exists, and owned by it.
    static ScreenReaders& instance();

    bool listening() const { return listening_; }
    // What the bus said last, or a test playing a screen reader.
    void setListening(bool listening);

signals:
    void listeningChanged(bool listening);

private:
    friend class RegistryWatch;
    friend void tellVisible(QAccessible::Id object, bool visible);

    explicit ScreenReaders(QObject* parent);
    bool listening_ = false;
    // Whether any client asked for the "visible" state's changes.
    bool visibleHeard_ = false;
};

// Tells a screen reader that the object Qt knows by `object` became visible or invisible as
// well as showing or not. Qt reports only "showing", and a screen reader that read a control
// while it was hidden keeps it invisible in its cache: its review of the screen would pass it
// by. Sent only while some client asked the registry for it, as Qt's own bridge sends its
// events: the scenery comes and goes at rest, and nobody would hear it otherwise.
void tellVisible(QAccessible::Id object, bool visible);

} // namespace desktop
