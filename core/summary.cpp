/*
 * Turns a computed StatBlock into the texts the window shows. formatCombatSummary walks a fixed
 * table of labelled lines. Each line reads one optional stat through a member-pointer reader, and
 * attack lines are skipped for a class whose rule has no attack. buildCalculationResult puts that
 * summary together with three single-value fields into one per-output result. A value that is not
 * set prints as nothing, while its label and suffix stay in place.
 */
#include "summary.h"

#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

namespace zarvin {
namespace {

struct SummaryLine {
    std::string_view before;
    // Reads the one stat this line shows; read<> below supplies one reader per StatBlock member.
    std::optional<std::int32_t> (*value)(const StatBlock&);
    std::string_view after;
    bool attack; // left out for a class without attacks
};

// One instantiation per member pointer, so a plain function pointer fits the constexpr table; the
// member's type must convert to std::optional<std::int32_t>.
template <auto field> std::optional<std::int32_t> read(const StatBlock& s) {
    return s.*field;
}

// clang-format off
constexpr std::array<SummaryLine, 7> summaryLines{{
    {"Физическая атака:\t",  read<&StatBlock::physicalAttack>,  "\n",  true},
    {"Магическая атака:\t",  read<&StatBlock::magicAttack>,     "\n",  true},
    {"Физическая защита:\t", read<&StatBlock::physicalDefence>, "\n",  false},
    {"Магическая защита:\t", read<&StatBlock::magicDefence>,    "\n",  false},
    {"Критический удар:\t",  read<&StatBlock::criticalStrike>,  "%\n", false},
    {"Меткость:\t\t",        read<&StatBlock::accuracy>,        "\n",  false},
    {"Уклонение:\t\t",       read<&StatBlock::evasion>,         "\n",  false},
}};
// clang-format on

std::string formatOptional(const std::optional<std::int32_t>& value) {
    return value ? formatNumber(*value) : std::string();
}

} // namespace

std::string formatNumber(std::int32_t value) {
    // digits10 for int32 is 9, yet a value can have 10 digits; +3 covers that digit and the sign
    // with one to spare: -2147483648 is 11 characters in a 12-character buffer.
    std::array<char, std::numeric_limits<std::int32_t>::digits10 + 3> buffer;
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), end);
}

std::string formatCombatSummary(CharacterClass cls, const StatBlock& stats) {
    // A class whose rule is AttackRule::None gets only the five lines without attacks.
    const bool hasAttack = rulesFor(cls).attackRule != AttackRule::None;
    std::string text;
    text.reserve(256);
    for (const SummaryLine& line : summaryLines) {
        if (line.attack && !hasAttack)
            continue;
        text += line.before;
        text += formatOptional(line.value(stats));
        text += line.after;
    }
    return text;
}

CalculationResult buildCalculationResult(CharacterClass cls, const StatBlock& stats) {
    CalculationResult result;
    result[Output::Summary] = formatCombatSummary(cls, stats);
    result[Output::LifeForce] = formatOptional(stats.lifeForce);
    result[Output::MagicEnergy] = formatOptional(stats.magicEnergy);
    result[Output::FreePoints] = formatOptional(stats.freePoints);
    return result;
}

} // namespace zarvin
