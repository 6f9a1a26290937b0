// Starts programs under an X server and measures, for each, the time from
// starting the process to its first painted frame and its resident memory at
// that moment. A frame counts as painted once the middle of the program's
// window is no longer the black of the empty screen.
//
//   first_frame_probe [--via LAUNCHER [ARGUMENT...] --] RUNS PROGRAM [BASELINE...]
//
// With --via, each program is started as LAUNCHER ARGUMENT... PROGRAM (Wine's
// loader, for a Windows program). The launcher has to become the program in
// the same process, since the window is told apart by its process id.
//
// Runs alternate between the programs; medians are printed, with the first
// program's ratios to each baseline.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double milliseconds;
    long residentKilobytes;
};

long residentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    auto* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

// The middles, in screen coordinates, of the viewable top-level windows of pid
// that are big enough to judge. Every window's questions go out before any
// answer is read, so that a look at the screen costs the same few round trips
// to the server however many windows there are, and the processor is left to
// the program being measured.
std::vector<xcb_point_t> windowMiddles(xcb_connection_t* c, xcb_window_t root, xcb_atom_t pidAtom,
                                       pid_t pid) {
    std::vector<xcb_point_t> middles;
    auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!tree)
        return middles;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    std::vector<xcb_get_window_attributes_cookie_t> attributes;
    std::vector<xcb_get_property_cookie_t> pids;
    std::vector<xcb_get_geometry_cookie_t> geometries;
    for (int i = 0; i < count; ++i) {
        attributes.push_back(xcb_get_window_attributes(c, children[i]));
        pids.push_back(xcb_get_property(c, 0, children[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1));
        geometries.push_back(xcb_get_geometry(c, children[i]));
    }
    for (int i = 0; i < count; ++i) {
        auto* a = xcb_get_window_attributes_reply(c, attributes[i], nullptr);
        auto* p = xcb_get_property_reply(c, pids[i], nullptr);
        auto* g = xcb_get_geometry_reply(c, geometries[i], nullptr);
        const bool ours = a && a->map_state == XCB_MAP_STATE_VIEWABLE && p &&
                          xcb_get_property_value_length(p) == 4 &&
                          *static_cast<std::uint32_t*>(xcb_get_property_value(p)) ==
                              static_cast<std::uint32_t>(pid);
        if (ours && g && g->width > 8 && g->height > 8)
            middles.push_back({static_cast<std::int16_t>(g->x + g->width / 2),
                               static_cast<std::int16_t>(g->y + g->height / 2)});
        std::free(a);
        std::free(p);
        std::free(g);
    }
    std::free(tree);
    return middles;
}

// Whether any of the windows shows anything but black in its middle.
bool painted(xcb_connection_t* c, xcb_window_t root, const std::vector<xcb_point_t>& middles) {
    std::vector<xcb_get_image_cookie_t> images;
    for (const xcb_point_t middle : middles)
        images.push_back(xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, middle.x, middle.y, 1, 1,
                                       0x00ffffff));
    bool seen = false;
    for (const xcb_get_image_cookie_t cookie : images) {
        auto* image = xcb_get_image_reply(c, cookie, nullptr);
        if (image) {
            const std::uint8_t* data = xcb_get_image_data(image);
            const int length = xcb_get_image_data_length(image);
            seen = seen ||
                   std::any_of(data, data + std::min(length, 3), [](std::uint8_t b) { return b; });
        }
        std::free(image);
    }
    return seen;
}

// Waits until the server tells of a change among the top-level windows (the
// root's substructure events), or 10 ms at most: until a window is there,
// looking again would only take the processor from the program.
void awaitWindowChange(xcb_connection_t* c) {
    bool told = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
        told = true;
        std::free(event);
    }
    if (told)
        return;
    pollfd server{xcb_get_file_descriptor(c), POLLIN, 0};
    poll(&server, 1, 10);
}

std::optional<Sample> measure(xcb_connection_t* c, xcb_window_t root, xcb_atom_t pidAtom,
                              std::vector<char*> command) {
    command.push_back(nullptr);
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(command.front(), command.data());
        _exit(127);
    }
    std::optional<Sample> sample;
    bool exited = false; // before its first frame: it failed to start
    while (Clock::now() - start < std::chrono::seconds(20)) {
        const std::vector<xcb_point_t> middles = windowMiddles(c, root, pidAtom, pid);
        if (painted(c, root, middles)) {
            const std::chrono::duration<double, std::milli> spent = Clock::now() - start;
            sample = Sample{spent.count(), residentKilobytes(pid)};
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            exited = true;
            break;
        }
        // Once its window is there, the frame follows within milliseconds.
        if (middles.empty())
            awaitWindowChange(c);
        else
            std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    if (!exited) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // let the screen clear
    return sample;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> launcher;
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--via") == 0) {
        for (first = 2; first < argc && std::strcmp(argv[first], "--") != 0; ++first)
            launcher.push_back(argv[first]);
        ++first;
    }
    if (argc - first < 2 || (first > 1 && launcher.empty())) {
        std::fprintf(stderr,
                     "usage: %s [--via LAUNCHER [ARGUMENT...] --] RUNS PROGRAM [BASELINE...]\n",
                     argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[first]);
    std::vector<char*> programs(argv + first + 1, argv + argc);

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "first_frame_probe: cannot open the display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t pidAtom = atom(c, "_NET_WM_PID");
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &events);

    std::vector<std::vector<double>> times(programs.size()), memory(programs.size());
    for (int run = 0; run < runs; ++run)
        for (std::size_t p = 0; p < programs.size(); ++p) {
            std::vector<char*> command = launcher;
            command.push_back(programs[p]);
            const auto sample = measure(c, root, pidAtom, std::move(command));
            if (!sample) {
                std::fprintf(stderr, "first_frame_probe: %s showed no frame\n", programs[p]);
                return 1;
            }
            times[p].push_back(sample->milliseconds);
            memory[p].push_back(static_cast<double>(sample->residentKilobytes));
        }

    for (std::size_t p = 0; p < programs.size(); ++p)
        std::printf("%-40s first frame %7.1f ms   resident %7.0f KiB   (median of %d)\n",
                    programs[p], median(times[p]), median(memory[p]), runs);
    for (std::size_t p = 1; p < programs.size(); ++p)
        std::printf("%s against %s: time %.2fx, memory %.2fx\n", programs[0], programs[p],
                    median(times[0]) / median(times[p]), median(memory[0]) / median(memory[p]));
    xcb_disconnect(c);
    return 0;
}
