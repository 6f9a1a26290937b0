/*
 * Carries out one Accept: it maps the list index to a class, parses the five field texts into a
 * CharacterSheet, and passes the computed stats to buildCalculationResult for the texts to show.
 */
#include "accept.h"

#include "character.h"
#include "integer_field.h"

namespace zarvin {

std::optional<CalculationResult> acceptFields(int classIndex, const FieldTexts& fields) {
    const std::optional<CharacterClass> cls = characterClassAt(classIndex);
    if (!cls)
        return std::nullopt;
    CharacterSheet sheet{};
    sheet.agility = parseIntegerField(fields[Input::Agility]);
    sheet.intellect = parseIntegerField(fields[Input::Intellect]);
    sheet.strength = parseIntegerField(fields[Input::Strength]);
    sheet.endurance = parseIntegerField(fields[Input::Endurance]);
    sheet.level = parseIntegerField(fields[Input::Level]);
    return buildCalculationResult(*cls, computeStats(*cls, sheet));
}

} // namespace zarvin
