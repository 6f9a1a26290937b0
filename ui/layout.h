#pragma once

// The window's layout as data, free of any toolkit: the desktop window is
// built from it, and so is the web page. Positions are relative to the
// parent's client area, in pixels at 96 dots per inch.

#include "fields.h"

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace zarvin::layout {

struct Rect {
    int left;
    int top;
    int width;
    int height;
};

enum class Kind { GroupBox, Label, Edit, ComboBox, Button };

// What a control is to the actions and the link: the field Accept reads or
// writes, the class list, a button. Found by role, never by a name typed again.
enum class Role {
    None,
    ClassList,
    Level,
    Endurance,
    Strength,
    Intellect,
    Agility,
    LifeForce,
    MagicEnergy,
    FreePoints,
    Summary,
    Accept,
    Reset,
};

struct Control {
    std::string_view name;
    Kind kind;
    std::string_view parent; // empty: the window's client area
    Rect geometry;           // a label's size is only where it starts: it fits its caption
    std::string_view caption;
    std::string_view labelFor; // a label: the control it names for screen readers
    Role role = Role::None;
    bool bold = false; // a group's font, which the controls inside it take
    bool enabled = true;
};

struct RoleName {
    Role role;
    std::string_view name;             // the role as the page and the tests spell it
    std::string_view linkKey;          // an input's key in a shared link's query; empty: not in it
    std::optional<Input> input = {};   // the field of Accept's that the control is
    std::optional<Output> output = {}; // the text of Accept's that the control shows
};

// clang-format off
inline constexpr std::array<RoleName, 12> roleNames{{
    {Role::ClassList,   "classList",   "class"},
    {Role::Level,       "level",       "level",     Input::Level},
    {Role::Endurance,   "endurance",   "endurance", Input::Endurance},
    {Role::Strength,    "strength",    "strength",  Input::Strength},
    {Role::Intellect,   "intellect",   "intellect", Input::Intellect},
    {Role::Agility,     "agility",     "agility",   Input::Agility},
    {Role::LifeForce,   "lifeForce",   "",          {}, Output::LifeForce},
    {Role::MagicEnergy, "magicEnergy", "",          {}, Output::MagicEnergy},
    {Role::FreePoints,  "freePoints",  "",          {}, Output::FreePoints},
    {Role::Summary,     "summary",     "",          {}, Output::Summary},
    {Role::Accept,      "accept",      ""},
    {Role::Reset,       "reset",       ""},
}};
// clang-format on

// Which of Accept's inputs, or of its outputs, a role is, if any.
template <typename Key> constexpr std::optional<Key> fieldOf(const RoleName& r) {
    if constexpr (std::is_same_v<Key, Input>)
        return r.input;
    else
        return r.output;
}

// The role of the control that is the field, or that shows the text; the
// table above has one for each.
template <typename Key> constexpr Role roleOf(Key key) {
    for (const RoleName& r : roleNames)
        if (fieldOf<Key>(r) == key)
            return r.role;
    throw std::out_of_range("no role is that field of Accept's");
}

template <typename Key> constexpr PerKey<Key, Role> rolesOf() {
    PerKey<Key, Role> roles{};
    for (Key key : allOf<Key>())
        roles[key] = roleOf(key);
    return roles;
}

// The controls Accept reads and writes, in the core's order of its fields.
inline constexpr PerKey<Input, Role> inputRoles = rolesOf<Input>();
inline constexpr PerKey<Output, Role> outputRoles = rolesOf<Output>();

inline constexpr std::string_view applicationTitle = "Zarvin Calculator";
inline constexpr std::string_view windowCaption = "Zarvin Calculator by Drenal";
inline constexpr int clientWidth = 328;
inline constexpr int clientHeight = 385;
// "MS Sans Serif" at height -11: 8 point at 96 dots per inch.
inline constexpr std::string_view fontFace = "MS Sans Serif";
inline constexpr int fontPixelSize = 11;
inline constexpr int classListItemHeight = 16;

using K = Kind;
using R = Role;

// In the order the controls are made, which is also their stacking order.
// clang-format off
inline constexpr std::array<Control, 25> controls{{
    {"sGroupBox1", K::GroupBox, "",           {8, 8, 313, 105},   "Персонаж",       "",           R::None,        true},
    {"sLabel6",    K::Label,    "sGroupBox1", {16, 24, 45, 13},   "Класс :",        "sComboBox1"},
    {"sComboBox1", K::ComboBox, "sGroupBox1", {64, 16, 89, 22},   "",               "",           R::ClassList},
    {"sLabel1",    K::Label,    "sGroupBox1", {168, 24, 60, 13},  "Уровень :",      "sEdit1"},
    {"sEdit1",     K::Edit,     "sGroupBox1", {232, 16, 57, 21},  "",               "",           R::Level},
    {"sGroupBox3", K::GroupBox, "sGroupBox1", {8, 48, 297, 49},   "",               "",           R::None,        true},
    {"sLabel8",    K::Label,    "sGroupBox3", {8, 24, 29, 13},    "ЖС :",           "sEdit6"},
    {"sEdit6",     K::Edit,     "sGroupBox3", {40, 16, 105, 21},  "",               "",           R::LifeForce},
    {"sLabel9",    K::Label,    "sGroupBox3", {152, 24, 27, 13},  "МЭ :",           "sEdit7"},
    {"sEdit7",     K::Edit,     "sGroupBox3", {184, 16, 105, 21}, "",               "",           R::MagicEnergy},
    {"sGroupBox2", K::GroupBox, "",           {8, 120, 313, 129}, "Характеристики", "",           R::None,        true},
    {"sLabel7",    K::Label,    "sGroupBox2", {8, 24, 66, 13},    "Доступно :",     "sEdit8"},
    {"sEdit8",     K::Edit,     "sGroupBox2", {104, 16, 57, 21},  "",               "",           R::FreePoints,  false, false},
    {"sLabel2",    K::Label,    "sGroupBox2", {8, 48, 95, 13},    "Выносливость :", "sEdit2"},
    {"sEdit2",     K::Edit,     "sGroupBox2", {104, 40, 57, 21},  "",               "",           R::Endurance},
    {"sLabel3",    K::Label,    "sGroupBox2", {8, 72, 38, 13},    "Сила :",         "sEdit3"},
    {"sEdit3",     K::Edit,     "sGroupBox2", {104, 64, 57, 21},  "",               "",           R::Strength},
    {"sLabel4",    K::Label,    "sGroupBox2", {168, 48, 65, 13},  "Интелект :",     "sEdit4"},
    {"sEdit4",     K::Edit,     "sGroupBox2", {240, 40, 57, 21},  "",               "",           R::Intellect},
    {"sLabel5",    K::Label,    "sGroupBox2", {168, 72, 66, 13},  "Ловкость :",     "sEdit5"},
    {"sEdit5",     K::Edit,     "sGroupBox2", {240, 64, 57, 21},  "",               "",           R::Agility},
    {"sButton1",   K::Button,   "sGroupBox2", {144, 96, 75, 25},  "Принять",        "",           R::Accept},
    {"sButton2",   K::Button,   "sGroupBox2", {224, 96, 75, 25},  "Сброс",          "",           R::Reset},
    {"sGroupBox4", K::GroupBox, "",           {8, 256, 313, 121}, "Другое",         "",           R::None,        true},
    {"sLabel10",   K::Label,    "sGroupBox4", {8, 24, 5, 13},     "",               "",           R::Summary},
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

// The control that plays a role; every role but None has one.
constexpr const Control& controlFor(Role role) {
    for (const Control& c : controls)
        if (c.role == role && role != Role::None)
            return c;
    throw std::out_of_range("no control in the layout plays that role");
}

constexpr const RoleName& roleName(Role role) {
    for (const RoleName& r : roleNames)
        if (r.role == role)
            return r;
    throw std::out_of_range("the role has no name");
}

// What a label names a field by for screen readers: its caption without the
// " :" that only the eye needs.
constexpr std::string_view accessibleNameOf(std::string_view caption) {
    constexpr std::string_view tail = " :";
    if (caption.size() >= tail.size() && caption.substr(caption.size() - tail.size()) == tail)
        caption.remove_suffix(tail.size());
    return caption;
}

namespace check {

constexpr bool names(std::string_view name, Kind kind) {
    for (const Control& c : controls)
        if (c.name == name)
            return c.kind == kind;
    return false;
}

constexpr bool namesAny(std::string_view name) {
    for (const Control& c : controls)
        if (c.name == name)
            return true;
    return false;
}

// A parent is a group made before its children, so a window built in this
// order always has the parent to put a child in.
constexpr bool parentsComeFirst() {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].parent.empty())
            continue;
        bool found = false;
        for (std::size_t j = 0; j < i; ++j)
            found = found ||
                    (controls[j].name == controls[i].parent && controls[j].kind == Kind::GroupBox);
        if (!found)
            return false;
    }
    return true;
}

constexpr bool labelsNameControls() {
    for (const Control& c : controls)
        if (!c.labelFor.empty() &&
            (c.kind != Kind::Label || !namesAny(c.labelFor) || names(c.labelFor, Kind::Label) ||
             names(c.labelFor, Kind::GroupBox)))
            return false;
    return true;
}

constexpr bool namesAreUnique() {
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            if (controls[i].name == controls[j].name)
                return false;
    return true;
}

constexpr bool eachRolePlayedOnce() {
    for (const RoleName& r : roleNames) {
        int players = 0;
        for (const Control& c : controls)
            players += c.role == r.role ? 1 : 0;
        if (players != 1)
            return false;
    }
    return true;
}

constexpr bool inputsAreEdits() {
    for (Role role : inputRoles)
        if (controlFor(role).kind != Kind::Edit || roleName(role).linkKey.empty())
            return false;
    for (Role role : outputRoles)
        if (controlFor(role).kind != Kind::Edit && controlFor(role).kind != Kind::Label)
            return false;
    return controlFor(Role::ClassList).kind == Kind::ComboBox &&
           controlFor(Role::Accept).kind == Kind::Button &&
           controlFor(Role::Reset).kind == Kind::Button;
}

template <typename Key> constexpr bool eachFieldOneRole() {
    for (Key key : allOf<Key>()) {
        int roles = 0;
        for (const RoleName& r : roleNames)
            roles += fieldOf<Key>(r) == key ? 1 : 0;
        if (roles != 1)
            return false;
    }
    return true;
}

constexpr bool listsNameControls() {
    for (std::string_view name : tabOrder)
        if (!namesAny(name))
            return false;
    for (const StartingText& start : startingTexts)
        if (!names(start.name, Kind::Edit) && !names(start.name, Kind::Label))
            return false;
    return true;
}

static_assert(namesAreUnique(), "two controls of the layout share a name");
static_assert(parentsComeFirst(), "a control's parent is no group made before it");
static_assert(labelsNameControls(), "a label names no field of the layout");
static_assert(eachRolePlayedOnce(), "a role is played by no control, or by more than one");
static_assert(inputsAreEdits(), "a role is played by a control of the wrong kind");
static_assert(eachFieldOneRole<Input>() && eachFieldOneRole<Output>(),
              "a field of Accept's is no role, or more than one");
static_assert(listsNameControls(), "the tab order or the starting texts name no control");

} // namespace check

} // namespace zarvin::layout
