// The native core's Accept, for the page's tests to compare with: reads
// cases from stdin, a line for the class index, then a line for each typed
// field in the order of the inputs (roles.json's "inputs"), and prints one
// JSON object a line: {"class":..,"results":{role:text,..}} with the class
// list's caption and each text under the role of the control it goes to,
// {"error":{"text":..,"quoted":..}} with the box's text and the typed text it quotes, or
// {"none":true} when the index names no class.
#include "accept.h"
#include "character.h"
#include "error_text.h"
#include "exception.h"
#include "layout.h"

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
    // A class index, then the fields' texts in the order of the inputs.
    std::string classLine;
    zarvin::PerKey<zarvin::Input, std::string> lines;
    for (;;) {
        if (!std::getline(std::cin, classLine))
            return 0;
        for (std::string& line : lines.values)
            if (!std::getline(std::cin, line))
                return 0;
        const int classIndex = std::stoi(classLine);
        zarvin::FieldTexts fields;
        for (zarvin::Input input : zarvin::allOf<zarvin::Input>())
            fields[input] = lines[input];
        try {
            const auto result = zarvin::acceptFields(classIndex, fields);
            if (!result) {
                std::cout << "{\"none\":true}\n";
            } else {
                std::cout << "{\"class\":" << json(zarvin::classRules[classIndex].caption)
                          << ",\"results\":{";
                for (zarvin::Output output : zarvin::allOf<zarvin::Output>())
                    std::cout << (output == zarvin::Output{} ? "" : ",")
                              << key(layout::outputRoles[output]) << json((*result)[output]);
                std::cout << "}}\n";
            }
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
