#pragma once

#include "Canvas.h"

// The spell sheet and the particle images of the spells and the player.
namespace SpellArt {

inline constexpr int Cell = 64;
inline constexpr int Columns = 8;
inline constexpr int Rows = 4;

// 8 columns by 4 rows of square cells, every spell pointing +x (the way it
// flies at rotation 0). Rows: light orb, fireball, water droplet, lightning
// bolt; in each row columns 3-5 are the flight loop and 6-7 the fizzle it
// plays once when dying; columns 0-2 stay clear.
Canvas Sheet();

// 32x32 particle images, each already in its colour (particles are drawn
// untinted).
Canvas LightParticle();
Canvas FireParticle();
Canvas LightningParticle();
Canvas WaterParticle();
Canvas MagicParticle();   // charge and cast
Canvas DustParticle();    // footsteps and dash
Canvas ShieldParticle();
Canvas HurtParticle();
Canvas SoulParticle();    // death
Canvas SparkParticle();   // white sparkle for the cursor, clicks and ambience

} // namespace SpellArt
