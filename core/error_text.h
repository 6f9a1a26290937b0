#pragma once

#include "exception.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zarvin {

// The caption of the error box's one button.
inline constexpr std::string_view errorBoxButton = "OK";

// The text an error box shows: the message, with a full stop added unless it
// is empty or already ends in a character at or below '.' (46). In UTF-8 a
// character beyond ASCII ends in a byte above 0x7F, so the last byte decides.
inline std::string errorBoxText(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

// How many UTF-16 units (what Qt and JavaScript count) the UTF-8 text holds:
// one for each sequence, two for one of four bytes.
constexpr std::size_t utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80)
            units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

// A stretch of a text, counted in one unit.
struct TextSpan {
    std::size_t start = 0;
    std::size_t length = 0;
};

// An error as its box shows it: the text with the full-stop rule applied, and
// where the quoted outside text (what a person typed) stands in it, in bytes
// of the UTF-8 and in UTF-16 units.
struct ErrorBoxMessage {
    std::string text;
    std::optional<TextSpan> quoteUtf8;
    std::optional<TextSpan> quoteUtf16;
};

inline ErrorBoxMessage errorBoxMessage(const Exception& error) {
    const std::string& message = error.message();
    ErrorBoxMessage box{errorBoxText(message), std::nullopt, std::nullopt};
    if (const auto& quote = error.quote()) {
        const std::string_view all(message);
        box.quoteUtf8 = TextSpan{quote->offset, quote->length};
        box.quoteUtf16 = TextSpan{utf16Length(all.substr(0, quote->offset)),
                                  utf16Length(all.substr(quote->offset, quote->length))};
    }
    return box;
}

} // namespace zarvin
