#pragma once
// Keys as the dialogs' OK buttons read them.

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

} // namespace keys
