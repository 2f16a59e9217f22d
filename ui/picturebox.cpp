#include "picturebox.h"

#include <QMouseEvent>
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

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int inset = bordered_ ? 1 : 0;
    const QRect inner = rect().adjusted(inset, inset, -inset, -inset);
    painter.fillRect(rect(), background_);
    if (picture_) {
        painter.setClipRect(inner);
        painter.drawImage(inner.topLeft(), pictures::image(*picture_));
        painter.setClipping(false);
    }
    if (bordered_) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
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
