#pragma once

// How the platform's controls treat text, as numbers both editions share.

namespace zarvin::skin {

// A label's text drawing sets a tab stop every this many average character
// widths of its font, as Windows' does.
inline constexpr int tabStopAverageChars = 8;

// What an edit holds at most, in UTF-16 units: a Windows edit's own limit.
inline constexpr int editMaxLength = 32767;

} // namespace zarvin::skin
