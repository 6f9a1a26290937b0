#pragma once

#include "character.h"
#include "fields.h"

#include <cstdint>
#include <string>

namespace zarvin {

// The texts one Accept writes into the window.
using CalculationResult = PerKey<Output, std::string>;

// Plain decimal: a minus sign for negatives, nothing else around the digits.
std::string formatNumber(std::int32_t value);

std::string formatCombatSummary(CharacterClass cls, const StatBlock& stats);

// A value that was not computed (level below 1) gives an empty field text.
CalculationResult buildCalculationResult(CharacterClass cls, const StatBlock& stats);

} // namespace zarvin
