// The native core's Accept, for the page's tests to compare with: reads
// cases from stdin, six lines each (class index, then level, endurance,
// strength, intellect, agility as typed), and prints one JSON object a line:
// {"results":{"summary":..,"lifeForce":..,"magicEnergy":..,"freePoints":..}},
// {"error":{"text":..,"quoted":..}} with the box's text and the typed text it
// quotes, or {"none":true} when the index names no class.
#include "accept.h"
#include "error_text.h"
#include "exception.h"

#include <array>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

std::string json(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + '"';
}

} // namespace

int main() {
    std::array<std::string, 6> lines;
    for (;;) {
        for (std::string& line : lines)
            if (!std::getline(std::cin, line))
                return 0;
        const int classIndex = std::stoi(lines[0]);
        try {
            const auto result = zarvin::acceptFields(
                classIndex, {lines[1], lines[2], lines[3], lines[4], lines[5]});
            if (!result)
                std::cout << "{\"none\":true}\n";
            else
                std::cout << "{\"results\":{\"summary\":" << json(result->summaryText)
                          << ",\"lifeForce\":" << json(result->lifeForceText)
                          << ",\"magicEnergy\":" << json(result->magicEnergyText)
                          << ",\"freePoints\":" << json(result->freePointsText) << "}}\n";
        } catch (const zarvin::Exception& e) {
            const zarvin::ErrorBoxMessage box = zarvin::errorBoxMessage(e);
            std::string quoted;
            if (box.quoteUtf8)
                quoted = box.text.substr(box.quoteUtf8->start, box.quoteUtf8->length);
            std::cout << "{\"error\":{\"text\":" << json(box.text) << ",\"quoted\":" << json(quoted)
                      << "}}\n";
        }
        std::cout.flush();
    }
}
