// The native core's Accept, for the page's tests to compare with: reads
// cases from stdin, six lines each (class index, then the typed fields in the
// layout's order of inputs: level, endurance, strength, intellect, agility),
// and prints one JSON object a line:
// {"class":..,"results":{"summary":..,"lifeForce":..,"magicEnergy":..,"freePoints":..}}
// with the class list's caption and each text under the role of the control
// it goes to, {"error":{"text":..,"quoted":..}} with the box's text and the
// typed text it quotes, or {"none":true} when the index names no class.
#include "accept.h"
#include "character.h"
#include "error_text.h"
#include "exception.h"
#include "layout.h"

#include <array>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

namespace layout = zarvin::layout;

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

std::string key(layout::Role role) {
    return json(layout::roleName(role).name) + ':';
}

} // namespace

int main() {
    std::array<std::string, 1 + layout::inputRoles.size()> lines;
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
                std::cout << "{\"class\":" << json(zarvin::classRules[classIndex].caption)
                          << ",\"results\":{" << key(layout::Role::Summary)
                          << json(result->summaryText) << ',' << key(layout::Role::LifeForce)
                          << json(result->lifeForceText) << ',' << key(layout::Role::MagicEnergy)
                          << json(result->magicEnergyText) << ',' << key(layout::Role::FreePoints)
                          << json(result->freePointsText) << "}}\n";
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
