#pragma once

#include "Canvas.h"

// The pause menu and its sub-menus, the end screen and every menu button.
// Sizes follow the objects' scales, so nothing is stretched: the PAUSE
// layer's art is drawn at 4/3 pixel per world unit of the 1080 x 720 view.
namespace MenuArt {

// A button's cell: the objects' scale 150 x 45 is drawn 225 x 67.5 units.
inline constexpr int ButtonCellWidth = 300;
inline constexpr int ButtonCellHeight = 90;

Canvas PlayButton();
Canvas ResumeButton();
Canvas SettingsButton();
Canvas ControlsButton();
Canvas QuitButton();
Canvas BackButton();
Canvas MuteButton();
Canvas FullscreenButton();
Canvas MainMenuButton();
Canvas CreditsButton();
Canvas PracticeButton();
Canvas NextButton();

// Panels, each the size its object draws it at (scale x 1.5 x 4/3).
Canvas PauseScreen();     // 480 x 600
Canvas ControlsScreen();  // 700 x 520
Canvas ExitScreen();      // 704 x 360
Canvas SettingScreen();   // 600 x 520

// The end screen's two pictures, the same size (640 x 200), each with the
// ending in a small picture beside its words (a bright moon over the hollow,
// or the mage's hat and broken staff under a dark one), and the translucent
// black overlay behind them.
Canvas WinScreen();
Canvas LoseScreen();
Canvas BlackFade();

} // namespace MenuArt
