#pragma once

// The element shared by spells and enemies.
namespace SpellElement {
constexpr int None = -1;  // not chosen yet
constexpr int Light = 0;
constexpr int Fire = 1;
constexpr int Lightning = 2;
constexpr int Water = 3;
}  // namespace SpellElement
