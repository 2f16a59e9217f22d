// Starts a program and times it from exec to the moment its first top-level window is mapped,
// as the X server reports it, so the figure carries no polling delay.
//
//   bench_launch PROGRAM [ARGUMENTS...]
//
// Prints "PID WINDOW MILLISECONDS" once the window is mapped, then waits for the program and
// exits with its status. Only the programs being measured may map windows on this display.

#include <xcb/xcb.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fputs("usage: bench_launch PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0) {
        std::fputs("bench_launch: cannot open the display\n", stderr);
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so the selection is in force before the program can map anything.
    if (std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
            xcb_request_check(connection.get(),
                              xcb_change_window_attributes_checked(connection.get(), root,
                                                                   XCB_CW_EVENT_MASK, &mask)),
            &std::free);
        error) {
        std::fputs("bench_launch: cannot watch the root window\n", stderr);
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(xcb_get_file_descriptor(connection.get()));
        execvp(argv[1], argv + 1);
        std::perror("bench_launch: exec");
        _exit(127);
    }
    if (pid < 0) {
        std::perror("bench_launch: fork");
        return 1;
    }

    while (true) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(
            xcb_wait_for_event(connection.get()), &std::free);
        if (!event) {
            break;
        }
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) {
            continue;
        }
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
        if (map->event != root || map->override_redirect != 0) {
            continue;
        }
        const std::chrono::duration<double, std::milli> elapsed =
            std::chrono::steady_clock::now() - start;
        std::printf("%d %u %.3f\n", int(pid), unsigned(map->window), elapsed.count());
        std::fflush(stdout);
        break;
    }

    connection.reset();
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
