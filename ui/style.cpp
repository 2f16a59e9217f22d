#include "style.h"

namespace style {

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

} // namespace style
