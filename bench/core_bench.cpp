// The core work of one Accept, and each piece of it alone.
#include "accept.h"
#include "character.h"
#include "integer_field.h"
#include "summary.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

using namespace zarvin;

namespace {

// The texts of the five fields, in the order Accept reads them.
const std::array<std::string, 5> fieldTexts = {"41", "9", "5", "20", "7"};

void BM_ParseIntegerField(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& text : fieldTexts)
            benchmark::DoNotOptimize(parseIntegerField(text));
    // One item is counted per field text, so the rate reads as single parses per second rather
    // than five-field passes.
    state.SetItemsProcessed(state.iterations() * fieldTexts.size());
}
BENCHMARK(BM_ParseIntegerField);

void BM_ComputeStats(benchmark::State& state) {
    CharacterSheet sheet{7, 20, 5, 9, 41};
    for (auto _ : state) {
        // Passing sheet through DoNotOptimize every round stops the compiler from treating its
        // values as constants and folding computeStats away.
        benchmark::DoNotOptimize(sheet);
        benchmark::DoNotOptimize(computeStats(CharacterClass::Warrior, sheet));
    }
}
BENCHMARK(BM_ComputeStats);

void BM_BuildCalculationResult(benchmark::State& state) {
    // The stats are computed once, outside the loop, so only building the texts is timed.
    const StatBlock stats = computeStats(CharacterClass::Warrior, {7, 20, 5, 9, 41});
    for (auto _ : state)
        benchmark::DoNotOptimize(buildCalculationResult(CharacterClass::Warrior, stats));
}
BENCHMARK(BM_BuildCalculationResult);

void BM_OneAccept(benchmark::State& state) {
    // Each field is filled by its key: agility 41, intellect 9, strength 5, endurance 20, level 7.
    FieldTexts fields;
    fields[Input::Agility] = fieldTexts[0];
    fields[Input::Intellect] = fieldTexts[1];
    fields[Input::Strength] = fieldTexts[2];
    fields[Input::Endurance] = fieldTexts[3];
    fields[Input::Level] = fieldTexts[4];
    // Index 0 is passed; if a field failed to parse, acceptFields would throw out of the
    // benchmark.
    for (auto _ : state)
        benchmark::DoNotOptimize(acceptFields(0, fields));
}
BENCHMARK(BM_OneAccept);

} // namespace

BENCHMARK_MAIN();
