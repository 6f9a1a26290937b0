#pragma once

// The window's layout as data, free of any toolkit: the desktop window is
// built from it, and so is the web page. Positions are relative to the
// parent's client area, in pixels at 96 dots per inch.

#include <array>
#include <stdexcept>
#include <string_view>

namespace zarvin::layout {

struct Rect {
    int left;
    int top;
    int width;
    int height;
};

enum class Kind { GroupBox, Label, Edit, ComboBox, Button };

struct Control {
    std::string_view name;
    Kind kind;
    std::string_view parent; // empty: the window's client area
    Rect geometry;           // a label's size is only where it starts: it fits its caption
    std::string_view caption;
    std::string_view labelFor; // a label: the control it names for screen readers
    bool bold = false;         // a group's font, which the controls inside it take
    bool enabled = true;
};

inline constexpr std::string_view applicationTitle = "Zarvin Calculator";
inline constexpr std::string_view windowCaption = "Zarvin Calculator by Drenal";
inline constexpr int clientWidth = 328;
inline constexpr int clientHeight = 385;
// "MS Sans Serif" at height -11: 8 point at 96 dots per inch.
inline constexpr std::string_view fontFace = "MS Sans Serif";
inline constexpr int fontPixelSize = 11;
inline constexpr int classListItemHeight = 16;

using K = Kind;

// In the order the controls are made, which is also their stacking order.
// clang-format off
inline constexpr std::array<Control, 25> controls{{
    {"sGroupBox1", K::GroupBox, "",           {8, 8, 313, 105},    "Персонаж", "", true},
    {"sLabel6",    K::Label,    "sGroupBox1", {16, 24, 45, 13},    "Класс :", "sComboBox1"},
    {"sComboBox1", K::ComboBox, "sGroupBox1", {64, 16, 89, 22},    "", ""},
    {"sLabel1",    K::Label,    "sGroupBox1", {168, 24, 60, 13},   "Уровень :", "sEdit1"},
    {"sEdit1",     K::Edit,     "sGroupBox1", {232, 16, 57, 21},   "", ""},
    {"sGroupBox3", K::GroupBox, "sGroupBox1", {8, 48, 297, 49},    "", "", true},
    {"sLabel8",    K::Label,    "sGroupBox3", {8, 24, 29, 13},     "ЖС :", "sEdit6"},
    {"sEdit6",     K::Edit,     "sGroupBox3", {40, 16, 105, 21},   "", ""},
    {"sLabel9",    K::Label,    "sGroupBox3", {152, 24, 27, 13},   "МЭ :", "sEdit7"},
    {"sEdit7",     K::Edit,     "sGroupBox3", {184, 16, 105, 21},  "", ""},
    {"sGroupBox2", K::GroupBox, "",           {8, 120, 313, 129},  "Характеристики", "", true},
    {"sLabel7",    K::Label,    "sGroupBox2", {8, 24, 66, 13},     "Доступно :", "sEdit8"},
    {"sEdit8",     K::Edit,     "sGroupBox2", {104, 16, 57, 21},   "", "", false, false},
    {"sLabel2",    K::Label,    "sGroupBox2", {8, 48, 95, 13},     "Выносливость :", "sEdit2"},
    {"sEdit2",     K::Edit,     "sGroupBox2", {104, 40, 57, 21},   "", ""},
    {"sLabel3",    K::Label,    "sGroupBox2", {8, 72, 38, 13},     "Сила :", "sEdit3"},
    {"sEdit3",     K::Edit,     "sGroupBox2", {104, 64, 57, 21},   "", ""},
    {"sLabel4",    K::Label,    "sGroupBox2", {168, 48, 65, 13},   "Интелект :", "sEdit4"},
    {"sEdit4",     K::Edit,     "sGroupBox2", {240, 40, 57, 21},   "", ""},
    {"sLabel5",    K::Label,    "sGroupBox2", {168, 72, 66, 13},   "Ловкость :", "sEdit5"},
    {"sEdit5",     K::Edit,     "sGroupBox2", {240, 64, 57, 21},   "", ""},
    {"sButton1",   K::Button,   "sGroupBox2", {144, 96, 75, 25},   "Принять", ""},
    {"sButton2",   K::Button,   "sGroupBox2", {224, 96, 75, 25},   "Сброс", ""},
    {"sGroupBox4", K::GroupBox, "",           {8, 256, 313, 121},  "Другое", "", true},
    {"sLabel10",   K::Label,    "sGroupBox4", {8, 24, 5, 13},      "", ""},
}};

// The order the keyboard's Tab visits the controls in.
inline constexpr std::array<std::string_view, 10> tabOrder{{
    "sEdit1", "sComboBox1", "sEdit6", "sEdit7", "sEdit2",
    "sEdit3", "sEdit4", "sEdit5", "sButton1", "sButton2",
}};

struct StartingText {
    std::string_view name;
    std::string_view text;
};

// What the window shows at start and after Reset, written in this order.
inline constexpr std::array<StartingText, 9> startingTexts{{
    {"sEdit1", "1"}, {"sEdit2", "5"}, {"sEdit3", "5"}, {"sEdit4", "5"}, {"sEdit5", "5"},
    {"sEdit6", ""},  {"sEdit7", ""},  {"sEdit8", ""},  {"sLabel10", ""},
}};
// clang-format on

// The named control; a name the layout lacks does not compile where the call
// is a constant, and throws elsewhere.
constexpr const Control& control(std::string_view name) {
    for (const Control& c : controls)
        if (c.name == name)
            return c;
    throw std::out_of_range("no such control in the layout");
}

} // namespace zarvin::layout
