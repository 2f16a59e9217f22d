/*
 * Speaks through accessible widgets: each announcement is a zero-sized child that is named, shown
 * and deleted half a minute later. The setters compare before they write, and the listening state
 * comes from the one desktop::ScreenReaders instance.
 */
#include "screenreader.h"

#include "atspi.h"

#include <QAccessible>
#include <QTimer>

#include <utility>

namespace ui {

Notice::Notice(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    // Hidden explicitly, so that showing the parent does not show the notice along with it.
    hide();
}

Announcer::Announcer(QWidget* parent) : parent_(parent) {}

void Announcer::say(const QString& text) {
    if (text.isEmpty())
        return;
    auto* notice = new Notice(parent_);
    notice->setAccessibleName(text);
    notice->show();
    // Long enough for a screen reader held up by a stalled program to read it once it runs.
    constexpr int keptMilliseconds = 30000;
    // With the notice as context, the timer does nothing if the parent has already destroyed it.
    QTimer::singleShot(keptMilliseconds, notice, &QObject::deleteLater);
}

void setSpokenName(QWidget* widget, const QString& name) {
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void setSpokenDescription(QWidget* widget, const QString& description) {
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

bool screenReaderListening() {
    return desktop::ScreenReaders::instance().listening();
}

void followScreenReader(QObject* owner, std::function<void(bool active)> changed) {
    // This call must come first, since the connection below moves `changed` away.
    changed(screenReaderListening());
    QObject::connect(&desktop::ScreenReaders::instance(), &desktop::ScreenReaders::listeningChanged,
                     owner, std::move(changed));
}

void setShown(QWidget* control, bool shown) {
    // Equal values mean a change is due: hidden (true) and wanted shown (true) goes on. isHidden()
    // ignores whether the parent is visible.
    if (control->isHidden() != shown)
        return;
    control->setVisible(shown);
    if (!QAccessible::isActive() || !desktop::onAccessibilityBus())
        return;
    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control))
        desktop::tellVisible(QAccessible::uniqueId(accessible), shown);
}

} // namespace ui
