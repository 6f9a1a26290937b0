#pragma once

// The conversions every part of the page's generator writes its text with.

#include <QString>

#include <string_view>

namespace zarvin::page {

// The layout's and the core's texts are UTF-8.
inline QString u8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Enough digits for any length or share the page writes, and few enough that
// a sum's rounding noise (3.3000000000000003) is not written out.
inline constexpr int significantDigits = 10;

inline QString number(double value) {
    return QString::number(value, 'g', significantDigits);
}

} // namespace zarvin::page
