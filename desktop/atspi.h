#pragma once
// The one AT-SPI signal Qt's own bridge to the accessibility bus leaves out.

#include <QAccessible>

namespace desktop {

// Whether the program is on the accessibility bus, where a screen reader listens; never on a
// platform without one.
bool onAccessibilityBus();

// Tells a screen reader that the object Qt knows by `object` became visible or invisible as
// well as showing or not. Qt reports only "showing", and a screen reader that read a control
// while it was hidden keeps it invisible in its cache: its review of the screen would pass it
// by. Nothing where there is no accessibility bus.
void tellVisible(QAccessible::Id object, bool visible);

} // namespace desktop
