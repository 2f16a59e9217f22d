// startup-messages SECONDS: prints each launch-feedback message sent on the X display's root
// window (_NET_STARTUP_INFO, as launchers and programs send them: "new: ID=...", "remove:
// ID=..."), one to a line as it arrives, for SECONDS seconds. Messages come in 20-byte pieces,
// the first marked _BEGIN, the last ended by a NUL, each sender's pieces in turn.

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <poll.h>
#include <string>

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

int main(int argc, char* argv[]) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fputs("startup-messages: no X display\n", stderr);
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t begin = atom(c, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(c, "_NET_STARTUP_INFO");
    // Launchers send the messages to the root with the property-change mask.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    std::puts("listening");
    std::fflush(stdout);

    std::map<xcb_window_t, std::string> partial;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (std::chrono::steady_clock::now() < end) {
        poll(&fd, 1, 100);
        while (const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event{
            xcb_poll_for_event(c), &std::free}) {
            if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                continue;
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
            if (message->format != 8 || (message->type != begin && message->type != more))
                continue;
            std::string& text = partial[message->window];
            if (message->type == begin)
                text.clear();
            const auto* bytes = reinterpret_cast<const char*>(message->data.data8);
            const std::size_t length = strnlen(bytes, 20);
            text.append(bytes, length);
            if (length < 20) {
                std::printf("%s\n", text.c_str());
                std::fflush(stdout);
                partial.erase(message->window);
            }
        }
        if (xcb_connection_has_error(c))
            return 1;
    }
    xcb_disconnect(c);
    return 0;
}
