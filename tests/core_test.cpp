/*
 * Checks the rules core: the class table's order and shape, and computeStats on worked examples,
 * at attack thresholds and at 32-bit extremes. It also checks plain decimal formatting and the
 * texts built by buildCalculationResult and formatCombatSummary. The expected values are literal
 * outputs, so a changed rate, step or summary line shows up as a failed case.
 */
#include "character.h"
#include "summary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

using namespace zarvin;

namespace {

using Opt = std::optional<std::int32_t>;
// Marks a figure computeStats leaves out, such as the level values below level 1 or a druid's
// attacks.
constexpr Opt none = std::nullopt;

// The table's own rules; its values are checked through the worked examples.
TEST(ClassTable, ListOrderAndShape) {
    // The class list's order: characterClassAt(i) must give these captions in this order.
    const char* const captions[] = {"Воин", "Маг", "Оборотень", "Друид", "Жрец", "Лучник"};
    ASSERT_EQ(classRules.size(), std::size(captions));
    for (int i = 0; i < static_cast<int>(std::size(captions)); ++i) {
        SCOPED_TRACE(captions[i]);
        ASSERT_TRUE(characterClassAt(i));
        const ClassRules& r = rulesFor(*characterClassAt(i));
        EXPECT_EQ(r.caption, captions[i]);
        // For every class, life and energy per level are twice the rate per point of endurance or
        // intellect.
        EXPECT_EQ(r.lifePerLevel, 2 * r.lifePerEndurance);
        EXPECT_EQ(r.energyPerLevel, 2 * r.energyPerIntellect);
    }
    // An index just past either end has no class.
    EXPECT_EQ(characterClassAt(-1), std::nullopt);
    EXPECT_EQ(characterClassAt(6), std::nullopt);
}

// The shown results of worked examples; the copies of table entries and the
// two bases are checked through the table test and the life/energy figures.
struct StatsCase {
    const char* name;
    CharacterClass cls;
    CharacterSheet sheet; // level, endurance, strength, intellect, agility
    // These can be absent: in the cases, the three level values are absent below level 1, and both
    // attacks are absent for the druid.
    Opt lifeForce, magicEnergy, freePoints, physicalAttack, magicAttack;
    // These are present in every case, whatever the level.
    std::int32_t physicalDefence, magicDefence, criticalStrike, accuracy, evasion;
};

// clang-format off
const StatsCase statsCases[] = {
    {"warrior at start", CharacterClass::Warrior, {1, 5, 5, 5, 5}, 75, 45, 0, 1, 1, 2, 2, 1, 50, 50},
    {"level 2 adds two levels' worth", CharacterClass::Warrior, {2, 5, 5, 5, 5}, 135, 81, 5, 2, 1,
     2, 2, 1, 50, 50},
    {"warrior level 15", CharacterClass::Warrior, {15, 5, 5, 5, 5}, 525, 315, 70, 16, 1, 2, 2, 1,
     50, 50},
    {"no free points at level 1", CharacterClass::Warrior, {1, 9, 9, 9, 9}, 135, 81, 0, 1, 1, 4, 4,
     1, 90, 90},
    {"mage level 10", CharacterClass::Mage, {10, 12, 5, 30, 8}, 320, 700, 10, 3, 11, 4, 10, 1, 40,
     16},
    {"druid spends more than earned", CharacterClass::Druid, {7, 20, 5, 9, 41}, 408, 276, -25,
     none, none, 6, 7, 3, 287, 246},
    {"negatives truncate toward zero", CharacterClass::Archer, {30, -7, 3, -1, -20}, 689, 649, 190,
     31, 1, -1, -1, 0, -160, -120},
    {"priest negative agility", CharacterClass::Priest, {9, 0, 0, 0, -19}, 180, 252, 79, 3, 9, 0, 0,
     1, -95, -38},
    {"shapeshifter level 45", CharacterClass::Shapeshifter, {45, 1, 1, 1, 19}, 1547, 637, 218, 47,
     1, 0, 0, 1, 152, 152},
    {"level 0 leaves the level values out", CharacterClass::Warrior, {0, 5, 5, 5, 5}, none, none,
     none, 0, 1, 2, 2, 1, 50, 50},
    {"negative level", CharacterClass::Mage, {-12, 5, 5, 5, 5}, none, none, none, -1, -12, 2, 2, 1,
     25, 10},
};
// clang-format on

TEST(ComputeStats, WorkedExamples) {
    // Bases and per-level rates are checked against the table, not against literals, so each case
    // gives only its shown results.
    for (const StatsCase& c : statsCases) {
        SCOPED_TRACE(c.name);
        const StatBlock s = computeStats(c.cls, c.sheet);
        const ClassRules& r = rulesFor(c.cls);
        EXPECT_EQ(s.lifeForce, c.lifeForce);
        EXPECT_EQ(s.magicEnergy, c.magicEnergy);
        EXPECT_EQ(s.freePoints, c.freePoints);
        // A base is the rate times the stat, so a negative stat gives a negative base, as in the
        // archer and priest cases.
        EXPECT_EQ(s.lifeBase, r.lifePerEndurance * c.sheet.endurance);
        EXPECT_EQ(s.lifePerLevel, r.lifePerLevel);
        EXPECT_EQ(s.energyBase, r.energyPerIntellect * c.sheet.intellect);
        EXPECT_EQ(s.energyPerLevel, r.energyPerLevel);
        EXPECT_EQ(s.physicalAttack, c.physicalAttack);
        EXPECT_EQ(s.magicAttack, c.magicAttack);
        EXPECT_EQ(s.physicalDefence, c.physicalDefence);
        EXPECT_EQ(s.magicDefence, c.magicDefence);
        EXPECT_EQ(s.criticalStrike, c.criticalStrike);
        EXPECT_EQ(s.accuracy, c.accuracy);
        EXPECT_EQ(s.evasion, c.evasion);
    }
}

// Levels around where an attack changes. For example, the warrior's physical attack goes from 14
// at level 14 to 16 at level 15, and the druid has no attack at level 50.
TEST(ComputeStats, AttackSteps) {
    struct Case {
        CharacterClass cls;
        std::int32_t level;
        Opt physicalAttack, magicAttack;
    };
    const Case cases[] = {
        {CharacterClass::Warrior, 14, 14, 1},    {CharacterClass::Warrior, 15, 16, 1},
        {CharacterClass::Archer, 44, 45, 1},     {CharacterClass::Shapeshifter, 45, 47, 1},
        {CharacterClass::Mage, 9, 3, 9},         {CharacterClass::Priest, 10, 3, 11},
        {CharacterClass::Druid, 50, none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << rulesFor(c.cls).caption << " level " << c.level);
        const StatBlock s = computeStats(c.cls, {c.level, 5, 5, 5, 5});
        EXPECT_EQ(s.physicalAttack, c.physicalAttack);
        EXPECT_EQ(s.magicAttack, c.magicAttack);
    }
}

// Any 32-bit input is allowed: results wrap modulo 2^32 step by step.
TEST(ComputeStats, ExtremesWrapAround) {
    // The two ends of int32, each given to all five inputs at once.
    constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();

    // Expected values worked out with exact integers reduced modulo 2^32.
    const StatBlock top = computeStats(CharacterClass::Warrior, {hi, hi, hi, hi, hi});
    EXPECT_EQ(top.lifeBase, 2147483633);    // 15 * hi = 2^31 - 15
    EXPECT_EQ(top.lifeForce, 2147483603);   // 45 * hi
    EXPECT_EQ(top.magicEnergy, 2147483621); // 27 * hi
    // hi + 15 is 2^31 + 14, which wraps to -2^31 + 14, that is -2147483634.
    EXPECT_EQ(top.freePoints, -2147483634); // 5 * hi - (4 * hi - 15) = hi + 15
    // hi + 15 wraps negative before it is divided: hi + (-2147483634 / 30)
    EXPECT_EQ(top.physicalAttack, 2075900860);
    EXPECT_EQ(top.physicalDefence, 1073741822);
    EXPECT_EQ(top.criticalStrike, 107374183);
    EXPECT_EQ(top.accuracy, -10); // 10 * hi

    // Level lo is below 1, so the level values are absent while every other figure is still
    // computed.
    const StatBlock bottom = computeStats(CharacterClass::Mage, {lo, lo, lo, lo, lo});
    EXPECT_EQ(bottom.lifeForce, std::nullopt);
    EXPECT_EQ(bottom.physicalAttack, -429496728); // (lo + 2) / 5 + 1
    EXPECT_EQ(bottom.magicAttack, 2040109467);    // lo + (lo + 10) / 20 wraps positive
    EXPECT_EQ(bottom.physicalDefence, -1073741824);
    EXPECT_EQ(bottom.accuracy, lo); // 5 * lo

    // Every class and every corner computes without trapping (the sanitizer
    // build checks there is no overflow on the way).
    for (const ClassRules& rules : classRules) {
        // The entry's offset in classRules is taken as its CharacterClass value.
        const auto cls = static_cast<CharacterClass>(&rules - classRules.data());
        // Endurance and intellect take only the two extremes; level, strength and agility also
        // take 1, 0 and -1, on either side of level 1, where the level values appear.
        for (std::int32_t a : {lo, hi})
            for (std::int32_t b : {lo, hi, 1, 0, -1})
                (void)buildCalculationResult(cls, computeStats(cls, {b, a, b, a, b}));
    }
}

TEST(FormatNumber, PlainDecimal) {
    struct Case {
        std::int32_t value;
        const char* text;
    };
    // INT32_MIN has no positive 32-bit counterpart, yet it must print in full as -2147483648.
    const Case cases[] = {{0, "0"},
                          {7, "7"},
                          {-25, "-25"},
                          {2147483647, "2147483647"},
                          {std::numeric_limits<std::int32_t>::min(), "-2147483648"}};
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(c.value), c.text);
}

TEST(CalculationResultText, Summaries) {
    struct Case {
        const char* name;
        CharacterClass cls;
        CharacterSheet sheet;
        std::string summary;
        struct {
            std::string lifeForce, magicEnergy, freePoints;
        } numbers;
    };
    // Each summary line is a label, a tab and a value, ending in a newline. Accuracy and evasion
    // take two tabs and the critical strike takes a percent sign. A druid has no attack lines, and
    // below level 1 the three number fields are empty strings while the summary stays in full.
    const Case cases[] = {
        {"warrior at start: seven lines, byte for byte",
         CharacterClass::Warrior,
         {1, 5, 5, 5, 5},
         "Физическая атака:\t1\nМагическая атака:\t1\nФизическая защита:\t2\n"
         "Магическая защита:\t2\nКритический удар:\t1%\nМеткость:\t\t50\nУклонение:\t\t50\n",
         {"75", "45", "0"}},
        {"druid: five lines without attacks",
         CharacterClass::Druid,
         {7, 20, 5, 9, 41},
         "Физическая защита:\t6\nМагическая защита:\t7\nКритический удар:\t3%\n"
         "Меткость:\t\t287\nУклонение:\t\t246\n",
         {"408", "276", "-25"}},
        {"negative values keep their sign",
         CharacterClass::Archer,
         {30, -7, 3, -1, -20},
         "Физическая атака:\t31\nМагическая атака:\t1\nФизическая защита:\t-1\n"
         "Магическая защита:\t-1\nКритический удар:\t0%\nМеткость:\t\t-160\nУклонение:\t\t-120\n",
         {"689", "649", "190"}},
        {"level below 1: summary in full, empty fields",
         CharacterClass::Priest,
         {0, 5, 5, 5, 5},
         "Физическая атака:\t1\nМагическая атака:\t0\nФизическая защита:\t2\n"
         "Магическая защита:\t2\nКритический удар:\t1%\nМеткость:\t\t25\nУклонение:\t\t10\n",
         {"", "", ""}},
    };
    // Each case checks the built result and also that formatCombatSummary alone gives the same
    // summary text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StatBlock stats = computeStats(c.cls, c.sheet);
        const CalculationResult result = buildCalculationResult(c.cls, stats);
        EXPECT_EQ(result[Output::Summary], c.summary);
        EXPECT_EQ(result[Output::LifeForce], c.numbers.lifeForce);
        EXPECT_EQ(result[Output::MagicEnergy], c.numbers.magicEnergy);
        EXPECT_EQ(result[Output::FreePoints], c.numbers.freePoints);
        EXPECT_EQ(formatCombatSummary(c.cls, stats), c.summary);
    }
}

} // namespace
