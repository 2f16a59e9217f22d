/*
 * Keeps a screen reader informed of what the window shows. Messages become short-lived invisible
 * child widgets whose accessible name is the text, while names and descriptions are written only
 * when they differ. Callers can ask whether accessibility is active or be called back when that
 * changes. With VORRAKS_ATSPI defined, showing or hiding a control also sends a state change over
 * D-Bus while accessibility is active.
 */
#include "screenreader.h"

#include <QAccessible>
#include <QTimer>

#include <optional>
#include <utility>

#ifdef VORRAKS_ATSPI
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#endif

namespace ui {

Notice::Notice(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

Announcer::Announcer(QWidget* parent) : parent_(parent) {}

void Announcer::say(const QString& text) {
    if (text.isEmpty())
        return;
    auto* notice = new Notice(parent_);
    notice->setAccessibleName(text);
    // Shown only after it has its name, so that the text is already there when the widget appears.
    notice->show();
    // Long enough for a screen reader held up by a stalled program to read it once it runs.
    constexpr int keptMilliseconds = 30000;
    // The notice is the timer's context object, so if its parent deletes it first, the call is
    // dropped.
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

namespace {

// Calls back once on construction with the present state, then at each change. As a child of its
// owner it is deleted with it, and its destructor ends the registration.
class ScreenReaderFollower : public QObject, public QAccessible::ActivationObserver {
public:
    ScreenReaderFollower(QObject* owner, std::function<void(bool)> changed)
        : QObject(owner), changed_(std::move(changed)) {
        QAccessible::installActivationObserver(this);
        changed_(screenReaderListening());
    }
    ~ScreenReaderFollower() override { QAccessible::removeActivationObserver(this); }
    void accessibilityActiveChanged(bool active) override { changed_(active); }

private:
    std::function<void(bool)> changed_;
};

class ListeningState : public QAccessible::ActivationObserver {
public:
    ListeningState() { QAccessible::installActivationObserver(this); }
    void accessibilityActiveChanged(bool active) override { told_ = active; }
    // Until a first change has been reported, Qt's own answer stands in.
    bool listening() const { return told_.value_or(QAccessible::isActive()); }

private:
    std::optional<bool> told_;
};

} // namespace

bool screenReaderListening() {
    static ListeningState state;
    return state.listening();
}

void followScreenReader(QObject* owner, std::function<void(bool active)> changed) {
    new ScreenReaderFollower(owner, std::move(changed));
}

#ifdef VORRAKS_ATSPI
namespace {

// An object as the accessibility bus names it: the bus name of its program and its path.
struct ObjectReference {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& argument, const ObjectReference& object) {
    argument.beginStructure();
    argument << object.service << object.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ObjectReference& object) {
    argument.beginStructure();
    argument >> object.service >> object.path;
    argument.endStructure();
    return argument;
}

} // namespace
} // namespace ui

// Has to stand at global scope, which is why the namespaces close around it, and before the first
// QVariant made from the type.
Q_DECLARE_METATYPE(ui::ObjectReference)

namespace ui {
namespace {

// Sends the "visible" state change on the connection and under the object path that Qt's own
// bridge to the accessibility bus uses, so that it reaches a screen reader as the bridge's own.
void tellVisible(QWidget* control, bool visible) {
    // Looks up an existing connection by name and opens none; without one there is nobody to tell.
    const QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected())
        return;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    if (!accessible)
        return;
    // A static, so the type is registered once, before the first message that carries it is sent.
    static const QMetaType registered = qDBusRegisterMetaType<ObjectReference>();
    (void)registered;
    const QString path =
        QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(accessible));
    const ObjectReference self{bus.baseService(), QDBusObjectPath(path)};
    const ObjectReference root{bus.baseService(),
                               QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    // The first number is the new state, 1 for shown and 0 for hidden. The control's own reference
    // travels inside a variant, the root's as a bare structure.
    signal.setArguments({QStringLiteral("visible"), visible ? 1 : 0, 0,
                         QVariant::fromValue(QDBusVariant(QVariant::fromValue(self))),
                         QVariant::fromValue(root)});
    bus.send(signal);
}

} // namespace
#endif

void setShown(QWidget* control, bool shown) {
    // Nothing to do when the two differ: hidden (true) and asked to hide (false) is already right.
    // isHidden() reads the control's own flag, so this holds even while the window around it is
    // not on screen.
    if (control->isHidden() != shown)
        return;
    control->setVisible(shown);
#ifdef VORRAKS_ATSPI
    if (QAccessible::isActive())
        tellVisible(control, shown);
#endif
}

} // namespace ui
