#pragma once
// What a screen reader hears besides the controls' own names: announcements that move no focus
// and show nothing, names set only when they change, and the state changes it needs to find a
// control that was hidden.

#include <QWidget>

#include <functional>

namespace ui {

// A hidden object that a screen reader speaks when it is shown.
class Notice : public QWidget {
    Q_OBJECT
public:
    explicit Notice(QWidget* parent);
};

// Speaks each text through a notice of its own, kept with its words long after it was shown:
// a screen reader may read a notice's name well after the event that showed it, and however
// many texts come at once, none takes the words of another. A notice is an object of the
// Notification role, shown, which Qt 6.4's and 6.8's bridges both pass on as an AT-SPI object
// with its name. Qt 6.8 also has QAccessibleAnnouncementEvent, which Qt 6.4 lacks; its words are
// sent once and cannot be read again later, so the game speaks through notices on both.
class Announcer {
public:
    explicit Announcer(QWidget* parent);
    void say(const QString& text);

private:
    QWidget* parent_;
};

// Sets a widget's accessible name or description only when it differs: Qt tells a screen
// reader of every call.
void setSpokenName(QWidget* widget, const QString& name);
void setSpokenDescription(QWidget* widget, const QString& description);

// Whether a screen reader listens to the game now (desktop::ScreenReaders), not merely whether
// the desktop's accessibility is on: with none listening, the game keeps its own keys.
bool screenReaderListening();

// Calls `changed` now, and again whenever a screen reader starts or stops listening, for as
// long as `owner` lives.
void followScreenReader(QObject* owner, std::function<void(bool active)> changed);

// Shows or hides a control and tells a screen reader that it is visible as well as showing.
// Qt reports only "showing", and a screen reader that read the control while it was hidden
// keeps it invisible in its cache: its review of the screen would pass it by.
void setShown(QWidget* control, bool shown);

} // namespace ui
