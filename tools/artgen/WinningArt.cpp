#include "WinningArt.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "Lcg.h"
#include "PaintOps.h"

namespace {

using WinningArt::CaptionTop;
using WinningArt::Height;
using WinningArt::Width;

// The scenes are drawn down to this line, then lifted so that their ground
// shows above the caption band.
constexpr int SceneBottom = 602;
constexpr int Lift = 64;

// The opening's palette, so the two slideshows read as one story.
constexpr Color Night{8, 10, 35};
constexpr Color RobeBlue{60, 80, 170};
constexpr Color HatBlue{46, 56, 140};
constexpr Color Skin{240, 200, 160};
constexpr Color StaffWood{120, 82, 48};
constexpr Color StaffOrb{255, 240, 170};

constexpr Color BossSkin{138, 60, 54};
constexpr Color BossShade{98, 40, 42};
constexpr Color BossBelly{180, 96, 76};
constexpr Color BossHorn{230, 216, 190};
constexpr Color BossWing{98, 56, 62};
constexpr Color BossWingBone{62, 34, 40};
constexpr Color BossHoof{58, 48, 52};
constexpr Color BossEye{255, 178, 52};
constexpr Color BossMaw{70, 16, 14};

// The scene lifted, with the caption band in the opening's colours below it.
Canvas Captioned(const Canvas& scene, std::string_view text)
{
    Canvas c(Width, Height);
    c.Paste(scene, 0, -Lift);
    c.Rect(0, CaptionTop, Width, Height - CaptionTop, Color{10, 8, 20});
    c.Rect(0, CaptionTop, Width, 3, Color{120, 90, 200});
    c.TextShadowed(Width / 2, CaptionTop + 20, text, 4, Color{240, 230, 200}, Color{0, 0, 0});
    return c;
}

void Stars(Canvas& c, int count, int maxY, int maxAlpha, std::uint32_t seed)
{
    Lcg random(seed);
    for (int i = 0; i < count; ++i) {
        const int x = random.Next(Width);
        const int y = random.Next(maxY);
        // Fainter toward the bottom, where the dawn outshines them.
        const int alpha = (maxAlpha / 2 + random.Next(maxAlpha / 2 + 1)) * (maxY - y) / maxY;
        const Color star{230, 230, 255, static_cast<std::uint8_t>(alpha)};
        if (random.Next(8) == 0) {
            c.Sparkle(x, y, 6, star);
        } else {
            c.Rect(x, y, 2, 2, star);
        }
    }
}

void PineTree(Canvas& c, double x, double groundY, double height, Color color)
{
    c.Rect(static_cast<int>(x) - 3, static_cast<int>(groundY - height * 0.2), 6, static_cast<int>(height * 0.2) + 4, color);
    c.Polygon({{x, groundY - height}, {x + height * 0.28, groundY - height * 0.15}, {x - height * 0.28, groundY - height * 0.15}},
              color);
}

enum class Pose { Casting, StaffRaised, Walking, Waving };

// The opening's young mage, now with a staff, feet at (x, groundY), facing
// right (1) or left (-1).
void Mage(Canvas& c, double x, double groundY, Pose pose, double facing = 1.0)
{
    const double f = facing;
    const double g = groundY;
    // Staff first, so the hand holding it draws over it.
    Point hand{x + 62 * f, g - 112};
    Point staffTop{x + 66 * f, g - 215};
    Point staffFoot{x + 58 * f, g - 4};
    switch (pose) {
    case Pose::Casting:
        hand = {x + 70 * f, g - 120};
        staffTop = {x + 118 * f, g - 200};
        staffFoot = {x + 40 * f, g - 50};
        break;
    case Pose::StaffRaised:
        hand = {x + 50 * f, g - 190};
        staffTop = {x + 56 * f, g - 290};
        staffFoot = {x + 44 * f, g - 90};
        break;
    case Pose::Walking:
        hand = {x + 58 * f, g - 104};
        staffTop = {x + 84 * f, g - 206};
        staffFoot = {x + 40 * f, g};
        break;
    case Pose::Waving:
        break;
    }
    c.Line(staffFoot, staffTop, 7, StaffWood);
    c.Glow(staffTop.x, staffTop.y, 30, StaffOrb.WithAlpha(110), 5);
    c.Circle(staffTop.x, staffTop.y, 10, StaffOrb);

    if (pose == Pose::Walking) {
        // A stride: the front boot out from under the robe, the back one lifted.
        c.Ellipse(x + 40 * f, g - 5, 17, 7, Color{40, 30, 40});
        c.Ellipse(x - 34 * f, g - 12, 15, 7, Color{40, 30, 40});
        c.Polygon({{x + 6 * f, g - 130}, {x - 46 * f, g - 8}, {x + 50 * f, g}}, RobeBlue);
    } else {
        c.Polygon({{x, g - 130}, {x - 50, g}, {x + 50, g}}, RobeBlue);
        c.Rect(static_cast<int>(x) - 50, static_cast<int>(g) - 6, 100, 6, HatBlue);
    }
    c.Line({x + 8 * f, g - 95}, hand, 11, RobeBlue);
    c.Circle(hand.x, hand.y, 7, Skin);
    if (pose == Pose::Waving) {
        // The free arm up in greeting.
        c.Line({x - 10 * f, g - 100}, {x - 50 * f, g - 172}, 11, RobeBlue);
        c.Circle(x - 52 * f, g - 176, 7, Skin);
    }
    c.Circle(x, g - 145, 21, Skin);
    c.Rect(static_cast<int>(x + 2 * f) - 9, static_cast<int>(g) - 150, 5, 5, Night);
    c.Rect(static_cast<int>(x + 2 * f) + 5, static_cast<int>(g) - 150, 5, 5, Night);
    c.Ellipse(x, g - 160, 38, 8, HatBlue);
    c.Polygon({{x - 10 * f, g - 235}, {x - 28, g - 160}, {x + 28, g - 160}}, HatBlue);
    c.Sparkle(x - 2 * f, g - 190, 7, Color{255, 230, 120});
}

// The horned boss, facing the viewer, hooves at (cx, groundY), about 360
// pixels from hooves to horn tips. A beaten boss has dark, shut eyes.
void HornedBoss(Canvas& c, double cx, double groundY, bool beaten)
{
    const double g = groundY;
    // Wings behind everything, a bony finger along each.
    for (const double f : {-1.0, 1.0}) {
        c.Polygon({{cx + 50 * f, g - 250}, {cx + 190 * f, g - 330}, {cx + 230 * f, g - 220}, {cx + 200 * f, g - 240},
                   {cx + 190 * f, g - 170}, {cx + 160 * f, g - 200}, {cx + 130 * f, g - 140}, {cx + 60 * f, g - 170}},
                  BossWing);
        c.Line({cx + 50 * f, g - 250}, {cx + 190 * f, g - 330}, 8, BossWingBone);
        c.Line({cx + 190 * f, g - 330}, {cx + 230 * f, g - 220}, 6, BossWingBone);
        c.Line({cx + 150 * f, g - 305}, {cx + 190 * f, g - 170}, 5, BossWingBone);
    }
    // Legs and hooves.
    for (const double f : {-1.0, 1.0}) {
        c.Line({cx + 34 * f, g - 110}, {cx + 46 * f, g - 22}, 30, BossShade);
        c.Ellipse(cx + 48 * f, g - 10, 24, 12, BossHoof);
    }
    // Body, belly and arms.
    c.Ellipse(cx, g - 180, 82, 100, BossSkin);
    c.Ellipse(cx, g - 160, 50, 66, BossBelly);
    for (const double f : {-1.0, 1.0}) {
        c.Line({cx + 68 * f, g - 240}, {cx + 112 * f, g - 150}, 26, BossSkin);
        for (const double claw : {-8.0, 0.0, 8.0}) {
            c.Line({cx + (112 + claw) * f, g - 146}, {cx + (116 + claw * 1.6) * f, g - 122}, 4, BossHorn);
        }
    }
    // Head and the two great horns sweeping up and out.
    const double hy = g - 282;
    for (const double f : {-1.0, 1.0}) {
        c.Polygon({{cx + 22 * f, hy - 32}, {cx + 62 * f, hy - 58}, {cx + 86 * f, hy - 96}, {cx + 92 * f, hy - 140},
                   {cx + 70 * f, hy - 104}, {cx + 44 * f, hy - 78}, {cx + 14 * f, hy - 60}},
                  BossHorn);
    }
    c.Circle(cx, hy, 46, BossSkin);
    c.Ellipse(cx, hy + 26, 26, 14, BossMaw);
    for (const double f : {-1.0, 1.0}) {
        c.Polygon({{cx + 14 * f, hy + 14}, {cx + 8 * f, hy + 14}, {cx + 11 * f, hy + 30}}, BossHorn);
        if (beaten) {
            c.Line({cx + 12 * f, hy - 12}, {cx + 30 * f, hy - 6}, 5, BossMaw);
        } else {
            c.Glow(cx + 20 * f, hy - 8, 20, BossEye.WithAlpha(120), 4);
            c.Circle(cx + 20 * f, hy - 8, 8, BossEye);
            c.Circle(cx + 20 * f, hy - 8, 3, Color{255, 246, 190});
        }
    }
}

// Flames licking up around the boss's hooves.
void Flames(Canvas& c, double cx, double groundY, std::uint32_t seed)
{
    Lcg random(seed);
    for (int i = 0; i < 9; ++i) {
        const double x = cx - 120 + 30 * i + random.Next(12);
        const double h = 40 + random.Next(40);
        c.Polygon({{x - 14, groundY}, {x + 3, groundY - h}, {x + 14, groundY}}, Color{255, 110, 36, 200});
        c.Polygon({{x - 7, groundY}, {x + 2, groundY - h * 0.55}, {x + 7, groundY}}, Color{255, 210, 70, 220});
    }
}

// A small cottage standing on groundY, its window lit; `size` 1 is 300 wide.
void Cottage(Canvas& c, double cx, double groundY, double size)
{
    const auto px = [&](double v) { return static_cast<int>(v * size); };
    const int left = static_cast<int>(cx) - px(150);
    const int top = static_cast<int>(groundY) - px(190);
    c.Rect(static_cast<int>(cx) + px(70), top - px(120), px(34), px(100), Color{90, 70, 70});
    c.Rect(left, top, px(300), px(190), Color{176, 128, 86});
    c.Rect(left, top, px(300), px(12), Color{120, 84, 56});
    c.Polygon({{cx - 180 * size, top + 4 * size}, {cx, top - 130 * size}, {cx + 180 * size, top + 4 * size}}, Color{124, 42, 44});
    // Door open on warm light, and two lit windows.
    const Color lamp{255, 210, 120};
    c.Glow(cx, groundY - 60 * size, 110 * size, lamp.WithAlpha(70), 5);
    c.Rect(static_cast<int>(cx) - px(32), static_cast<int>(groundY) - px(112), px(64), px(112), lamp);
    c.Rect(static_cast<int>(cx) - px(32), static_cast<int>(groundY) - px(112), px(14), px(112), Color{96, 60, 40});
    for (const double f : {-1.0, 1.0}) {
        const int wx = static_cast<int>(cx + 95 * f * size) - px(28);
        c.Rect(wx, top + px(50), px(56), px(50), lamp);
        c.Rect(wx + px(26), top + px(50), px(4), px(50), Color{96, 60, 40});
        c.Rect(wx, top + px(73), px(56), px(4), Color{96, 60, 40});
    }
}

} // namespace

Canvas WinningArt::Winning1()
{
    Canvas c(Width, Height);
    c.VerticalGradient(0, 0, Width, SceneBottom, Color{46, 10, 22}, Color{14, 4, 14}, 14);
    c.Rect(0, 540, Width, SceneBottom - 540, Color{26, 10, 24});
    // The rift the boss came out of, still open behind it.
    c.Glow(680, 300, 250, Color{150, 50, 190, 140}, 10);
    c.Ellipse(680, 300, 170, 120, Color{90, 30, 120});
    c.Ellipse(680, 300, 148, 100, Color{18, 0, 26});
    HornedBoss(c, 680, 552, false);
    Flames(c, 680, 552, 7);
    // The last spell: a beam of light from the mage's staff to the boss's chest.
    Mage(c, 190, 552, Pose::Casting);
    const Point from{190 + 118, 552 - 200};
    const Point to{680, 372};
    c.Line(from, to, 26, Color{255, 250, 200, 90});
    c.Line(from, to, 12, Color{255, 250, 215});
    c.Line(from, to, 4, Color{255, 255, 255});
    c.Glow(to.x, to.y, 120, Color{255, 250, 200, 160}, 10);
    for (int i = 0; i < 8; ++i) {
        const std::array<Point, 8> rays = {Point{1, 0}, {0.7, 0.7}, {0, 1}, {-0.7, 0.7}, {-1, 0}, {-0.7, -0.7}, {0, -1}, {0.7, -0.7}};
        const Point r = rays[static_cast<std::size_t>(i)];
        c.Line({to.x + 40 * r.x, to.y + 40 * r.y}, {to.x + 90 * r.x, to.y + 90 * r.y}, 6, Color{255, 245, 180});
    }
    c.Circle(to.x, to.y, 30, Color{255, 255, 240});
    return Captioned(c, "1/4 - THE LAST SPELL STRIKES");
}

Canvas WinningArt::Winning2()
{
    Canvas c(Width, Height);
    // The night lifts: the first light shows along the horizon.
    c.VerticalGradient(0, 0, Width, 500, Color{30, 14, 40}, Color{128, 64, 76}, 14);
    c.Rect(0, 500, Width, SceneBottom - 500, Color{40, 24, 36});
    // The rift shrinks to a sliver.
    c.Glow(600, 150, 90, Color{150, 50, 190, 110}, 6);
    c.Ellipse(600, 150, 70, 9, Color{90, 30, 120});
    c.Ellipse(600, 150, 56, 4, Color{18, 0, 26});
    // The boss topples to the right, drawn upright and turned about its hooves.
    Canvas boss(Width, Height);
    HornedBoss(boss, 330, 560, true);
    c = PaintOps::Over(boss.Transformed({330, 560}, {300, 512}, 78.0, 1.0, 1.0), c);
    // Dust where it landed.
    Lcg random(31);
    for (int i = 0; i < 14; ++i) {
        const double x = 260 + random.Next(480);
        const double y = 548 + random.Next(40);
        c.Ellipse(x, y, 30 + random.Next(30), 12 + random.Next(10), Color{150, 130, 130, 120});
    }
    Mage(c, 110, 556, Pose::StaffRaised);
    return Captioned(c, "2/4 - THE HORNED BOSS FALLS");
}

Canvas WinningArt::Winning3()
{
    Canvas c(Width, Height);
    c.VerticalGradient(0, 0, Width, 380, Color{96, 126, 196}, Color{250, 184, 140}, 14);
    c.Glow(760, 370, 170, Color{255, 210, 140, 120}, 8);
    c.Circle(760, 370, 56, Color{255, 226, 150});
    // Hills, far to near, and the path home over them.
    c.Polygon({{0, 380}, {160, 330}, {380, 370}, {600, 320}, {960, 360}, {960, 602}, {0, 602}}, Color{96, 116, 126});
    c.Polygon({{0, 440}, {260, 400}, {520, 430}, {760, 350}, {960, 390}, {960, 602}, {0, 602}}, Color{64, 116, 74});
    c.Polygon({{0, 500}, {300, 470}, {620, 500}, {960, 460}, {960, 602}, {0, 602}}, Color{44, 94, 58});
    c.Polygon({{80, 602}, {340, 602}, {420, 520}, {600, 450}, {790, 372}, {770, 370}, {560, 440}, {330, 500}}, Color{206, 176, 124});
    Cottage(c, 800, 366, 0.16);
    for (const auto& [x, y, h] : {std::array<double, 3>{60, 470, 120}, {140, 486, 90}, {880, 470, 110}, {930, 480, 80}}) {
        PineTree(c, x, y, h, Color{24, 54, 36});
    }
    Mage(c, 380, 540, Pose::Walking);
    return Captioned(c, "3/4 - THE MAGE WALKS HOME");
}

Canvas WinningArt::Winning4()
{
    Canvas c(Width, Height);
    c.VerticalGradient(0, 0, Width, 470, Color{120, 170, 230}, Color{244, 214, 170}, 12);
    c.Glow(150, 190, 130, Color{255, 236, 170, 120}, 8);
    c.Circle(150, 190, 46, Color{255, 240, 180});
    c.Rect(0, 470, Width, SceneBottom - 470, Color{72, 132, 72});
    c.Polygon({{500, 602}, {640, 602}, {590, 470}, {550, 470}}, Color{206, 176, 124});
    Cottage(c, 570, 472, 1.0);
    // Smoke from the chimney: someone is home.
    for (int i = 0; i < 5; ++i) {
        c.Circle(657 + 9 * i, 130 - 26 * i, 12 + 4 * i, Color{235, 235, 240, static_cast<std::uint8_t>(170 - 28 * i)});
    }
    Lcg random(5);
    for (int i = 0; i < 30; ++i) {
        const double x = random.Next(Width);
        const double y = 490 + random.Next(100);
        if (x > 480 && x < 660) continue;
        const Color petal = random.Next(2) == 0 ? Color{250, 220, 90} : Color{240, 120, 150};
        c.Circle(x, y, 5, petal);
    }
    PineTree(c, 90, 480, 160, Color{34, 80, 48});
    PineTree(c, 880, 484, 190, Color{34, 80, 48});
    Mage(c, 390, 560, Pose::Waving);
    return Captioned(c, "4/4 - HOME AT LAST");
}

Canvas WinningArt::Winning5()
{
    Canvas c(Width, Height);
    c.VerticalGradient(0, 0, Width, 270, Color{24, 30, 80}, Color{170, 100, 130}, 12);
    c.VerticalGradient(0, 270, Width, 170, Color{170, 100, 130}, Color{255, 190, 120}, 8);
    c.Rect(0, 440, Width, Height - 440, Color{255, 190, 120});
    Stars(c, 60, 200, 200, 19);
    // The sun rising over the hollow of the opening's first picture.
    c.Glow(480, 430, 260, Color{255, 200, 130, 110}, 10);
    c.Circle(480, 430, 74, Color{255, 228, 160});
    c.Polygon({{0, 420}, {140, 370}, {300, 410}, {460, 380}, {640, 420}, {800, 360}, {960, 400}, {960, 672}, {0, 672}},
              Color{110, 76, 106});
    c.Polygon({{0, 380}, {120, 410}, {260, 480}, {400, 530}, {560, 530}, {700, 470}, {840, 410}, {960, 370}, {960, 672},
               {0, 672}},
              Color{54, 40, 70});
    // The pool in the hollow's floor now catches the sun.
    c.Ellipse(480, 580, 150, 20, Color{200, 130, 110});
    c.Ellipse(480, 580, 40, 6, Color{255, 228, 160});
    for (const auto& [x, y, h] : {std::array<double, 3>{90, 420, 110}, {170, 446, 130}, {240, 480, 80}, {760, 446, 120},
                                  {850, 416, 140}, {910, 392, 90}}) {
        PineTree(c, x, y, h, Color{30, 22, 44});
    }
    return c;
}
