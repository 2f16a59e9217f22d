#pragma once
// A picture box: shows one picture unscaled at its inner top-left corner over a background
// colour, optionally inside a one-pixel black border, and reports clicks, presses and releases.

#include "pictures.h"

#include <QColor>
#include <QWidget>

#include <optional>

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setPicture(Pic pic);
    // The picture it shows; before it is given one it shows none and answers picScenery.
    Pic picture() const { return picture_.value_or(Pic::Scenery); }

    void setBackground(const QColor& colour);
    void setBordered(bool bordered);

    // Whether a press on the box means something to the game; a screen reader offers it then.
    void setPressable(bool pressable) { pressable_ = pressable; }
    bool pressable() const { return pressable_; }
    // A press that comes from no mouse, as a screen reader's: a plain click.
    void press() { emit clicked(); }

signals:
    void clicked();
    void pressed();
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<Pic> picture_;
    QColor background_ = Qt::black;
    bool bordered_ = false;
    bool held_ = false;
    bool pressable_ = false;
};
