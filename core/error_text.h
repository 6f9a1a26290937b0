#pragma once

#include <string>

namespace zarvin {

// The text an error box shows: the message, with a full stop added unless it
// is empty or already ends in a character at or below '.' (46). In UTF-8 a
// character beyond ASCII ends in a byte above 0x7F, so the last byte decides.
inline std::string errorBoxText(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

} // namespace zarvin
