#pragma once
// The application the game's windows run in, set up in two steps around making the
// QApplication. The program, the benches and the test drivers all start this way.

#include <QByteArray>
#include <QString>

class QApplication;

namespace ui {

// Before the QApplication is made: whole-number scale factors only, and one plain line instead
// of Qt's abort when no desktop can be opened.
void prepareApplication();

// Once the QApplication exists: its names, icon and style.
void setUpApplication(QApplication& app);

// A scale factor as the game takes it: rounded half up to a whole number, never below 1.
int wholeScale(double factor);

// A QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS value ("2.5", "1.5;1", "HDMI-1=1.25") with each
// factor made whole; an entry Qt would not read is left as it stands.
QByteArray wholeScaleFactors(const QByteArray& factors);

} // namespace ui
