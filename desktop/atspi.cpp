#include "atspi.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

#ifdef VORRAKS_ATSPI

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QHash>
#include <QSet>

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

const QString launcherService = QStringLiteral("org.a11y.Bus");
const QString launcherPath = QStringLiteral("/org/a11y/bus");
const QString registryService = QStringLiteral("org.a11y.atspi.Registry");
const QString registryPath = QStringLiteral("/org/a11y/atspi/registry");
// A connection of its own, which comes and goes with the bus whatever Qt's bridge does.
const QString watchConnection = QStringLiteral("vorraksRegistryWatch");

// An event as the registry names it ("Object:StateChanged:Focused", "Focus::"), in parts,
// empty ones left out; libatspi's older spelling ("object:state-changed:focused") alike.
QStringList eventParts(QString event) {
    event.remove(QLatin1Char('-'));
    return event.toLower().split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// Whether a listener for `listened` hears `event`: a listener for "Object:" hears every
// object event.
bool hears(const QStringList& listened, const QStringList& event) {
    return listened.size() <= event.size() &&
           std::equal(listened.begin(), listened.end(), event.begin());
}

} // namespace

// Follows the registry's listeners over the accessibility bus as it comes and goes.
class RegistryWatch : public QObject, public QAccessible::ActivationObserver {
    Q_OBJECT
public:
    explicit RegistryWatch(ScreenReaders* readers) : QObject(readers), readers_(readers) {
        QAccessible::installActivationObserver(this);
        const QByteArray given = qgetenv("AT_SPI_BUS_ADDRESS");
        if (!given.isEmpty()) {
            connectTo(QString::fromLocal8Bit(given));
            return;
        }
        QDBusConnection session = QDBusConnection::sessionBus();
        if (!session.isConnected())
            return;
        auto* launcher = new QDBusServiceWatcher(launcherService, session,
                                                 QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(launcher, &QDBusServiceWatcher::serviceRegistered, this, &RegistryWatch::busUp);
        connect(launcher, &QDBusServiceWatcher::serviceUnregistered, this, &RegistryWatch::busDown);
        if (session.interface()->isServiceRegistered(launcherService))
            busUp();
    }
    ~RegistryWatch() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool) override { judge(); }

private slots:
    void busUp() {
        const QDBusMessage ask = QDBusMessage::createMethodCall(
            launcherService, launcherPath, launcherService, QStringLiteral("GetAddress"));
        QDBusConnection::sessionBus().callWithCallback(ask, this, SLOT(connectTo(QString)),
                                                       SLOT(unanswered(QDBusError)));
    }

    void busDown() {
        listed_ = false;
        delete clients_;
        clients_ = nullptr;
        QDBusConnection::disconnectFromBus(watchConnection);
        events_.clear();
        readers_->visibleHeard_ = false;
        readers_->setListening(false);
    }

    void connectTo(const QString& address) {
        busDown();
        QDBusConnection bus = QDBusConnection::connectToBus(address, watchConnection);
        if (!bus.isConnected())
            return;
        // Signals first, then the list: whatever changes meanwhile comes after the answer.
        bus.connect(registryService, registryPath, registryService,
                    QStringLiteral("EventListenerRegistered"), this,
                    SLOT(registered(QString, QString)));
        bus.connect(registryService, registryPath, registryService,
                    QStringLiteral("EventListenerDeregistered"), this,
                    SLOT(deregistered(QString, QString)));
        clients_ = new QDBusServiceWatcher(QString(), bus,
                                           QDBusServiceWatcher::WatchForUnregistration, this);
        connect(clients_, &QDBusServiceWatcher::serviceUnregistered, this, &RegistryWatch::gone);
        const QDBusMessage ask = QDBusMessage::createMethodCall(
            registryService, registryPath, registryService, QStringLiteral("GetRegisteredEvents"));
        bus.callWithCallback(ask, this, SLOT(listed(QDBusMessage)), SLOT(unanswered(QDBusError)));
    }

    void unanswered(const QDBusError&) {}

    void listed(const QDBusMessage& reply) {
        events_.clear();
        if (!reply.arguments().isEmpty()) {
            const auto list = reply.arguments().constFirst().value<QDBusArgument>();
            list.beginArray();
            while (!list.atEnd()) {
                QString client;
                QString event;
                list.beginStructure();
                list >> client >> event;
                list.endStructure();
                add(client, event);
            }
            list.endArray();
        }
        listed_ = true;
        judge();
    }

    void registered(const QString& client, const QString& event) {
        add(client, event);
        judge();
    }

    void deregistered(const QString& client, const QString& event) {
        events_[client].remove(eventParts(event));
        judge();
    }

    // The registry drops a client's listeners as it leaves the bus; in case its word of it
    // comes late, or not at all.
    void gone(const QString& client) {
        if (events_.remove(client))
            judge();
    }

private:
    void add(const QString& client, const QString& event) {
        events_[client].insert(eventParts(event));
        if (clients_)
            clients_->addWatchedService(client);
    }

    // Nothing is judged before the registry's list has come: until then a test may play a
    // screen reader (ScreenReaders::setListening) with no bus at all.
    void judge() {
        if (!listed_)
            return;
        static const QStringList focusState =
            eventParts(QStringLiteral("Object:StateChanged:Focused"));
        static const QStringList focus = eventParts(QStringLiteral("Focus:"));
        static const QStringList name =
            eventParts(QStringLiteral("Object:PropertyChange:AccessibleName"));
        // A client's D-Bus match takes every state change once it asked for one of them: libatspi
        // matches the signal's member alone, and updates its cache from whatever arrives.
        static const QStringList stateChange = eventParts(QStringLiteral("Object:StateChanged:"));
        bool reader = false;
        bool visible = false;
        for (const QSet<QStringList>& listened : std::as_const(events_)) {
            const auto any = [&](const QStringList& event) {
                return std::any_of(listened.begin(), listened.end(),
                                   [&](const QStringList& l) { return hears(l, event); });
            };
            if ((any(focusState) || any(focus)) && any(name))
                reader = true;
            if (std::any_of(listened.begin(), listened.end(), [](const QStringList& l) {
                    return hears(l, stateChange) || hears(stateChange, l);
                }))
                visible = true;
        }
        readers_->visibleHeard_ = visible;
        readers_->setListening(reader && QAccessible::isActive());
    }

    ScreenReaders* readers_;
    QDBusServiceWatcher* clients_ = nullptr;
    QHash<QString, QSet<QStringList>> events_;
    bool listed_ = false; // the registry's list has come
};

} // namespace desktop

Q_DECLARE_METATYPE(desktop::ObjectReference)

namespace desktop {

void joinAccessibilityBus() {
    static const char* const alwaysOn = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";
    if (!qEnvironmentVariableIsSet(alwaysOn))
        qputenv(alwaysOn, "1");
}

ScreenReaders::ScreenReaders(QObject* parent) : QObject(parent) {
    new RegistryWatch(this);
}

bool onAccessibilityBus() {
    return bridgeBus().isConnected();
}

// Sent on the connection and under the object path that Qt's own bridge uses, so that it
// reaches a screen reader as the bridge's own. The paths are those of Qt 6.4's and 6.8's bridge
// alike (QSpiAccessibleBridge: "/org/a11y/atspi/accessible/" and the object's unique id, the
// application under ".../root").
void tellVisible(QAccessible::Id object, bool visible) {
    const QDBusConnection bus = bridgeBus();
    if (!bus.isConnected() || !ScreenReaders::instance().visibleHeard_)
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

#include "atspi.moc"

#else

void desktop::joinAccessibilityBus() {}

desktop::ScreenReaders::ScreenReaders(QObject* parent) : QObject(parent) {}

bool desktop::onAccessibilityBus() {
    return false;
}

void desktop::tellVisible(QAccessible::Id, bool) {}

#endif

namespace desktop {

ScreenReaders& ScreenReaders::instance() {
    static QPointer<ScreenReaders> readers;
    if (!readers)
        readers = new ScreenReaders(QCoreApplication::instance());
    return *readers;
}

void ScreenReaders::setListening(bool listening) {
    if (listening == listening_)
        return;
    listening_ = listening;
    emit listeningChanged(listening);
}

} // namespace desktop
