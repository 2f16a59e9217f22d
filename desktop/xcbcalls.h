#pragma once
// The few libxcb calls the game makes on Qt's own X11 connection, for what Qt's X11 plugin
// leaves out. Included first, it also decides whether there are any: VORRAKS_XCB says that
// libxcb was found, and it counts only where Qt itself speaks X11.

#include <QtGui/qtguiglobal.h>

#if defined(VORRAKS_XCB) && !QT_CONFIG(xcb)
#undef VORRAKS_XCB
#endif

#ifdef VORRAKS_XCB

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace desktop::xcb {

// A reply of libxcb's, which is the caller's to free.
template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;
template <typename Reply> Owned<Reply> owned(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}

// Qt's own connection, or none where Qt does not run on X11.
inline xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The atom of that name, made if need be; none if the server does not answer.
inline xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const Owned<xcb_intern_atom_reply_t> reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace desktop::xcb

#endif
