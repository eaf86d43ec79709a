#pragma once

#include "Canvas.h"

// The five pictures of the winning slideshow, 960x672 each (the 820 x 574
// scale they are drawn at), closing the opening's story. The first four
// carry a caption like the opening's panels; the dawn behind them does not.
namespace WinningArt {

inline constexpr int Width = 960;
inline constexpr int Height = 672;
// The caption band starts this far down the captioned pictures.
inline constexpr int CaptionTop = 602;

// The mage's last spell strikes the horned boss.
Canvas Winning1();
// The horned boss topples and the rift above it closes.
Canvas Winning2();
// The mage walks home along the path at dawn.
Canvas Winning3();
// The mage reaches the lit cottage.
Canvas Winning4();
// Dawn over the hollow, uncaptioned: the picture the others cross-fade with.
Canvas Winning5();

} // namespace WinningArt
