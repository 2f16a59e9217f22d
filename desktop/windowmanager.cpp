#include "windowmanager.h"

#include "xcbcalls.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <cstdint>

namespace desktop {

#ifdef VORRAKS_XCB
namespace {

xcb::Owned<xcb_get_property_reply_t> property(xcb_connection_t* connection, xcb_window_t window,
                                              xcb_atom_t name, std::uint32_t length) {
    return xcb::owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, XCB_ATOM_ANY, 0, length),
        nullptr));
}

// The frame extents on the window, once the window manager has written them.
std::optional<QSize> frameExtents(xcb_connection_t* connection, xcb_window_t window,
                                  xcb_atom_t extents) {
    const auto answer = property(connection, window, extents, 4);
    if (!answer || answer->format != 32 || xcb_get_property_value_length(answer.get()) != 16)
        return std::nullopt;
    const auto* sides = static_cast<const std::uint32_t*>(xcb_get_property_value(answer.get()));
    return QSize(int(sides[0] + sides[1]), int(sides[2] + sides[3]));
}

// The property change an event of Qt's connection brings, if it brings one.
const xcb_property_notify_event_t* propertyChange(const QByteArray& type, void* message) {
    if (type != "xcb_generic_event_t")
        return nullptr;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return nullptr;
    return static_cast<const xcb_property_notify_event_t*>(message);
}

// Ends the wait when Qt's connection brings a change of that property on that window.
class PropertyWait : public QAbstractNativeEventFilter {
public:
    PropertyWait(xcb_window_t window, xcb_atom_t name, QEventLoop& loop)
        : window_(window), name_(name), loop_(loop) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const auto* change = propertyChange(type, message);
        if (!change || change->window != window_ || change->atom != name_)
            return false;
        loop_.quit();
        return true;
    }

private:
    xcb_window_t window_;
    xcb_atom_t name_;
    QEventLoop& loop_;
};

// A request to the window manager, as the window manager hears those.
void sendToRoot(xcb_connection_t* connection, const xcb_client_message_event_t& message) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
}

// Asks the window manager to unroll a window whose state says it is rolled up, whenever that
// state changes.
class Unroller : public QObject, public QAbstractNativeEventFilter {
public:
    Unroller(QObject* owner, xcb_connection_t* connection, xcb_window_t window)
        : QObject(owner), connection_(connection), window_(window),
          state_(xcb::atom(connection, "_NET_WM_STATE")),
          shaded_(xcb::atom(connection, "_NET_WM_STATE_SHADED")) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Unroller() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const auto* change = propertyChange(type, message);
        if (change && change->window == window_ && change->atom == state_ && rolledUp())
            unroll();
        return false; // Qt reads the state too
    }

private:
    bool rolledUp() const {
        const auto states = desktop::property(connection_, window_, state_, 64);
        if (!states || states->format != 32)
            return false;
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(states.get()));
        const int count = xcb_get_property_value_length(states.get()) / 4;
        return std::find(atoms, atoms + count, shaded_) != atoms + count;
    }
    void unroll() {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window_;
        message.type = state_;
        // Remove the state; the request comes from an application.
        message.data.data32[0] = 0;
        message.data.data32[1] = shaded_;
        message.data.data32[3] = 1;
        sendToRoot(connection_, message);
        xcb_flush(connection_);
    }

    xcb_connection_t* connection_;
    xcb_window_t window_;
    xcb_atom_t state_;
    xcb_atom_t shaded_;
};

} // namespace
#endif

QSize managerFrame() {
#ifdef VORRAKS_XCB
    xcb_connection_t* connection = xcb::connection();
    if (!connection)
        return QSize(0, 0);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t supportedAtom = xcb::atom(connection, "_NET_SUPPORTED");
    const xcb_atom_t request = xcb::atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = xcb::atom(connection, "_NET_FRAME_EXTENTS");
    {
        const auto supported = property(connection, screen->root, supportedAtom, 4096);
        if (!supported || supported->format != 32)
            return QSize(0, 0);
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
        const int count = xcb_get_property_value_length(supported.get()) / 4;
        if (std::find(atoms, atoms + count, request) == atoms + count)
            return QSize(0, 0);
    }
    // The window hears of its own property changes, so the answer arrives as an event.
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    QEventLoop loop;
    PropertyWait wait(window, extents, loop);
    QCoreApplication::instance()->installNativeEventFilter(&wait);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    // The window manager answers at once; a quarter second is for a busy machine. Nothing of the
    // program's is shown yet, so the events that come meanwhile are Qt's own.
    std::optional<QSize> frame = frameExtents(connection, window, extents);
    if (!frame) {
        QTimer::singleShot(250, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        frame = frameExtents(connection, window, extents);
    }
    QCoreApplication::instance()->removeNativeEventFilter(&wait);
    xcb_destroy_window(connection, window);
    xcb_flush(connection);
    return frame.value_or(QSize(0, 0));
#else
    return QSize(0, 0);
#endif
}

void offerNoFunctions(WId id) {
#ifdef VORRAKS_XCB
    xcb_connection_t* connection = xcb::connection();
    if (!connection)
        return;
    const xcb_atom_t hintsAtom = xcb::atom(connection, "_MOTIF_WM_HINTS");
    if (hintsAtom == XCB_ATOM_NONE)
        return;
    // flags (functions and decorations given), functions, decorations, input mode, status.
    const std::uint32_t hints[5] = {1 | 2, 0, 0, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(id), hintsAtom, hintsAtom,
                        32, 5, hints);
#else
    Q_UNUSED(id);
#endif
}

void giveFocusBack(WId id) {
#ifdef VORRAKS_XCB
    xcb_connection_t* connection = xcb::connection();
    if (!connection)
        return;
    const auto focus =
        xcb::owned(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    if (!focus)
        return;
    const xcb_window_t window = xcb_window_t(id);
    if (focus->focus == window) {
        // The server says nothing when the focus goes where it already is; by way of none, the
        // window hears it leave and come back at once. The program holds the focus, so it may
        // move it between its own windows (the "locally active" model Qt declares).
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, XCB_NONE, XCB_CURRENT_TIME);
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    } else {
        // An application's request, without a time: KWin grants it where it refuses Qt's own,
        // whose time is older than the focus it gave a window of its own.
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = xcb::atom(connection, "_NET_ACTIVE_WINDOW");
        message.data.data32[0] = 1;
        message.data.data32[1] = XCB_CURRENT_TIME;
        sendToRoot(connection, message);
    }
    xcb_flush(connection);
#else
    Q_UNUSED(id);
#endif
}

void keepUnrolled(QObject* owner, WId id) {
#ifdef VORRAKS_XCB
    if (xcb_connection_t* connection = xcb::connection())
        new Unroller(owner, connection, xcb_window_t(id));
#else
    Q_UNUSED(owner);
    Q_UNUSED(id);
#endif
}

bool programsPlaceWindows() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace desktop
