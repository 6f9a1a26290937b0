#include "accept.h"

#include "character.h"
#include "integer_field.h"

namespace zarvin {

std::optional<CalculationResult> acceptFields(int classIndex, const FieldTexts& fields) {
    const std::optional<CharacterClass> cls = characterClassAt(classIndex);
    if (!cls)
        return std::nullopt;
    CharacterSheet sheet{};
    sheet.agility = parseIntegerField(fields.agility);
    sheet.intellect = parseIntegerField(fields.intellect);
    sheet.strength = parseIntegerField(fields.strength);
    sheet.endurance = parseIntegerField(fields.endurance);
    sheet.level = parseIntegerField(fields.level);
    return buildCalculationResult(*cls, computeStats(*cls, sheet));
}

} // namespace zarvin
