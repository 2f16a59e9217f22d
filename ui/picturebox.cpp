#include "picturebox.h"

#include "style.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    // In the tab chain like the game's other controls, but it shows no focus mark and takes no key.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setPicture(Pic pic) {
    if (picture_ == pic)
        return;
    picture_ = pic;
    update();
}

void PictureBox::setBackground(const QColor& colour) {
    background_ = colour;
    update();
}

void PictureBox::setBordered(bool bordered) {
    bordered_ = bordered;
    update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    const int inset = bordered_ ? 1 : 0;
    const QRect inner = rect().adjusted(inset, inset, -inset, -inset);
    const QPixmap* shown = picture_ ? &pictures::pixmap(*picture_) : nullptr;
    const QRect pictureRect = shown ? QRect(inner.topLeft(), shown->size()) & inner : QRect();
    const QRegion& region = event->region();
    QPainter painter(this);
    // Only what was exposed, one rectangle at a time. Around the pieces the scene's exposed
    // region is many rectangles, and under a clip of many Qt's raster engine leaves its straight
    // copy for a slow path that splits anything 96 rows high across a pool of threads.
    for (const QRect& exposed : region) {
        if (region.rectCount() > 1)
            painter.setClipRect(exposed);
        const QRect part = exposed & pictureRect;
        // Under an opaque picture that covers all of it, the background would never show.
        if (part != exposed || shown->hasAlphaChannel())
            painter.fillRect(exposed, background_);
        if (!part.isEmpty())
            painter.drawPixmap(part.topLeft(), *shown, part.translated(-inner.topLeft()));
        if (bordered_ && !inner.contains(exposed))
            style::drawOutline(&painter, rect(), Qt::black);
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    held_ = true;
    emit pressed();
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = held_ && rect().contains(event->position().toPoint());
    held_ = false;
    emit released();
    if (click)
        emit clicked();
    event->accept();
}
