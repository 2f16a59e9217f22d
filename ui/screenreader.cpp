#include "screenreader.h"

#include <QAccessible>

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

Announcer::Announcer(QWidget* parent) {
    for (Notice*& notice : notices_)
        notice = new Notice(parent);
}

void Announcer::say(const QString& text) {
    if (text.isEmpty())
        return;
    Notice* notice = notices_[next_];
    next_ = (next_ + 1) % notices_.size();
    // Shown again, a notice is heard again, the same words too.
    notice->hide();
    setSpokenName(notice, text);
    notice->show();
}

void setSpokenName(QWidget* widget, const QString& name) {
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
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

Q_DECLARE_METATYPE(ui::ObjectReference)

namespace ui {
namespace {

// Sends the "visible" state change on the connection and under the object path that Qt's own
// bridge to the accessibility bus uses, so that it reaches a screen reader as the bridge's own.
void tellVisible(QWidget* control, bool visible) {
    const QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected())
        return;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    if (!accessible)
        return;
    static const QMetaType registered = qDBusRegisterMetaType<ObjectReference>();
    (void)registered;
    const QString path =
        QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(accessible));
    const ObjectReference self{bus.baseService(), QDBusObjectPath(path)};
    const ObjectReference root{bus.baseService(),
                               QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    signal.setArguments({QStringLiteral("visible"), visible ? 1 : 0, 0,
                         QVariant::fromValue(QDBusVariant(QVariant::fromValue(self))),
                         QVariant::fromValue(root)});
    bus.send(signal);
}

} // namespace
#endif

void setShown(QWidget* control, bool shown) {
    if (control->isHidden() != shown)
        return;
    control->setVisible(shown);
#ifdef VORRAKS_ATSPI
    if (QAccessible::isActive())
        tellVisible(control, shown);
#endif
}

} // namespace ui
