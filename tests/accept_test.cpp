#include "accept.h"
#include "exception.h"

#include <gtest/gtest.h>

#include <string>

using namespace zarvin;

namespace {

// Texts as typed, listed in the window's order.
FieldTexts typed(std::string_view level, std::string_view endurance, std::string_view strength,
                 std::string_view intellect, std::string_view agility) {
    return {level, endurance, strength, intellect, agility};
}

TEST(AcceptFields, ComputesFromTypedTexts) {
    const auto warrior = acceptFields(0, typed("1", "5", "5", "5", "5"));
    ASSERT_TRUE(warrior);
    EXPECT_EQ(warrior->lifeForceText, "75");
    EXPECT_EQ(warrior->magicEnergyText, "45");
    EXPECT_EQ(warrior->freePointsText, "0");
    EXPECT_TRUE(warrior->summaryText.starts_with("Физическая атака:\t1\n"));

    // Each field goes to its own place in the sheet: a mix-up of any two
    // changes at least one of these figures.
    const auto druid = acceptFields(3, typed(" 7", "0x14", "+5", "$9", "041"));
    ASSERT_TRUE(druid);
    EXPECT_EQ(druid->lifeForceText, "408");
    EXPECT_EQ(druid->magicEnergyText, "276");
    EXPECT_EQ(druid->freePointsText, "-25");
    EXPECT_EQ(druid->summaryText, "Физическая защита:\t6\nМагическая защита:\t7\n"
                                  "Критический удар:\t3%\nМеткость:\t\t287\nУклонение:\t\t246\n");
}

TEST(AcceptFields, IndexOutsideTheListDoesNothing) {
    // Not even the fields are read.
    for (int index : {-1, 6, 1000})
        EXPECT_EQ(acceptFields(index, typed("x", "x", "x", "x", "x")), std::nullopt) << index;
}

TEST(AcceptFields, FirstBadFieldInReadingOrderIsReported) {
    struct Case {
        const char* name;
        FieldTexts fields;
        const char* message;
    };
    const Case cases[] = {
        {"agility before all", typed("", "a", "b", "c", "abc"),
         "'abc' is not a valid integer value"},
        {"intellect before strength", typed("", "a", "b", "c", "5"),
         "'c' is not a valid integer value"},
        {"strength before endurance", typed("", "a", "b", "5", "5"),
         "'b' is not a valid integer value"},
        {"endurance before level", typed("", "a", "5", "5", "5"),
         "'a' is not a valid integer value"},
        {"empty level last", typed("", "5", "5", "5", "5"), "'' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)acceptFields(0, c.fields);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

} // namespace
