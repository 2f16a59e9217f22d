#pragma once
// What a screen reader hears besides the controls' own names: announcements that move no focus
// and show nothing, names set only when they change, and the state changes it needs to find a
// control that was hidden.

#include <QWidget>

#include <array>
#include <cstddef>

namespace ui {

// A hidden object that a screen reader speaks when it is shown.
class Notice : public QWidget {
    Q_OBJECT
public:
    explicit Notice(QWidget* parent);
};

// Speaks texts through a few notices in turn, so that each keeps its words until the screen
// reader has read them.
class Announcer {
public:
    explicit Announcer(QWidget* parent);
    void say(const QString& text);

private:
    std::array<Notice*, 4> notices_{};
    std::size_t next_ = 0;
};

// Sets a widget's accessible name only when it differs: Qt tells a screen reader of every call.
void setSpokenName(QWidget* widget, const QString& name);

// Shows or hides a control and tells a screen reader that it is visible as well as showing.
// Qt reports only "showing", and a screen reader that read the control while it was hidden
// keeps it invisible in its cache: its review of the screen would pass it by.
void setShown(QWidget* control, bool shown);

} // namespace ui
