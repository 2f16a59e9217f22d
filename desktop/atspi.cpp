#include "atspi.h"

#ifdef VORRAKS_ATSPI

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace desktop {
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

// Qt's bridge's own connection to the accessibility bus.
QDBusConnection bridgeBus() {
    return QDBusConnection(QStringLiteral("a11y"));
}

} // namespace
} // namespace desktop

Q_DECLARE_METATYPE(desktop::ObjectReference)

namespace desktop {

bool onAccessibilityBus() {
    return bridgeBus().isConnected();
}

// Sent on the connection and under the object path that Qt's own bridge uses, so that it
// reaches a screen reader as the bridge's own. The paths are those of Qt 6.4's and 6.8's bridge
// alike (QSpiAccessibleBridge: "/org/a11y/atspi/accessible/" and the object's unique id, the
// application under ".../root").
void tellVisible(QAccessible::Id object, bool visible) {
    const QDBusConnection bus = bridgeBus();
    if (!bus.isConnected())
        return;
    static const QMetaType registered = qDBusRegisterMetaType<ObjectReference>();
    (void)registered;
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/%1").arg(object);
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

} // namespace desktop

#else

bool desktop::onAccessibilityBus() {
    return false;
}

void desktop::tellVisible(QAccessible::Id, bool) {}

#endif
