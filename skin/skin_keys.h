#pragma once

// Every value of a skin's description, by its key, with the kind of number it
// is. The desktop's loader and the page's generator both read a skin through
// this one table: a key it lacks is refused, and no unit is guessed.

#include <array>
#include <string_view>

namespace zarvin::skin {

enum class ValueKind {
    Colour,       // an RGB triple
    Pixels,       // a length at 96 dots per inch, possibly fractional
    Ratio,        // a plain factor: an opacity, a share of a size
    Milliseconds, // a duration
};

struct Key {
    std::string_view name;
    ValueKind kind;
};

using V = ValueKind;

// clang-format off
inline constexpr std::array<Key, 24> colourKeys{{
    {"window", V::Colour},
    {"edit", V::Colour},
    {"text", V::Colour},
    {"disabledText", V::Colour},
    {"groupCaption", V::Colour},
    {"groupBorder", V::Colour},
    {"editBorder", V::Colour},
    {"focusFrame", V::Colour},
    {"focusRing", V::Colour},
    {"highlight", V::Colour},
    {"highlightedText", V::Colour},
    {"buttonTop", V::Colour},
    {"buttonBottom", V::Colour},
    {"buttonBorder", V::Colour},
    {"buttonCaption", V::Colour},
    {"buttonCaptionHot", V::Colour},
    {"frameBorder", V::Colour},
    {"titleTop", V::Colour},
    {"titleBottom", V::Colour},
    {"titleCaption", V::Colour},
    {"titleCaptionInactive", V::Colour},
    {"shadow", V::Colour},
    {"errorIcon", V::Colour},
    {"errorIconGlyph", V::Colour},
}};

inline constexpr std::array<Key, 41> metricKeys{{
    {"titleHeight", V::Pixels},
    {"frameBorder", V::Pixels},
    {"shadowSize", V::Pixels},
    {"shadowOpacity", V::Ratio},
    {"shadowOffset", V::Pixels},
    {"shadowDensity", V::Ratio},
    {"fadeMilliseconds", V::Milliseconds},
    {"titleButtonSize", V::Pixels},
    {"titleButtonMargin", V::Pixels},
    {"titleButtonSpacing", V::Pixels},
    {"titleGlyphInset", V::Pixels},
    {"titleGlyphPen", V::Pixels},
    {"titleIconSize", V::Pixels},
    {"titleIconLeft", V::Pixels},
    {"titleIconGap", V::Pixels},
    {"titleCaptionLeft", V::Pixels},
    {"titleCaptionGap", V::Pixels},
    {"groupCaptionLeft", V::Pixels},
    {"groupCaptionGap", V::Pixels},
    {"editTextMarginX", V::Pixels},
    {"editTextMarginY", V::Pixels},
    {"comboArrowBox", V::Pixels},
    {"comboArrowWidth", V::Pixels},
    {"comboArrowHeight", V::Pixels},
    {"comboTextMarginX", V::Pixels},
    {"comboTextMarginY", V::Pixels},
    {"comboFocusInset", V::Pixels},
    {"buttonFocusInset", V::Pixels},
    {"buttonPressedShift", V::Pixels},
    {"messagePadding", V::Pixels},
    {"messageGap", V::Pixels},
    {"messageIconSize", V::Pixels},
    {"messageButtonWidth", V::Pixels},
    {"messageButtonHeight", V::Pixels},
    {"messageMaxTextWidth", V::Pixels},
    {"messageMinTextWidth", V::Pixels},
    {"messageMinClientWidth", V::Pixels},
    {"messageCaptionRoom", V::Pixels},
    {"errorIconInset", V::Pixels},
    {"errorIconGlyphWidth", V::Ratio},
    {"errorIconGlyphArm", V::Ratio},
}};
// clang-format on

// The kind of a metric's key; a key the table lacks has none, and whoever
// meets it must refuse the description.
constexpr const Key* metricKey(std::string_view name) {
    for (const Key& key : metricKeys)
        if (key.name == name)
            return &key;
    return nullptr;
}

constexpr bool isColourKey(std::string_view name) {
    for (const Key& key : colourKeys)
        if (key.name == name)
            return true;
    return false;
}

} // namespace zarvin::skin
