#pragma once
// Keys as the dialogs' OK buttons and the screen-reader answers read them.

#include <QKeyEvent>

namespace keys {

// A key press that types a character, Escape (ESC) and Enter (CR) included; Tab only moves
// the focus on.
inline bool typesCharacter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return !key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab;
}

// A key that only changes what the others mean, pressed alone: nobody presses it for itself.
inline bool modifierAlone(const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

} // namespace keys
