// The X side of the start-up benchmark, so it needs neither a window manager nor polling:
//
//   bench_mapwatch start TITLE SECONDS -- PROGRAM [ARGS...]
//       starts PROGRAM and prints "PID MILLISECONDS" once the X server reports a top-level
//       window titled TITLE mapped; then stays until PROGRAM ends and exits with its status.
//   bench_mapwatch close TITLE
//       asks the window to close as a window manager's close button does (WM_DELETE_WINDOW).
//   bench_mapwatch wait TITLE viewable|unmapped SECONDS
//       waits until the window is in that state.
//   bench_mapwatch tray SECONDS
//       waits until a notification area host owns its selection.
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Monotonic milliseconds, so a change to the wall clock during a run cannot shift a measured
// interval; only differences between two calls mean anything.
double nowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

// xcb returns replies and events in malloc'd memory that the caller frees; this pointer frees it
// with std::free on every return path, and is null when a request failed.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> Reply<T> reply(T* raw)
{
    return Reply<T>(raw, &std::free);
}

// One connection to the X server that the DISPLAY environment variable names, with the screen it
// picked; failing to connect ends the whole program with status 2. It is not copyable because the
// destructor disconnects.
struct Display {
    xcb_connection_t* connection = nullptr;
    xcb_screen_t* screen = nullptr;
    int screenNumber = 0;

    Display()
    {
        connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection)) {
            std::fprintf(stderr, "bench_mapwatch: cannot open the display\n");
            std::exit(2);
        }
        // Steps through the roots up to the screen number that xcb_connect reported.
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&it);
        screen = it.data;
    }
    ~Display() { xcb_disconnect(connection); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    xcb_window_t root() const { return screen->root; }

    // Interns the name and creates it if it does not exist yet, at one round trip per call; a
    // failed reply gives XCB_ATOM_NONE.
    xcb_atom_t atom(const std::string& name) const
    {
        auto answer = reply(xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.c_str()),
            nullptr));
        return answer ? answer->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    std::string title(xcb_window_t window) const
    {
        // The UTF-8 _NET_WM_NAME comes first, then WM_NAME of any type; the first with a non-empty
        // value wins. The length of 1024 counts four-byte units, so up to 4096 bytes are read.
        const std::pair<xcb_atom_t, xcb_atom_t> properties[] = {
            {atom("_NET_WM_NAME"), atom("UTF8_STRING")}, {XCB_ATOM_WM_NAME, XCB_ATOM_ANY}};
        for (const auto& [property, type] : properties) {
            auto answer = reply(xcb_get_property_reply(
                connection, xcb_get_property(connection, 0, window, property, type, 0, 1024),
                nullptr));
            if (answer && xcb_get_property_value_length(answer.get()) > 0)
                return std::string(static_cast<const char*>(xcb_get_property_value(answer.get())),
                                   size_t(xcb_get_property_value_length(answer.get())));
        }
        return {};
    }

    // Only direct children of the root are checked, and each costs a title lookup; every child
    // with the title is returned, so namesakes all appear.
    std::vector<xcb_window_t> topLevelsTitled(const std::string& wanted) const
    {
        std::vector<xcb_window_t> found;
        auto tree =
            reply(xcb_query_tree_reply(connection, xcb_query_tree(connection, root()), nullptr));
        if (!tree)
            return found;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            if (title(children[i]) == wanted)
                found.push_back(children[i]);
        }
        return found;
    }

    // "viewable", "unmapped" or "absent"; a viewable window wins over an unmapped namesake.
    std::string state(const std::string& wanted) const
    {
        std::string result = "absent";
        for (xcb_window_t window : topLevelsTitled(wanted)) {
            auto attributes = reply(xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, window), nullptr));
            // A window whose attributes cannot be read is skipped, so if it was the only match the
            // result stays "absent".
            if (!attributes)
                continue;
            if (attributes->map_state == XCB_MAP_STATE_VIEWABLE)
                return "viewable";
            result = "unmapped";
        }
        return result;
    }
};

int usage()
{
    std::fprintf(stderr, "usage: bench_mapwatch start TITLE SECONDS -- PROGRAM [ARGS...]\n"
                         "       bench_mapwatch close TITLE\n"
                         "       bench_mapwatch wait TITLE viewable|unmapped SECONDS\n"
                         "       bench_mapwatch tray SECONDS\n");
    // The same status that a failed display connection gives.
    return 2;
}

// A normal exit gives the program's own code; a signal gives 128 plus its number, so SIGTERM (15)
// gives 143.
int exitStatus(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
}

// Returns 2 when the display or fork fails, 3 when the program ends before mapping, 4 on timeout,
// and otherwise the program's own exit status.
int start(const std::string& wanted, double seconds, char** command)
{
    // Held on the heap so the connection can be closed while start goes on waiting for the
    // program.
    auto watching = std::make_unique<Display>();
    Display& display = *watching;
    // SubstructureNotify on the root brings a MapNotify for each child of the root as it is
    // mapped.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(display.connection, display.root(), XCB_CW_EVENT_MASK, &mask);
    // A round trip, so the server watches the root before the program can map anything.
    std::free(xcb_get_input_focus_reply(display.connection, xcb_get_input_focus(display.connection),
                                        nullptr));

    const int fd = xcb_get_file_descriptor(display.connection);
    // Taken before the fork, so the figure includes the fork and the exec.
    const double started = nowMs();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("bench_mapwatch: fork");
        return 2;
    }
    if (pid == 0) {
        // The child closes its copy of the X socket so the program does not inherit it.
        close(fd);
        // Standard output carries the figure alone; the program's own output goes with errors.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(command[0], command);
        std::perror("bench_mapwatch: exec");
        // _exit skips the parent's exit handlers in the child; 127 is the shell's status for a
        // command that cannot be run.
        _exit(127);
    }

    double mappedAfter = -1.0;
    while (mappedAfter < 0.0) {
        pollfd wait{fd, POLLIN, 0};
        // At most 50 ms of waiting, so the program's end and the timeout are checked about every
        // 50 ms even when no events come; what arrived is read below whatever poll returns.
        poll(&wait, 1, 50);
        while (xcb_generic_event_t* raw = xcb_poll_for_event(display.connection)) {
            auto event = reply(raw);
            // The high bit marks an event sent with SendEvent; masking it handles such a MapNotify
            // the same way.
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            // Read as soon as the event is handled, before the title round trip, so the lookup is
            // not counted.
            const double at = nowMs();
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            // The event field equal to the root means a child of the root was mapped;
            // override-redirect windows are not counted. The title is read when the notice is
            // handled, so a window that does not have the title yet is not matched by this notice.
            if (map->event == display.root() && !map->override_redirect &&
                display.title(map->window) == wanted) {
                mappedAfter = at - started;
                // Events still queued are left unread; they go when the connection is closed
                // below.
                break;
            }
        }
        if (mappedAfter >= 0.0)
            break;
        int status = 0;
        if (xcb_connection_has_error(display.connection)) {
            std::fprintf(stderr, "bench_mapwatch: lost the display\n");
            kill(pid, SIGTERM);
            waitpid(pid, &status, 0);
            return 2;
        }
        // WNOHANG reaps the program only if it has already ended and never blocks the loop.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "bench_mapwatch: %s ended (status %d) before mapping \"%s\"\n",
                         command[0], exitStatus(status), wanted.c_str());
            return 3;
        }
        // Seconds come from atof, so text that is not a number gives 0 and times out after the
        // first pass.
        if (nowMs() - started > seconds * 1000.0) {
            std::fprintf(stderr, "bench_mapwatch: no window \"%s\" within %g s\n", wanted.c_str(),
                         seconds);
            kill(pid, SIGTERM);
            waitpid(pid, &status, 0);
            return 4;
        }
    }

    // PID and milliseconds to one decimal place, for example "4321 187.3".
    std::printf("%d %.1f\n", int(pid), mappedAfter);
    std::fflush(stdout);
    watching.reset(); // unread events would pile up in the server while the program runs
    int status = 0;
    // Repeats until waitpid reports the child, for example after a signal interrupts it.
    while (waitpid(pid, &status, 0) < 0) {
    }
    return exitStatus(status);
}

// Returns 1 when no top-level window has the title, otherwise sends the request to each of them
// and returns 0.
int closeWindow(const std::string& wanted)
{
    Display display;
    const std::vector<xcb_window_t> windows = display.topLevelsTitled(wanted);
    if (windows.empty()) {
        std::fprintf(stderr, "bench_mapwatch: no window \"%s\"\n", wanted.c_str());
        return 1;
    }
    const xcb_atom_t protocols = display.atom("WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = display.atom("WM_DELETE_WINDOW");
    for (xcb_window_t window : windows) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        // An ICCCM WM_PROTOCOLS message: data32[0] names the protocol and data32[1] carries the
        // timestamp.
        message.format = 32;
        message.window = window;
        message.type = protocols;
        message.data.data32[0] = deleteWindow;
        message.data.data32[1] = XCB_CURRENT_TIME;
        // With an empty event mask and no propagation, X delivers the event to the client that
        // created the window.
        xcb_send_event(display.connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
    }
    // A round trip: the server may drop requests still unread when a client hangs up.
    std::free(xcb_get_input_focus_reply(display.connection, xcb_get_input_focus(display.connection),
                                        nullptr));
    return 0;
}

// The condition is checked before the first sleep, so a state that has already been reached
// returns 0 at once; after that it is checked every 20 ms, and 1 is returned once the seconds have
// passed.
template <typename Reached> int waitUntil(double seconds, Reached reached)
{
    const double started = nowMs();
    while (!reached()) {
        if (nowMs() - started > seconds * 1000.0)
            return 1;
        usleep(20 * 1000);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // Writing to a closed pipe or socket then fails with an error instead of ending the process.
    signal(SIGPIPE, SIG_IGN);
    const std::string command = argc > 1 ? argv[1] : "";
    // argc > 5 requires a PROGRAM after "--"; argv + 5 ends at argv's null terminator, as execvp
    // needs.
    if (command == "start" && argc > 5 && std::strcmp(argv[4], "--") == 0)
        return start(argv[2], std::atof(argv[3]), argv + 5);
    if (command == "close" && argc == 3)
        return closeWindow(argv[2]);
    if (command == "wait" && argc == 5) {
        const std::string wanted = argv[2];
        const std::string state = argv[3];
        Display display;
        // The state word is compared as given, so "absent" also waits for the window to go away;
        // any other word never matches and runs out the time, giving 1.
        return waitUntil(std::atof(argv[4]), [&] { return display.state(wanted) == state; });
    }
    if (command == "tray" && argc == 3) {
        Display display;
        const xcb_atom_t selection =
            display.atom("_NET_SYSTEM_TRAY_S" + std::to_string(display.screenNumber));
        return waitUntil(std::atof(argv[2]), [&] {
            auto owner = reply(xcb_get_selection_owner_reply(
                display.connection, xcb_get_selection_owner(display.connection, selection),
                nullptr));
            // A failed reply counts the same as no owner: not reached yet.
            return owner && owner->owner != XCB_WINDOW_NONE;
        });
    }
    return usage();
}
