#pragma once
// The game's look: its colours, its fonts and the flat controls with one-pixel black borders.

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;
class QRect;
class QStyle;

namespace style {

inline constexpr QColor teal{0, 64, 64}; // main window and Help background
inline constexpr QColor messageTeal{0, 128, 128};
inline constexpr QColor yellow{255, 255, 0};
inline constexpr QColor grey{128, 128, 128};
inline constexpr QColor white{255, 255, 255};
inline constexpr QColor cyan{0, 255, 255};
inline constexpr QColor orangeRed{192, 64, 0}; // game-over dialog

// MS Sans Serif is not on Linux: the platform's sans-serif (DejaVu Sans on Debian) stands in.
QFont sansFont(double points, bool bold, bool italic = false);
inline QFont windowFont() {
    return sansFont(8.25, true);
}

// The System font of the About window's drawn text.
QFont systemFont();

// Style sheet for a flat push button: light-grey face, black text, one-pixel black border.
QString flatButtonSheet();

// The application's style: Fusion, except that a push button with the focus shows a dotted
// rectangle just inside its border, whether the focus came by key, by mouse or at opening.
QStyle* gameStyle();

// A rectangle's one-pixel outline as four filled strips. A pen's line is centred on a device
// pixel's edge and at scale 2 or 3 falls a device pixel off the place where scale 1 has it.
void drawOutline(QPainter* painter, const QRect& r, const QColor& colour);

// Style sheet for a flat label with a one-pixel black border.
QString borderedLabelSheet(const QColor& text, const QColor& background);

} // namespace style
