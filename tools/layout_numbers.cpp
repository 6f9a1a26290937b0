// Prints the window's layout as shell assignments, for scripts that work the
// window from outside (through the X server, under Wine): the client area's
// size, and for each control that plays a role its rectangle in the client
// area and the point at its centre, under the role's name.
//
//   client_width=328
//   level="268 34"              the centre, to click
//   level_rect="240 24 57 21"   left top width height
//   summary_room="16 280 304 96"  the summary's corner to its group's inner edge
//
// Build: c++ -std=c++20 -I ui tools/layout_numbers.cpp
#include "layout.h"

#include <cstdio>
#include <string_view>

using namespace zarvin::layout;

namespace {

// A control's rectangle in the client area: its own inside its parents'.
Rect inClientArea(const Control& c) {
    Rect r = c.geometry;
    for (std::string_view parent = c.parent; !parent.empty();) {
        const Control& p = control(parent);
        r.left += p.geometry.left;
        r.top += p.geometry.top;
        parent = p.parent;
    }
    return r;
}

} // namespace

int main() {
    std::printf("client_width=%d\nclient_height=%d\n", clientWidth, clientHeight);
    for (const RoleName& role : roleNames) {
        const Control& c = controlFor(role.role);
        const Rect r = inClientArea(c);
        const int name = static_cast<int>(role.name.size());
        std::printf("%.*s=\"%d %d\"\n", name, role.name.data(), r.left + r.width / 2,
                    r.top + r.height / 2);
        std::printf("%.*s_rect=\"%d %d %d %d\"\n", name, role.name.data(), r.left, r.top, r.width,
                    r.height);
    }
    // The summary sizes itself to its text; it may take its group's room
    // inside the group's one-pixel frame.
    const Control& summary = controlFor(Role::Summary);
    const Rect s = inClientArea(summary);
    const Rect g = inClientArea(control(summary.parent));
    std::printf("summary_room=\"%d %d %d %d\"\n", s.left, s.top, g.left + g.width - 1 - s.left,
                g.top + g.height - 1 - s.top);
    return 0;
}
