#pragma once

#include "Canvas.h"

// The shop between levels: the inside of the travelling cart (one picture per
// visit), the three potions with their buy buttons, and the spells picture the
// damage potion points at. The potions and buttons are one-row sheets of
// three cells, normal, hover and pressed, each cell in the aspect of the
// object's scale: potions 3 : 4, buttons 10 : 3.
namespace ShopArt {

// 3 : 2 and opaque, filling the view at scale 720 x 480.
inline constexpr int CartWidth = 960, CartHeight = 640;
inline constexpr int PotionCellWidth = 180, PotionCellHeight = 240;
inline constexpr int ButtonCellWidth = 300, ButtonCellHeight = 90;
// 4 : 1, one highlighted spell badge per element, light to water.
inline constexpr int SpellsWidth = 512, SpellsHeight = 128;

// Visit 1 follows the green level: a red canopy, green hills in the window,
// one candle. Visit 2 follows the blue level: blue cloth, a lake at dusk, two
// candles. Visit 3 follows the purple level: violet cloth, a moonlit night,
// three candles.
Canvas Cart1();
Canvas Cart2();
Canvas Cart3();

// Red health, blue shield and gold damage.
Canvas HealthPotion();
Canvas ShieldPotion();
Canvas DamagePotion();

// The buy buttons, plated in their potion's colour.
Canvas HealthButton();
Canvas ShieldButton();
Canvas DamageButton();

// The four spell badges lit, each with an arrow up: every spell gets stronger.
Canvas Spells();

} // namespace ShopArt
