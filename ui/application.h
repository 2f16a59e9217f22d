#pragma once
// The application the game's windows run in, set up in two steps around making the
// QApplication. The program, the benches and the test drivers all start this way.

class QApplication;

namespace ui {

// Before the QApplication is made, with the arguments it will be given: whole-number scale
// factors only, and one plain line instead of Qt's abort when no desktop can be opened; all Qt
// and the display libraries say meanwhile is held back until a platform has started
// (desktop::Startup).
void prepareApplication(int argc, char* argv[]);
// The same for a program started with no arguments of its own.
void prepareApplication();

// Once the QApplication exists: its names, icon and style, and the scale checked against the
// screens it opened on. Where the whole window would not fit there, the program starts once more
// with the largest whole scale that does, before any window is shown.
void setUpApplication(QApplication& app);

} // namespace ui
