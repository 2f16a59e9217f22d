#include "style.h"

#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>

namespace style {

namespace {

void drawFocusMark(QPainter* painter, const QRect& button) {
    // Every other pixel, with a pixel of the face between it and the border; whole pixels stay
    // sharp at every scale, where a dashed pen would blur or close up.
    const QRect mark = button.adjusted(2, 2, -3, -3);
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

class GameStyle : public QProxyStyle {
public:
    GameStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        // Fusion marks the focus only after a key has moved it, and then as a soft glow.
        if (element == PE_FrameFocusRect && qobject_cast<const QPushButton*>(widget)) {
            drawFocusMark(painter, widget->rect());
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

} // namespace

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

QString flatButtonSheet() {
    return QStringLiteral("QPushButton { background: rgb(192,192,192); color: black;"
                          " border: 1px solid black; padding: 0px; }"
                          "QPushButton:pressed { background: rgb(160,160,160); }"
                          "QPushButton:disabled { color: rgb(128,128,128); }");
}

QString borderedLabelSheet(const QColor& text, const QColor& background) {
    return QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid black; }")
        .arg(text.name(), background.name());
}

QStyle* gameStyle() {
    return new GameStyle;
}

} // namespace style
