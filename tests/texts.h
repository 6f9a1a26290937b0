#pragma once

// What the program says of a field that holds no whole number, stated once
// for every test: as its error carries it, and as the error box shows it.

#include <string>
#include <string_view>

namespace zarvin::testing {

inline std::string notAnInteger(std::string_view typed) {
    std::string text = "'";
    text.append(typed).append("' is not a valid integer value");
    return text;
}

inline std::string notAnIntegerShown(std::string_view typed) {
    return notAnInteger(typed) + ".";
}

} // namespace zarvin::testing
