#pragma once
// The application the game's windows run in, set up in two steps around making the
// QApplication. The program, the benches and the test drivers all start this way.

#include <QByteArray>
#include <QSize>
#include <QString>

#include <limits>

class QApplication;

namespace ui {

// Before the QApplication is made, with the arguments it will be given: whole-number scale
// factors only, and one plain line instead of Qt's abort when no desktop can be opened; all Qt
// and the display libraries say meanwhile is held back until a platform has started.
void prepareApplication(int argc, char* argv[]);
// The same for a program started with no arguments of its own.
void prepareApplication();

// Once the QApplication exists: its names, icon and style, and the scale checked against the
// screens it opened on. Where the whole window would not fit there, the program starts once more
// with the largest whole scale that does, before any window is shown.
void setUpApplication(QApplication& app);

// A scale factor as the game takes it: rounded half up to a whole number, never below 1 nor
// above `largest`; a factor that is not a finite positive number counts as 1.
int wholeScale(double factor, int largest = std::numeric_limits<int>::max());

// The largest whole scale at which a window of `window` pixels at scale 1, inside a frame of
// `frame` pixels that does not scale, fits a screen area of `room` pixels; at least 1.
int largestScale(QSize room, QSize window, QSize frame = QSize(0, 0));

// A QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS value ("2.5", "1.5;1", "HDMI-1=1.25") with each
// factor Qt reads made whole, and none above 24, more than any screen
// holds; an entry Qt skips is left
// as it stands, so that Qt still skips it and numbers the others as before.
QByteArray wholeScaleFactors(const QByteArray& factors);

// The factor a QT_SCREEN_SCALE_FACTORS list gives the screen at `index` in Qt's order, named
// `name`, read as Qt 6.4 reads it: entries that are no number above 0 are skipped, the others
// are numbered in turn, an unnamed one applies to the screen of its number, a named one to the
// screen of that name, and the last that applies wins; 0 where none does.
double listedScaleFactor(const QByteArray& factors, qsizetype index, const QByteArray& name);

} // namespace ui
