/*
 * Checks parseIntegerField against two tables: texts it must turn into a 32-bit value, and texts
 * it must refuse by throwing EConvertError. Accepted forms include leading spaces, one sign,
 * leading zeros, and hex with $, x or 0x, where eight hex digits wrap into negatives ("$FFFFFFFF"
 * gives -1). A refusal's message must equal notAnInteger of the text, and its quote must locate
 * that text inside the message.
 */
#include "exception.h"
#include "integer_field.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace zarvin;
using namespace zarvin::testing;

namespace {

TEST(ParseIntegerField, Accepts) {
    struct Case {
        std::string text;
        std::int32_t value;
    };
    // The lowest value is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // an int before it is negated.
    const Case cases[] = {
        {"0", 0},
        {"12", 12},
        {" 12", 12},
        {"     -3", -3},
        {"+5", 5},
        {"-0", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"0000000000002147483647", 2147483647},
        {"$1F", 31},
        {"x1F", 31},
        {"X1f", 31},
        {"0x1F", 31},
        {"0Xff", 255},
        {"  $10", 16},
        {"$FFFFFFFF", -1},
        {"$80000000", -2147483647 - 1},
        {"$7FFFFFFF", 2147483647},
        {"$000000000001", 1},
    };
    for (const Case& c : cases) {
        // The guillemets make leading or trailing spaces visible in a failure report.
        SCOPED_TRACE("«" + c.text + "»");
        EXPECT_EQ(parseIntegerField(c.text), c.value);
    }
}

TEST(ParseIntegerField, RejectsWithTheTextQuoted) {
    const std::string cases[] = {
        "",
        " ",
        "   ",
        "-",
        "+",
        "$",
        "x",
        "0x",
        "0X",
        "12 ",
        "1.5",
        "1,5",
        "\t12",
        "12\t",
        "1 2",
        "abc",
        "12abc",
        "-$1F",
        "+$1F",
        "-0x1",
        "$ 1F",
        "$1G",
        "0x-1",
        "2147483648",
        "-2147483649",
        "99999999999999999999",
        "$100000000",
        "0x100000000",
        "--1",
        "+-1",
        "1e3",
        "\xd9\xa3",                 // ARABIC-INDIC DIGIT THREE
        "\xef\xbc\x91\xef\xbc\x92", // FULLWIDTH 12
        "\xc2\xa0"
        "12", // no-break space before
        std::string("1\0"
                    "2",
                    3),
        "'); <b>x</b> %s %n",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE("«" + text + "»");
        try {
            // Only EConvertError is caught, so any other exception type leaves the test body and
            // gtest fails the test for it.
            parseIntegerField(text);
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError& e) {
            const Exception& base = e; // the shell shows it through the base class
            EXPECT_EQ(base.message(), notAnInteger(text));
            // The typed text is marked as such, for the box to keep it apart.
            ASSERT_TRUE(base.quote());
            // The quote's offset and length are taken as byte positions in the message, so even
            // the case with an embedded NUL must come back whole.
            EXPECT_EQ(base.message().substr(base.quote()->offset, base.quote()->length), text);
        }
    }
}

} // namespace
