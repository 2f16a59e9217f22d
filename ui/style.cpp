/*
 * Draws the program's flat controls by painting over a few parts of Fusion, and supplies the fonts
 * and style sheets that go with them. The proxy style takes over the focus rectangle of push
 * buttons, the menu bar and vertical scroll bars; every other element passes through to Fusion,
 * which also still decides where the parts lie. Borders, dots and arrows are filled rectangles in
 * whole logical pixels, not pen strokes. Nothing is kept between calls: each paint depends only on
 * the option, the widget and the painter it is given.
 */
#include "style.h"

#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace style {

namespace {

void drawFocusMark(QPainter* painter, const QRect& button) {
    // Every other pixel, with a pixel of the face between it and the border; whole pixels stay
    // sharp at every scale, where a dashed pen would blur or close up.
    const QRect mark = button.adjusted(2, 2, -3, -3);
    // The insets use up five pixels each way, so a button 5 pixels wide leaves a width of 0 and
    // gets no mark, while one of 6 leaves a single column.
    if (mark.width() < 1 || mark.height() < 1)
        return;
    for (int x = mark.left(); x <= mark.right(); x += 2) {
        painter->fillRect(x, mark.top(), 1, 1, Qt::black);
        painter->fillRect(x, mark.bottom(), 1, 1, Qt::black);
    }
    for (int y = mark.top(); y <= mark.bottom(); y += 2) {
        painter->fillRect(mark.left(), y, 1, 1, Qt::black);
        painter->fillRect(mark.right(), y, 1, 1, Qt::black);
    }
}

// A solid triangle pointing up or down, built of whole-pixel rows, centred in `r`.
void drawArrow(QPainter* painter, const QRect& r, bool up, const QColor& colour) {
    // The height sets the width, since each row is two pixels wider than the next: a 16 by 16
    // button gives min(4, 5) = 4 rows, 1, 3, 5 and 7 pixels wide. The lower limit of 1 keeps a dot
    // in a tiny button.
    const int rows = std::max(1, std::min(r.width() / 4, r.height() / 3));
    const QPoint centre = r.center();
    for (int i = 0; i < rows; ++i) {
        const int half = up ? i : rows - 1 - i;
        painter->fillRect(centre.x() - half, centre.y() - rows / 2 + i, 2 * half + 1, 1, colour);
    }
}

// The menu bar's shade below its entries, as Fusion has it.
QColor menuBarLine(const QPalette& palette) {
    const QColor window = palette.window().color();
    // A 60 to 40 mix of a darker shade and one close to the window colour itself: a window grey of
    // 240 gives about 200 and 240, and so a line of about 216.
    const QColor a = window.darker(120);
    const QColor b = window.darker(140).lighter(140);
    return QColor((a.red() * 60 + b.red() * 40) / 100, (a.green() * 60 + b.green() * 40) / 100,
                  (a.blue() * 60 + b.blue() * 40) / 100);
}

class GameStyle : public QProxyStyle {
public:
    // The proxy owns the Fusion style it is given and deletes it with itself.
    GameStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        // Fusion marks the focus only after a key has moved it, and then as a soft glow.
        if (element == PE_FrameFocusRect && qobject_cast<const QPushButton*>(widget)) {
            // Uses the whole widget's rectangle, not the option's, because the mark is measured
            // from the button's border. The cast above also fails on a null widget, so there is
            // one here.
            drawFocusMark(painter, widget->rect());
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // The menu bar flat, its line below the entries a whole pixel at every scale.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuBarEmptyArea) {
            painter->fillRect(option->rect, option->palette.window());
            painter->fillRect(option->rect.left(), option->rect.bottom(), option->rect.width(), 1,
                              menuBarLine(option->palette));
            return;
        }
        if (element == CE_MenuBarItem) {
            const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            if (!item) {
                QProxyStyle::drawControl(element, option, painter, widget);
                return;
            }
            const QRect r = option->rect;
            // Selected alone can mean that the entry is merely highlighted; it must be sunken too
            // before it is drawn as open. Otherwise it is painted as plain bar, with its own piece
            // of the bottom line if it reaches the bar's last row, so that the line runs on
            // unbroken from the empty area.
            const bool open = (option->state & State_Selected) && (option->state & State_Sunken);
            painter->fillRect(r, open ? option->palette.highlight() : option->palette.window());
            if (open)
                drawOutline(painter, r, option->palette.highlight().color().darker(125));
            else if (widget && r.bottom() == widget->rect().bottom())
                painter->fillRect(r.left(), r.bottom(), r.width(), 1, menuBarLine(option->palette));
            int flags =
                Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
            // Hiding the mnemonic drops the underline but still strips the ampersand from the
            // text.
            if (!styleHint(SH_UnderlineShortcut, option, widget))
                flags |= Qt::TextHideMnemonic;
            // The rectangle loses one pixel above and three below, which lifts the centred text
            // clear of the bottom line: in an entry 20 pixels high it is centred within rows 1 to
            // 16.
            drawItemText(painter, r.adjusted(0, 1, 0, -3), flags, item->palette,
                         option->state & State_Enabled, item->text,
                         open ? QPalette::HighlightedText : QPalette::WindowText);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // A flat scroll bar: a grey groove, and a bordered slider and arrow buttons.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar || bar->orientation != Qt::Vertical) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QColor face(192, 192, 192);
        const QColor pressed(160, 160, 160);
        const bool enabled = option->state & State_Enabled;
        const QColor ink = enabled ? QColor(Qt::black) : QColor(128, 128, 128);
        painter->fillRect(option->rect, QColor(224, 224, 224));
        const auto part = [&](SubControl sub) {
            // The rectangles come from the same style query that mouse hits are tested against, so
            // what is drawn is where a click lands.
            return subControlRect(control, option, sub, widget);
        };
        const auto button = [&](SubControl sub, bool up) {
            const QRect r = part(sub);
            // The active part may be just the one under the mouse; only together with the sunken
            // state is it held down.
            const bool down = (bar->activeSubControls & sub) && (option->state & State_Sunken);
            painter->fillRect(r, down ? pressed : face);
            drawOutline(painter, r, Qt::black);
            drawArrow(painter, r, up, ink);
        };
        button(SC_ScrollBarSubLine, true);
        button(SC_ScrollBarAddLine, false);
        // With an empty range there is nothing to scroll, so the groove and the two buttons stand
        // without a slider.
        if (enabled && bar->maximum > bar->minimum) {
            const QRect slider = part(SC_ScrollBarSlider);
            painter->fillRect(slider, face);
            drawOutline(painter, slider, Qt::black);
        }
    }
};

} // namespace

// The strips lie inside the rectangle, as right() and bottom() are its last column and row. They
// overlap at the corners, so a translucent colour would come out denser there.
void drawOutline(QPainter* painter, const QRect& r, const QColor& colour) {
    painter->fillRect(r.left(), r.top(), r.width(), 1, colour);
    painter->fillRect(r.left(), r.bottom(), r.width(), 1, colour);
    painter->fillRect(r.left(), r.top(), 1, r.height(), colour);
    painter->fillRect(r.right(), r.top(), 1, r.height(), colour);
}

// The style hint lets Qt pick another sans-serif where the named family is absent. The size stays
// fractional: 8.25 points are exactly 11 pixels at 96 dots per inch, which rounding to 8 would
// lose.
QFont sansFont(double points, bool bold, bool italic) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont systemFont() {
    return sansFont(9.75, true);
}

// The greys repeat those of the scroll bar's face, pressed button and disabled arrow, so a change
// to one belongs in both places. The pressed and disabled rules replace only one colour each and
// keep the rest of the first rule.
QString flatButtonSheet() {
    return QStringLiteral("QPushButton { background: rgb(192,192,192); color: black;"
                          " border: 1px solid black; padding: 0px; }"
                          "QPushButton:pressed { background: rgb(160,160,160); }"
                          "QPushButton:disabled { color: rgb(128,128,128); }");
}

QString borderedLabelSheet(const QColor& text, const QColor& background) {
    // name() writes a colour as #rrggbb, so any transparency is dropped.
    return QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid black; }")
        .arg(text.name(), background.name());
}

QStyle* gameStyle() {
    // Each call makes a new style that the caller must own; QApplication::setStyle takes it over.
    return new GameStyle;
}

} // namespace style
