/*
 * Checks acceptFields, which turns a class index and the five typed field texts into the shown
 * outputs or throws EConvertError, and the error box's text rules. The cases pin which text lands
 * in which output, the order in which bad fields are read, when a full stop is added, and where
 * the quoted text sits in UTF-8 and UTF-16.
 */
#include "accept.h"
#include "error_text.h"
#include "exception.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <string>

using namespace zarvin;
using namespace zarvin::testing;

namespace {

// Texts as typed, listed in the window's order.
FieldTexts typed(std::string_view level, std::string_view endurance, std::string_view strength,
                 std::string_view intellect, std::string_view agility) {
    // Each argument goes into the slot of its own Input, so the tests pass texts by position
    // whatever order acceptFields reads them in.
    FieldTexts fields;
    fields[Input::Level] = level;
    fields[Input::Endurance] = endurance;
    fields[Input::Strength] = strength;
    fields[Input::Intellect] = intellect;
    fields[Input::Agility] = agility;
    return fields;
}

TEST(AcceptFields, ComputesFromTypedTexts) {
    const auto warrior = acceptFields(0, typed("1", "5", "5", "5", "5"));
    ASSERT_TRUE(warrior);
    EXPECT_EQ((*warrior)[Output::LifeForce], "75");
    EXPECT_EQ((*warrior)[Output::MagicEnergy], "45");
    EXPECT_EQ((*warrior)[Output::FreePoints], "0");
    EXPECT_TRUE((*warrior)[Output::Summary].starts_with("Физическая атака:\t1\n"));

    // Each field goes to its own place in the sheet: a mix-up of any two
    // changes at least one of these figures.
    const auto druid = acceptFields(3, typed(" 7", "0x14", "+5", "$9", "041"));
    ASSERT_TRUE(druid);
    // Class index 3 with spellings the parser takes: ' 7' is 7, '0x14' is 20, '+5' is 5, '$9' is 9
    // and '041' is 41, so these are the figures of level 7, endurance 20, intellect 9 and agility
    // 41.
    EXPECT_EQ((*druid)[Output::LifeForce], "408");
    EXPECT_EQ((*druid)[Output::MagicEnergy], "276");
    EXPECT_EQ((*druid)[Output::FreePoints], "-25");
    EXPECT_EQ((*druid)[Output::Summary],
              "Физическая защита:\t6\nМагическая защита:\t7\n"
              "Критический удар:\t3%\nМеткость:\t\t287\nУклонение:\t\t246\n");
}

// Every field holds 'x', which would throw if parsed, so getting nullopt back shows the index is
// checked first.
TEST(AcceptFields, IndexOutsideTheListDoesNothing) {
    // Not even the fields are read.
    for (int index : {-1, 6, 1000})
        EXPECT_EQ(acceptFields(index, typed("x", "x", "x", "x", "x")), std::nullopt) << index;
}

TEST(AcceptFields, FirstBadFieldInReadingOrderIsReported) {
    struct Case {
        const char* name;
        FieldTexts fields;
        std::string message;
    };
    // Each case has one more bad field than the case below it, added in the order agility,
    // intellect, strength, endurance, level; the expected message always quotes the field read
    // first, which gives the reading order.
    const Case cases[] = {
        {"agility before all", typed("", "a", "b", "c", "abc"), notAnInteger("abc")},
        {"intellect before strength", typed("", "a", "b", "c", "5"), notAnInteger("c")},
        {"strength before endurance", typed("", "a", "b", "5", "5"), notAnInteger("b")},
        {"endurance before level", typed("", "a", "5", "5", "5"), notAnInteger("a")},
        {"empty level last", typed("", "5", "5", "5", "5"), notAnInteger("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // acceptFields must throw EConvertError quoting the first bad text; if it returns
        // normally, the case fails.
        try {
            (void)acceptFields(0, c.fields);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST(ErrorBoxText, FullStopRule) {
    struct Case {
        std::string message;
        std::string shown;
    };
    // A full stop is added only when the last byte's code is above '.' (46): '-' at 45, '!',
    // quotes, ')' and a space leave the text as it is; '/' at 47, a digit or the last UTF-8 byte
    // of a Cyrillic letter get one. The empty text stays empty.
    const Case cases[] = {
        {notAnInteger("abc"), notAnIntegerShown("abc")},
        {"", ""},
        {"Done.", "Done."},
        {"Stop!", "Stop!"},
        {"'x'", "'x'"},
        {"(see above)", "(see above)"},
        {"a-", "a-"},  // 45
        {"a/", "a/."}, // 47, the first code past '.'
        {"value 7", "value 7."},
        {"Ошибка", "Ошибка."}, // letters outside ASCII are past '.' too
        {"ends in space ", "ends in space "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(errorBoxText(c.message), c.shown);
    }
}

// Where the typed text stands in the box's sentence, in the UTF-8 the core
// holds and in the UTF-16 that Qt and the page count.
TEST(ErrorBoxText, QuoteSpanInBothEncodings) {
    struct Case {
        const char* typed;
        TextSpan utf8;
        TextSpan utf16;
    };
    // Start 1 skips the opening quote. 'пять' is 8 UTF-8 bytes but 4 UTF-16 units; the emoji is 4
    // bytes and a surrogate pair, so with 'x' it makes 5 bytes and 3 units.
    const Case cases[] = {
        {"abc", {1, 3}, {1, 3}},
        {"", {1, 0}, {1, 0}},
        {"пять", {1, 8}, {1, 4}},
        {"\xF0\x9F\x98\x80x", {1, 5}, {1, 3}}, // beyond the BMP: two units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const Exception error("'", c.typed, "' is not a valid integer value");
        const ErrorBoxMessage box = errorBoxMessage(error);
        EXPECT_EQ(box.text, notAnIntegerShown(c.typed));
        ASSERT_TRUE(box.quoteUtf8 && box.quoteUtf16);
        EXPECT_EQ(box.quoteUtf8->start, c.utf8.start);
        EXPECT_EQ(box.quoteUtf8->length, c.utf8.length);
        EXPECT_EQ(box.quoteUtf16->start, c.utf16.start);
        EXPECT_EQ(box.quoteUtf16->length, c.utf16.length);
    }
    // A message with no quoted text still gets its full stop, but it has neither span.
    const ErrorBoxMessage plain = errorBoxMessage(Exception(std::string("Out of memory")));
    EXPECT_EQ(plain.text, "Out of memory.");
    EXPECT_FALSE(plain.quoteUtf8 || plain.quoteUtf16);
}

} // namespace
