#pragma once

#include "fields.h"
#include "summary.h"

#include <optional>
#include <string_view>

namespace zarvin {

// The input fields' texts as a person typed them (UTF-8).
using FieldTexts = PerKey<Input, std::string_view>;

// One press of Accept: reads the fields in the order agility, intellect,
// strength, endurance, level, computes, and returns the four texts to show.
// A list index that names no class gives nothing. The first field that holds
// no whole number throws its EConvertError; no later field is read.
std::optional<CalculationResult> acceptFields(int classIndex, const FieldTexts& fields);

} // namespace zarvin
