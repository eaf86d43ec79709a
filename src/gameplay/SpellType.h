#pragma once

// What a spell is: the four the player casts, the kinds their combinations
// and the water fractal throw, and the dying state of any of them.
namespace SpellType {
constexpr int None = -1;  // not set
constexpr int Light = 0;
constexpr int Fire = 1;
constexpr int Lightning = 2;
constexpr int Water = 3;
constexpr int FireFractal = 4;
constexpr int LightningFractal = 5;
constexpr int WaterFractal = 6;
constexpr int WaterRipple = 7;
constexpr int WaterBurst = 8;
constexpr int Dying = 9;

// Kinds 0 to 8 have stats, a look and an element; Dying has none of its own.
constexpr int kKindCount = 9;
constexpr bool IsKind(int type) { return type >= 0 && type < kKindCount; }
}  // namespace SpellType
