#pragma once

#include "Canvas.h"

// The full-view pictures of the menu scenes, 1080 x 720 and opaque: one pixel
// per world unit of the view, so a point (x, y) of the scene is pixel
// (540 + x, 360 - y) relative to the scene's camera.
namespace MenuPictureArt {

Canvas MenuBackground();  // with the game's title; the buttons stand on the left
Canvas HelpScreen();      // the controls, larger than the pause menu's list
Canvas GameOver();
Canvas Credits1();
Canvas Credits2();
Canvas Credits3();
Canvas Credits4();

} // namespace MenuPictureArt
