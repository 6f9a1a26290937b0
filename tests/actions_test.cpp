/*
 * Drives the form the way a user does: typed keys in the edits, arrow keys on the class list, and
 * mouse clicks on Accept and Reset, each scenario on a newly shown form. After the steps, every
 * role's shown text is compared with the expected list. On each click the test checks whether an
 * error box appeared, with its text, title and icon. A failed Accept must leave the texts as they
 * were, and output edits must show from their start.
 */
#include "gui_support.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace zarvin::testing;
using zarvin::layout::Role;

namespace {

// One user action; only the members its kind uses are read, and the rest keep their defaults.
struct Step {
    enum Kind { Type, Pick, Accept, Reset } kind;
    Role field = Role::None;            // Type: the field to clear and type into
    const char* text = "";              // Type: what is typed
    int classIndex = 0;                 // Pick: the class chosen with the arrow keys
    std::optional<std::string> error{}; // Accept: the error box expected, if any
};

// The aggregate order is kind, field, text, classIndex, error, so each helper fills only the
// leading members it needs.
Step type(Role field, const char* text) {
    return {Step::Type, field, text};
}
Step pick(int classIndex) {
    return {Step::Pick, Role::None, "", classIndex};
}
// With no error given, the click must open no box; with one, the box must show exactly that text.
Step accept(std::optional<std::string> error = std::nullopt) {
    return {Step::Accept, Role::None, "", 0, std::move(error)};
}
Step reset() {
    return {Step::Reset};
}

// The texts of shownRoles: level, endurance, strength, intellect, agility,
// ЖС, МЭ, Доступно, summary, class.
using Shown = std::array<const char*, 10>;

struct Scenario {
    const char* name;
    std::vector<Step> steps;
    Shown shown;
};

// The summary of a warrior at level 1 with every stat at 5, expected by the scenarios that keep or
// restore those figures.
constexpr const char* warriorAtStart =
    "Физическая атака:\t1\nМагическая атака:\t1\nФизическая защита:\t2\nМагическая защита:\t2\n"
    "Критический удар:\t1%\nМеткость:\t\t50\nУклонение:\t\t50\n";

// clang-format off
const Scenario scenarios[] = {
    {"accept at start", {accept()}, {"1", "5", "5", "5", "5", "75", "45", "0", warriorAtStart, "Воин"}},
    {"druid replaces the summary with five lines",
     {accept(), pick(3), type(Role::Level, "7"), type(Role::Endurance, "20"),
      type(Role::Intellect, "9"), type(Role::Agility, "41"), accept()},
     {"7", "20", "5", "9", "41", "408", "276", "-25",
      "Физическая защита:\t6\nМагическая защита:\t7\nКритический удар:\t3%\n"
      "Меткость:\t\t287\nУклонение:\t\t246\n",
      "Друид"}},
    {"picking a class alone changes nothing",
     {accept(), pick(1)}, {"1", "5", "5", "5", "5", "75", "45", "0", warriorAtStart, "Маг"}},
    {"reset after a calculation keeps the class",
     {pick(1), type(Role::Level, "10"), type(Role::Strength, "9"), accept(), reset()},
     {"1", "5", "5", "5", "5", "", "", "", "", "Маг"}},
    {"only the first bad field in reading order is named, nothing is written",
     {accept(), type(Role::Level, ""), type(Role::Strength, "y"), type(Role::Intellect, "x"),
      accept(notAnIntegerShown("x"))},
     {"", "5", "y", "x", "5", "75", "45", "0", warriorAtStart, "Воин"}},
    {"agility is read before the level",
     {type(Role::Agility, "abc"), type(Role::Level, ""),
      accept(notAnIntegerShown("abc"))},
     {"", "5", "5", "5", "abc", "", "", "", "", "Воин"}},
    {"an empty level",
     {type(Role::Level, ""), accept(notAnIntegerShown(""))},
     {"", "5", "5", "5", "5", "", "", "", "", "Воин"}},
    {"the window is usable after the error box",
     {type(Role::Endurance, "1.5"), accept(notAnIntegerShown("1.5")),
      type(Role::Endurance, "5"), accept()},
     {"1", "5", "5", "5", "5", "75", "45", "0", warriorAtStart, "Воин"}},
    {"accepted spellings",
     {type(Role::Level, " 12"), type(Role::Endurance, "$1F"), type(Role::Strength, "-0"),
      type(Role::Intellect, "007"), accept()},
     {" 12", "$1F", "-0", "007", "5", "825", "279", "32",
      "Физическая атака:\t12\nМагическая атака:\t1\nФизическая защита:\t7\n"
      "Магическая защита:\t8\nКритический удар:\t1%\nМеткость:\t\t50\nУклонение:\t\t50\n",
      "Воин"}},
    {"numbers wider than their field show their first digits",
     {type(Role::Level, "2"), type(Role::Endurance, "100000000"),
      type(Role::Intellect, "200000000"), accept()},
     {"2", "100000000", "5", "200000000", "5", "1500000060", "1800000036", "-299999985",
      "Физическая атака:\t2\nМагическая атака:\t1\nФизическая защита:\t25000001\n"
      "Магическая защита:\t75000000\nКритический удар:\t1%\nМеткость:\t\t50\nУклонение:\t\t50\n",
      "Воин"}},
    {"below level 1 the level values stay empty",
     {accept(), type(Role::Level, "0"), accept()},
     {"0", "5", "5", "5", "5", "", "", "",
      "Физическая атака:\t0\nМагическая атака:\t1\nФизическая защита:\t2\n"
      "Магическая защита:\t2\nКритический удар:\t1%\nМеткость:\t\t50\nУклонение:\t\t50\n",
      "Воин"}},
};
// clang-format on

void run(TForm1& form, const Step& step) {
    switch (step.kind) {
    case Step::Type: {
        // Ctrl+A then Backspace empties the field, so the typed text replaces the whole content
        // instead of being inserted into it.
        TsEdit* edit = playing<TsEdit>(form, step.field);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        // Letters beyond ASCII arrive as text, the way an input method sends them.
        for (QChar c : QString::fromUtf8(step.text)) {
            // ASCII goes as a key click of that character; other characters go below as a
            // text-only key event.
            if (c.unicode() < 128)
                QTest::keyClick(edit, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
        break;
    }
    case Step::Pick: {
        TsComboBox* list = playing<TsComboBox>(form, Role::ClassList);
        list->setFocus();
        // Home first makes the index absolute: pick(3) is Home and then three Downs, the fourth
        // entry, Друид, whatever was chosen before.
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < step.classIndex; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        break;
    }
    case Step::Accept:
    case Step::Reset: {
        TsButton* button =
            playing<TsButton>(form, step.kind == Step::Accept ? Role::Accept : Role::Reset);
        // Taken before the click, so that a failed Accept can be shown to change no text.
        const QStringList before = shownTexts(form);
        // The click runs inside whileErrorBoxOpen, which reports whether a box appeared and what
        // it showed.
        const SeenBox box = whileErrorBoxOpen([&] { QTest::mouseClick(button, Qt::LeftButton); });
        EXPECT_EQ(box.shown, step.error.has_value());
        if (step.error) {
            EXPECT_EQ(box.text, QString::fromStdString(*step.error));
            EXPECT_EQ(box.title, QStringLiteral("Zarvin Calculator"));
            EXPECT_TRUE(box.errorIcon);
            EXPECT_EQ(shownTexts(form), before) << "a failed Accept changes nothing";
        }
        // What the program writes shows from its beginning, as in a classic
        // edit control.
        for (Role role : zarvin::layout::outputRoles) {
            // qobject_cast gives nullptr for output roles that are not edits, such as the summary
            // label, and those are skipped.
            const auto* output = qobject_cast<const TsEdit*>(playing(form, role));
            if (!output)
                continue;
            EXPECT_EQ(output->cursorPosition(), 0) << output->objectName().toStdString();
        }
        break;
    }
    }
}

// Each scenario gets its own form, so no step carries over from an earlier scenario.
TEST(Actions, Scenarios) {
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        const auto form = showForm();
        for (const Step& step : scenario.steps)
            run(*form, step);
        QStringList expected;
        for (const char* text : scenario.shown)
            expected << QString::fromUtf8(text);
        EXPECT_EQ(shownTexts(*form), expected);
    }
}

// Whatever is typed comes back in the box exactly as typed.
TEST(Actions, RejectedTextIsQuotedAsTyped) {
    // Texts that must be refused: a trailing space, a decimal point, a sign before '$', values
    // past the 32-bit range in decimal and in hexadecimal, Cyrillic, markup, format directives and
    // a lone quote. Each must come back in the box exactly as typed.
    const char* typed[] = {"12 ",  "1.5",      "-$1F", "2147483648", "$100000000",
                           "пять", "<b>5</b>", "%s%n", "'"};
    for (const char* text : typed) {
        SCOPED_TRACE(text);
        const auto form = showForm();
        // A new form for each text, and only Strength is changed, so it is the single bad field
        // and the one quoted.
        run(*form, type(Role::Strength, text));
        run(*form, accept(notAnIntegerShown(text)));
    }
}

} // namespace
