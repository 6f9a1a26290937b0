#pragma once

#include <array>
#include <cstddef>

namespace zarvin {

// Accept's fields: the five a person types and the four texts it writes.
// The order of each list here is the one order every part of the program
// passes them in, a shared link's query included.
enum class Input : std::size_t { Level, Endurance, Strength, Intellect, Agility, Count };
enum class Output : std::size_t { Summary, LifeForce, MagicEnergy, FreePoints, Count };

// A value for each member of an enumeration that ends with Count, looked up
// by member, so no caller counts positions.
template <typename Key, typename T> struct PerKey {
    static constexpr std::size_t size = static_cast<std::size_t>(Key::Count);

    std::array<T, size> values;

    constexpr T& operator[](Key key) { return values[static_cast<std::size_t>(key)]; }
    constexpr const T& operator[](Key key) const { return values[static_cast<std::size_t>(key)]; }
    constexpr auto begin() const { return values.begin(); }
    constexpr auto end() const { return values.end(); }

    friend bool operator==(const PerKey&, const PerKey&) = default;
};

// Every member of such an enumeration, in order.
template <typename Key> constexpr std::array<Key, PerKey<Key, int>::size> allOf() {
    std::array<Key, PerKey<Key, int>::size> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = static_cast<Key>(i);
    return keys;
}

} // namespace zarvin
