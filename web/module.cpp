// The core's Accept, the class captions, the error box's text rule and the
// roles the page finds its controls by, for the page: plain C functions over
// UTF-8 texts with their lengths (a typed text may hold any character), so
// the module needs no binding library. The last call's texts stay here until
// the next call.
#include "accept.h"
#include "character.h"
#include "error_text.h"
#include "exception.h"
#include "layout.h"

#include <emscripten/emscripten.h>

#include <array>
#include <string>
#include <string_view>

namespace {

namespace layout = zarvin::layout;

std::array<std::string, 4> texts;
int quoteStart = -1;
int quoteLength = -1;

// The controls Accept's texts go to, in the order zarvin_text holds them.
constexpr std::array<layout::Role, 4> resultRoles{{layout::Role::Summary, layout::Role::LifeForce,
                                                   layout::Role::MagicEnergy,
                                                   layout::Role::FreePoints}};

template <std::size_t n> std::string roleList(const std::array<layout::Role, n>& roles) {
    std::string list;
    for (const layout::Role role : roles)
        list += (list.empty() ? "" : " ") + std::string(layout::roleName(role).name);
    return list;
}

} // namespace

extern "C" {

// The texts are the typed fields, in the order of the roles zarvin_roles
// gives. 1: the four result texts are at zarvin_text(0..3); 2: the error box's text
// is at zarvin_text(0), its quote at zarvin_quote_start/length; 0: the index
// names no class and nothing happened.
EMSCRIPTEN_KEEPALIVE int zarvin_accept(int classIndex, const char* level, int levelLength,
                                       const char* endurance, int enduranceLength,
                                       const char* strength, int strengthLength,
                                       const char* intellect, int intellectLength,
                                       const char* agility, int agilityLength) {
    texts = {};
    quoteStart = quoteLength = -1;
    const auto view = [](const char* text, int length) {
        return std::string_view(text, static_cast<std::size_t>(length));
    };
    try {
        const auto result = zarvin::acceptFields(
            classIndex, {view(level, levelLength), view(endurance, enduranceLength),
                         view(strength, strengthLength), view(intellect, intellectLength),
                         view(agility, agilityLength)});
        if (!result)
            return 0;
        texts = {result->summaryText, result->lifeForceText, result->magicEnergyText,
                 result->freePointsText};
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

EMSCRIPTEN_KEEPALIVE int zarvin_class_count() {
    return static_cast<int>(zarvin::classRules.size());
}

// Both leave their text at zarvin_text(0).
EMSCRIPTEN_KEEPALIVE void zarvin_class_caption(int index) {
    texts = {};
    if (index >= 0 && index < zarvin_class_count())
        texts[0] = zarvin::classRules[index].caption;
}

EMSCRIPTEN_KEEPALIVE void zarvin_error_box_text(const char* message, int length) {
    texts = {};
    texts[0] = zarvin::errorBoxText(std::string(message, static_cast<std::size_t>(length)));
}

// The roles, each list separated by spaces: at zarvin_text(0) the typed
// fields in the order zarvin_accept takes them, at zarvin_text(1) the
// controls its four result texts go to.
EMSCRIPTEN_KEEPALIVE void zarvin_roles() {
    texts = {};
    texts[0] = roleList(layout::inputRoles);
    texts[1] = roleList(resultRoles);
}
}
