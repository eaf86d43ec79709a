/*
 * Ties each output path to the function that draws it, as a fixed table that can be walked from
 * front to back. Building the table draws nothing: it holds plain function pointers, and a picture
 * comes into being when a caller calls its entry's draw, which takes no arguments and returns the
 * canvas by value. One art header often supplies several entries, as SpellArt does for the
 * particle textures.
 */
#include "ArtCatalog.h"

#include "GroundArt.h"
#include "HudArt.h"
#include "DogArt.h"
#include "EyeArt.h"
#include "HocArt.h"
#include "MageArt.h"
#include "OpeningArt.h"
#include "SceneryArt.h"
#include "SkullyArt.h"
#include "SkullyShotArt.h"
#include "SpellArt.h"
#include "UiArt.h"
#include "UnicornArt.h"

const std::vector<ArtImage>& ArtCatalog::Images()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls rebuild nothing. C++ makes this happen once even if several threads
    // make the first call together. Paths carry their folder in the text: the first entry has none
    // and belongs directly in the output folder, while "ui/Moon.png" belongs in its ui subfolder.
    // Each path must be listed once, since two entries with the same one would name the same file.
    static const std::vector<ArtImage> images = {
        {"TC_Cursor_032_MagicWand.png", UiArt::MagicWandCursor},
        {"ui/TarnLogo.png", UiArt::TarnLogo},
        {"ui/AudioLogo.png", UiArt::AudioLogo},
        {"ui/LoadingScreenBackground.png", UiArt::LoadingScreenBackground},
        {"ui/LoadingScreen.png", UiArt::LoadingScreen},
        {"ui/Opening1.png", OpeningArt::Opening1},
        {"ui/Opening2.png", OpeningArt::Opening2},
        {"ui/Opening3.png", OpeningArt::Opening3},
        {"ui/Opening4.png", OpeningArt::Opening4},
        {"sprites/Mage.png", MageArt::Sheet},
        {"sprites/Spells.png", SpellArt::Sheet},
        {"sprites/Ground1.png", GroundArt::Level1Sheet},
        {"sprites/Ground2.png", GroundArt::Level2Sheet},
        {"sprites/Ground3.png", GroundArt::Level3Sheet},
        {"sprites/Ground4.png", GroundArt::Level4Sheet},
        {"sprites/GroundStrip1.png", GroundArt::Level1Strip},
        {"sprites/Rocks.png", SceneryArt::Rocks},
        {"sprites/Trees.png", SceneryArt::Trees},
        {"sprites/Grass1.png", SceneryArt::Grass1},
        {"sprites/Grass2.png", SceneryArt::Grass2},
        {"sprites/Grass3.png", SceneryArt::Grass3},
        {"ui/HealthIcon.png", HudArt::HealthIcon},
        {"ui/ShieldIcon.png", HudArt::ShieldIcon},
        {"ui/HealthBar.png", HudArt::HealthBar},
        {"ui/ShieldBar.png", HudArt::ShieldBar},
        {"ui/BarFrame_Health.png", HudArt::BarFrameHealth},
        {"ui/BarOrnament_Health.png", HudArt::BarOrnamentHealth},
        {"ui/BarFrame_Shield.png", HudArt::BarFrameShield},
        {"ui/BarOrnament_Shield.png", HudArt::BarOrnamentShield},
        {"ui/Moon.png", HudArt::Moon},
        {"ui/ShopBanner.png", HudArt::ShopBanner},
        {"ui/Arrow.png", HudArt::Arrow},
        {"ui/SpellIcons.png", HudArt::SpellIcons},
        {"sprites/Dog.png", DogArt::Sheet},
        {"sprites/Eye.png", EyeArt::Sheet},
        {"sprites/HoC.png", HocArt::Sheet},
        {"sprites/Skully.png", SkullyArt::Sheet},
        {"sprites/SkullyShot.png", SkullyShotArt::Sheet},
        {"sprites/Unicorn.png", UnicornArt::Sheet},
        {"particles/Particle_Light.png", SpellArt::LightParticle},
        {"particles/Particle_Fire.png", SpellArt::FireParticle},
        {"particles/Particle_Lightning.png", SpellArt::LightningParticle},
        {"particles/Particle_Water.png", SpellArt::WaterParticle},
        {"particles/Particle_Magic.png", SpellArt::MagicParticle},
        {"particles/Particle_Dust.png", SpellArt::DustParticle},
        {"particles/Particle_Shield.png", SpellArt::ShieldParticle},
        {"particles/Particle_Hurt.png", SpellArt::HurtParticle},
        {"particles/Particle_Soul.png", SpellArt::SoulParticle},
        {"particles/Particle_Spark.png", SpellArt::SparkParticle},
    };
    return images;
}
