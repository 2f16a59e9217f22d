#pragma once
// Scale factors as the game takes them: whole numbers, and no larger than the screen holds.

#include <QByteArray>
#include <QSize>

#include <limits>

namespace desktop {

// No screen made holds a window more than 22 times (15360 x 8640 pixels): a larger factor can
// never fit, and Qt, dividing the screen by it, would lose the screen's size.
inline constexpr int mostScale = 24;

// A scale factor as the game takes it: rounded half up to a whole number, never below 1 nor
// above `largest`; a factor that is not a finite positive number counts as 1.
int wholeScale(double factor, int largest = std::numeric_limits<int>::max());

// The largest whole scale at which a window of `window` pixels at scale 1, inside a frame of
// `frame` pixels that does not scale, fits a screen area of `room` pixels; at least 1.
int largestScale(QSize room, QSize window, QSize frame = QSize(0, 0));

// A QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS value ("2.5", "1.5;1", "HDMI-1=1.25") with each
// factor Qt reads made whole, and none above mostScale; an entry Qt skips is left as it stands,
// so that Qt still skips it and numbers the others as before.
QByteArray wholeScaleFactors(const QByteArray& factors);

// The factor a QT_SCREEN_SCALE_FACTORS list gives the screen at `index` in Qt's order, named
// `name`, read as Qt reads it: entries that are no number above 0 are skipped, the others are
// numbered in turn, an unnamed one applies to the screen of its number, a named one to the
// screen of that name, and the last that applies wins; 0 where none does.
//
// Qt 6.4 and 6.8 read the list alike (QHighDpiScaling::parseScreenScaleFactorsSpec and
// updateHighDpiScaling): split at ';', the name up to the last '=', an entry kept only where its
// factor is a number above 0, and every kept entry numbered, named or not. Qt 6.4 then takes
// each factor as it stands (1.5 stays 1.5, 0.5 stays 0.5); the later source rounds it by the
// rounding policy, never below 1. The game's factors are whole and at least 1 by the time Qt
// reads them, which both leave as they are.
double listedScaleFactor(const QByteArray& factors, qsizetype index, const QByteArray& name);

} // namespace desktop
