#pragma once
// How commands arrive besides a plain click. An access key and a screen reader's press click
// their button at once, never after Qt's 100 ms press animation, so that nothing can act
// after a dialog has opened meanwhile; and a screen reader's press reaches only the window on
// top, since Qt's modality holds off the mouse and the keyboard alone. A screen reader's press
// is answered first and acts right after, from the event loop: a press that opens a dialog
// would otherwise hold the screen reader's call until the dialog closes. Qt's own controls get
// this from desktop/accessibility; the game's picture boxes and notices here.

#include "accessibility.h"

namespace ui {

using desktop::onTop;

// Installs both for the whole application, once the application object exists; more calls
// change nothing. It must come before the first control is made: Qt keeps the first
// accessibility interface it makes for an object.
void installCommandInput();

} // namespace ui
