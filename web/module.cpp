// The core's Accept and the roles the page finds its controls by, for the
// page: plain C functions over UTF-8 texts with their lengths (a typed text
// may hold any character), so the module needs no binding library. The last
// call's texts stay here until the next call.
#include "accept.h"
#include "error_text.h"
#include "exception.h"
#include "layout.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace {

namespace layout = zarvin::layout;

zarvin::PerKey<zarvin::Input, std::string> typed;
std::array<std::string, std::max(zarvin::CalculationResult::size, std::size_t{2})> texts;
int quoteStart = -1;
int quoteLength = -1;

template <typename Key> std::string roleList(const zarvin::PerKey<Key, layout::Role>& roles) {
    std::string list;
    for (const layout::Role role : roles)
        list += (list.empty() ? "" : " ") + std::string(layout::roleName(role).name);
    return list;
}

} // namespace

extern "C" {

// The text typed into the input at that index of the order zarvin_roles
// gives.
EMSCRIPTEN_KEEPALIVE void zarvin_set_input(int index, const char* text, int length) {
    if (index >= 0 && index < static_cast<int>(typed.size))
        typed.values[index].assign(text, static_cast<std::size_t>(length));
}

// Accept with the inputs set. 1: the result texts are at zarvin_text(i), in
// the order of the outputs zarvin_roles gives; 2: the error box's text is at
// zarvin_text(0), its quote at zarvin_quote_start/length; 0: the index names
// no class and nothing happened.
EMSCRIPTEN_KEEPALIVE int zarvin_accept(int classIndex) {
    texts = {};
    quoteStart = quoteLength = -1;
    zarvin::FieldTexts fields;
    for (zarvin::Input input : zarvin::allOf<zarvin::Input>())
        fields[input] = typed[input];
    try {
        const auto result = zarvin::acceptFields(classIndex, fields);
        if (!result)
            return 0;
        std::copy(result->begin(), result->end(), texts.begin());
        return 1;
    } catch (const zarvin::Exception& error) {
        // JavaScript counts a string in UTF-16 units.
        const zarvin::ErrorBoxMessage box = zarvin::errorBoxMessage(error);
        texts[0] = box.text;
        if (box.quoteUtf16) {
            quoteStart = static_cast<int>(box.quoteUtf16->start);
            quoteLength = static_cast<int>(box.quoteUtf16->length);
        }
        return 2;
    }
}

EMSCRIPTEN_KEEPALIVE const char* zarvin_text(int index) {
    return index >= 0 && index < static_cast<int>(texts.size()) ? texts[index].c_str() : "";
}

EMSCRIPTEN_KEEPALIVE int zarvin_text_length(int index) {
    return index >= 0 && index < static_cast<int>(texts.size())
               ? static_cast<int>(texts[index].size())
               : 0;
}

EMSCRIPTEN_KEEPALIVE int zarvin_quote_start() {
    return quoteStart;
}

EMSCRIPTEN_KEEPALIVE int zarvin_quote_length() {
    return quoteLength;
}

// The roles, each list separated by spaces: at zarvin_text(0) the inputs in
// the order zarvin_set_input takes them, at zarvin_text(1) the controls
// Accept's result texts go to, in their order.
EMSCRIPTEN_KEEPALIVE void zarvin_roles() {
    texts = {};
    texts[0] = roleList(layout::inputRoles);
    texts[1] = roleList(layout::outputRoles);
}
}
