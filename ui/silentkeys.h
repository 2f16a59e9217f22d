#pragma once
// A dialog's keys that do nothing say so while a screen reader listens: a key pressed and met
// with silence cannot be told from a key lost on its way.

class QDialog;

namespace ui {

// From now on, each key pressed in `dialog` that no control of it takes (Escape, Enter, a
// letter on a control that takes none, Tab with nowhere else to go) is answered with how the
// dialog closes. Nothing changes for a player without a screen reader.
void answerSilentKeys(QDialog* dialog);

} // namespace ui
