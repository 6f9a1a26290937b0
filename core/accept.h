#pragma once

#include "summary.h"

#include <optional>
#include <string_view>

namespace zarvin {

// The five input fields' texts as a person typed them (UTF-8).
struct FieldTexts {
    std::string_view level;
    std::string_view endurance;
    std::string_view strength;
    std::string_view intellect;
    std::string_view agility;
};

// One press of Accept: reads the fields in the order agility, intellect,
// strength, endurance, level, computes, and returns the four texts to show.
// A list index that names no class gives nothing. The first field that holds
// no whole number throws its EConvertError; no later field is read.
std::optional<CalculationResult> acceptFields(int classIndex, const FieldTexts& fields);

} // namespace zarvin
