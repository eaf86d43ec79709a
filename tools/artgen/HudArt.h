#pragma once

#include "Canvas.h"

// The level's on-screen indicators: health and shield icons, bars and their
// frames, the moon timer, the shop banner, the move-on arrow and the spell
// icons. UI quads are sized in 1080 x 720 reference pixels; a cell of n
// pixels looks sharpest at a scale of about n / 2.67 on a 1920 x 1080 window.
namespace HudArt {

inline constexpr int IconCell = 96;
inline constexpr int BarWidth = 64, BarHeight = 16;
inline constexpr int FrameWidth = 512, FrameHeight = 64;
inline constexpr int OrnamentCell = 128;
inline constexpr int MoonCell = 128;
inline constexpr int MoonFrames = 8;
inline constexpr int BannerWidth = 512, BannerHeight = 256;
inline constexpr int ArrowCell = 128;
inline constexpr int SpellCell = 128;

Canvas HealthIcon();  // a heart
Canvas ShieldIcon();  // a heater shield
// The fills, the same in every column so any horizontal stretch keeps them.
Canvas HealthBar();
Canvas ShieldBar();
// 8 : 1 frames with a clear window that a full bar of the same width and a
// twelfth of it in height fills (rows 11 to 52, all but 12 pixels at each end).
Canvas BarFrameHealth();
Canvas BarFrameShield();
// A ring with a clear middle (60 % of the cell across) to frame the icon.
Canvas BarOrnamentHealth();
Canvas BarOrnamentShield();
// 1 x 8: frame 0 the full moon, each frame less lit, frame 7 a thin sliver.
Canvas Moon();
// 2 : 1 banner with the word "SHOP".
Canvas ShopBanner();
// An arrow pointing right.
Canvas Arrow();
// 2 rows x 4 columns: light, electric, fire, water; row 0 normal, row 1
// highlighted (bright, with a glowing gold rim).
Canvas SpellIcons();

} // namespace HudArt
