#pragma once
// The application the game's windows run in, set up in two steps around making the
// QApplication. The program, the benches and the test drivers all start this way.

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>
#include <limits>

class QApplication;

namespace ui {

// Before the QApplication is made, with the arguments it will be given: whole-number scale
// factors only, none larger than the screen holds, and one plain line instead of Qt's abort
// when no desktop can be opened.
void prepareApplication(int argc, char* argv[]);
// The same for a program started with no arguments of its own.
void prepareApplication();

// Once the QApplication exists: its names, icon and style.
void setUpApplication(QApplication& app);

// A scale factor as the game takes it: rounded half up to a whole number, never below 1 nor
// above `largest`; a factor that is not a finite positive number counts as 1.
int wholeScale(double factor, int largest = std::numeric_limits<int>::max());

// The largest whole scale at which the main window's client area still fits a screen of
// `screen` pixels at scale 1; at least 1.
int largestScale(QSize screen);

// A QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS value ("2.5", "1.5;1", "HDMI-1=1.25") with each
// factor made whole and at most what `largest` gives for the entry's place in the list and the
// screen name it carries (empty if none); an entry Qt would not read is left as it stands.
using LargestScale = std::function<int(qsizetype index, const QByteArray& name)>;
QByteArray wholeScaleFactors(const QByteArray& factors, const LargestScale& largest = {});

} // namespace ui
