#pragma once

#include "Canvas.h"

// Cursor, logos and loading screen.
namespace UiArt {

// 32x32 wand with its tip on pixel (0, 0), the cursor's hot spot.
Canvas MagicWandCursor();
// The studio logo "Tarn", 1094x308 (height / width 0.28154, the splash's logo ratio).
Canvas TarnLogo();
// The sound-engine mark, 540x502 (height / width 0.92962963).
Canvas AudioLogo();
// Full-screen dark backdrop with a hex pattern, 960x540.
Canvas LoadingScreenBackground();
// "LOADING" banner, 600x150, transparent around its plate.
Canvas LoadingScreen();

} // namespace UiArt
