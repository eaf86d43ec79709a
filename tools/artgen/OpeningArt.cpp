#include "OpeningArt.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ArtMath.h"
#include "Lcg.h"

namespace {

// Panels 1 to 3 are drawn 1200 x 810 world units (scale 800 x 540) and slide
// by up to 31 units, so each covers the 1080 x 720 view through its move; at
// 0.8 pixels a unit the rows 36 to 587 and columns 64 to 879 stay in view
// all the way, and the caption keeps inside them. The scene itself is laid
// out 470 rows high, Drop rows below the panel's top.
constexpr int PanelWidth = 960;
constexpr int PanelHeight = 648;
constexpr int Drop = 54;
constexpr int CaptionTop = Drop + 470;
constexpr int CaptionTextTop = CaptionTop + 16;
constexpr int CaptionScale = 4;

// Panel 4 zooms from 1140 x 720 to 1500 x 1080 units (scale 760 x -480 to
// 1000 x -720); at its end only the columns 135 to 825 and the rows 107 to
// 533 of its 960 x 640 pixels show, and everything it names stays there.
constexpr int LastHeight = 640;
constexpr int LastCaptionTop = 478;

constexpr Color Night{8, 10, 35};
constexpr Color MoonColor{235, 232, 200};
constexpr Color RobeBlue{60, 80, 170};
constexpr Color HatBlue{46, 56, 140};
constexpr Color Skin{240, 200, 160};
constexpr Color CaptionBand{10, 8, 20};

// The scene's outline moved down to where the scene starts on its panel.
std::vector<Point> Lowered(std::vector<Point> points)
{
    for (Point& p : points) p.y += Drop;
    return points;
}

// The caption band from `top` to the panel's bottom edge, its text centred
// on cx, the middle of what stays in view while the panel moves.
void Caption(Canvas& c, int top, int textTop, int cx, std::string_view text)
{
    c.Rect(0, top, c.Width(), c.Height() - top, CaptionBand);
    c.Rect(0, top, c.Width(), 3, Color{120, 90, 200});
    c.TextShadowed(cx, textTop, text, CaptionScale, Color{240, 230, 200}, Color{0, 0, 0});
}

void Stars(Canvas& c, int count, int maxY, std::uint32_t seed)
{
    Lcg random(seed);
    for (int i = 0; i < count; ++i) {
        const int x = random.Next(PanelWidth);
        const int y = random.Next(maxY);
        const auto alpha = static_cast<std::uint8_t>(120 + random.Next(136));
        if (random.Next(8) == 0) {
            c.Sparkle(x, y, 6, Color{230, 230, 255, alpha});
        } else {
            c.Rect(x, y, 2, 2, Color{230, 230, 255, alpha});
        }
    }
}

void PineTree(Canvas& c, double x, double groundY, double height, Color color)
{
    c.Rect(static_cast<int>(x) - 3, static_cast<int>(groundY - height * 0.2), 6, static_cast<int>(height * 0.2) + 4, color);
    c.Polygon({{x, groundY - height}, {x + height * 0.28, groundY - height * 0.15}, {x - height * 0.28, groundY - height * 0.15}},
              color);
}

// A young mage standing with feet at (x, groundY).
void Mage(Canvas& c, double x, double groundY, bool armsRaised)
{
    c.Polygon({{x, groundY - 130}, {x - 50, groundY}, {x + 50, groundY}}, RobeBlue);
    c.Rect(static_cast<int>(x) - 50, static_cast<int>(groundY) - 6, 100, 6, HatBlue);
    if (armsRaised) {
        c.Line({x - 10, groundY - 100}, {x - 55, groundY - 170}, 11, RobeBlue);
        c.Line({x + 10, groundY - 100}, {x + 55, groundY - 170}, 11, RobeBlue);
        c.Circle(x - 57, groundY - 174, 7, Skin);
        c.Circle(x + 57, groundY - 174, 7, Skin);
    } else {
        c.Line({x + 8, groundY - 95}, {x + 62, groundY - 115}, 11, RobeBlue);
        c.Circle(x + 64, groundY - 116, 7, Skin);
    }
    c.Circle(x, groundY - 145, 21, Skin);
    c.Rect(static_cast<int>(x) - 9, static_cast<int>(groundY) - 150, 5, 5, Night);
    c.Rect(static_cast<int>(x) + 5, static_cast<int>(groundY) - 150, 5, 5, Night);
    c.Ellipse(x, groundY - 160, 38, 8, HatBlue);
    c.Polygon({{x + 12, groundY - 235}, {x - 28, groundY - 160}, {x + 28, groundY - 160}}, HatBlue);
    c.Sparkle(x + 4, groundY - 190, 7, Color{255, 230, 120});
}

// A dog facing right (direction 1) or left (-1), feet at groundY.
void Dog(Canvas& c, double x, double groundY, int direction)
{
    const double f = direction;
    const Color fur{96, 64, 52};
    const Color dark{60, 36, 30};
    c.Line({x - 50 * f, groundY - 50}, {x - 80 * f, groundY - 82}, 8, fur);
    for (const double legX : {-40.0, -22.0, 22.0, 40.0}) {
        c.Rect(static_cast<int>(x + legX * f) - 5, static_cast<int>(groundY) - 38, 10, 38, legX * f < 0 ? dark : fur);
    }
    c.Ellipse(x, groundY - 48, 56, 24, fur);
    c.Circle(x + 55 * f, groundY - 74, 22, fur);
    c.Ellipse(x + 76 * f, groundY - 66, 17, 10, fur);
    c.Circle(x + 92 * f, groundY - 68, 4, Color{20, 10, 10});
    c.Polygon({{x + 42 * f, groundY - 88}, {x + 48 * f, groundY - 112}, {x + 60 * f, groundY - 92}}, dark);
    c.Circle(x + 62 * f, groundY - 80, 4, Color{255, 70, 40});
    c.Polygon({{x + 70 * f, groundY - 58}, {x + 88 * f, groundY - 58}, {x + 80 * f, groundY - 50}}, Color{240, 240, 230});
}

// A floating eye with bat wings.
void Eye(Canvas& c, double cx, double cy, double r)
{
    const Color wing{80, 50, 100};
    for (const double f : {-1.0, 1.0}) {
        c.Polygon({{cx + 0.6 * r * f, cy - 0.3 * r}, {cx + 2.2 * r * f, cy - 0.9 * r}, {cx + 1.9 * r * f, cy + 0.1 * r},
                   {cx + 1.5 * r * f, cy - 0.1 * r}, {cx + 1.2 * r * f, cy + 0.35 * r}, {cx + 0.6 * r * f, cy + 0.3 * r}},
                  wing);
    }
    c.Circle(cx, cy, r, Color{245, 240, 235});
    c.Ring(cx, cy, r - 3, r, Color{200, 90, 110});
    c.Circle(cx + 0.1 * r, cy, 0.55 * r, Color{200, 40, 60});
    c.Circle(cx + 0.15 * r, cy, 0.25 * r, Color{10, 0, 10});
    c.Circle(cx - 0.1 * r, cy - 0.22 * r, 0.12 * r, Color{255, 255, 255});
}

// A grinning skull with glowing sockets.
void Skull(Canvas& c, double cx, double cy, double r)
{
    const Color bone{230, 225, 210};
    const Color hollow{30, 10, 20};
    c.Circle(cx, cy, r, bone);
    c.RoundedRect(static_cast<int>(cx - 0.6 * r), static_cast<int>(cy + 0.45 * r), static_cast<int>(1.2 * r),
                  static_cast<int>(0.65 * r), static_cast<int>(0.15 * r), bone);
    for (const double f : {-1.0, 1.0}) {
        c.Circle(cx + 0.4 * r * f, cy + 0.05 * r, 0.27 * r, hollow);
        c.Circle(cx + 0.4 * r * f, cy + 0.05 * r, 0.09 * r, Color{255, 90, 40});
    }
    c.Polygon({{cx, cy + 0.3 * r}, {cx - 0.12 * r, cy + 0.52 * r}, {cx + 0.12 * r, cy + 0.52 * r}}, hollow);
    for (int i = -2; i <= 2; ++i) {
        c.Rect(static_cast<int>(cx + i * 0.22 * r) - 1, static_cast<int>(cy + 0.72 * r), 3, static_cast<int>(0.38 * r), hollow);
    }
}

void LightOrb(Canvas& c, double cx, double cy)
{
    c.Glow(cx, cy, 95, Color{255, 250, 200, 150});
    for (int i = 0; i < 8; ++i) {
        const double a = 45.0 * i + 22.5;
        c.Line({cx + 44 * ArtMath::CosDeg(a), cy + 44 * ArtMath::SinDeg(a)},
               {cx + 70 * ArtMath::CosDeg(a), cy + 70 * ArtMath::SinDeg(a)}, 6, Color{255, 245, 180});
    }
    c.Circle(cx, cy, 36, Color{255, 250, 215});
    c.Circle(cx, cy, 22, Color{255, 255, 255});
}

void FireOrb(Canvas& c, double cx, double cy)
{
    c.Glow(cx, cy, 95, Color{255, 120, 40, 150});
    c.Polygon({{cx + 6, cy - 62}, {cx + 38, cy - 5}, {cx + 30, cy + 30}, {cx, cy + 44}, {cx - 30, cy + 30}, {cx - 38, cy - 5},
               {cx - 18, cy - 22}, {cx - 12, cy - 40}},
              Color{255, 110, 30});
    c.Polygon({{cx + 2, cy - 30}, {cx + 20, cy + 6}, {cx + 14, cy + 28}, {cx, cy + 36}, {cx - 14, cy + 28}, {cx - 20, cy + 6}},
              Color{255, 210, 70});
}

void LightningOrb(Canvas& c, double cx, double cy)
{
    c.Glow(cx, cy, 95, Color{170, 170, 255, 150});
    c.Polygon({{cx + 14, cy - 64}, {cx - 28, cy + 6}, {cx - 4, cy + 6}, {cx - 18, cy + 64}, {cx + 30, cy - 12}, {cx + 6, cy - 12},
               {cx + 26, cy - 64}},
              Color{255, 240, 80});
}

void WaterOrb(Canvas& c, double cx, double cy)
{
    c.Glow(cx, cy, 95, Color{60, 140, 255, 150});
    c.Circle(cx, cy + 14, 32, Color{60, 140, 255});
    c.Polygon({{cx, cy - 56}, {cx - 29, cy + 6}, {cx + 29, cy + 6}}, Color{60, 140, 255});
    c.Ellipse(cx - 12, cy + 6, 6, 12, Color{190, 225, 255});
}

} // namespace

Canvas OpeningArt::Opening1()
{
    Canvas c(PanelWidth, PanelHeight);
    c.VerticalGradient(0, 0, PanelWidth, CaptionTop, Night, Color{44, 38, 86}, 16);
    Stars(c, 100, Drop + 300, 11);
    // The moon, with a halo and a few craters.
    c.Glow(700, Drop + 120, 130, Color{220, 220, 180, 110});
    c.Circle(700, Drop + 120, 62, MoonColor);
    c.Circle(680, Drop + 100, 12, Color{210, 206, 172});
    c.Circle(722, Drop + 138, 9, Color{210, 206, 172});
    c.Circle(712, Drop + 96, 6, Color{210, 206, 172});
    // Far ridge, then the two slopes of the hollow.
    c.Polygon(Lowered({{0, 300}, {140, 240}, {300, 290}, {460, 250}, {640, 300}, {800, 230}, {960, 280}, {960, 470},
                       {0, 470}}),
              Color{30, 30, 62});
    c.Polygon(Lowered({{0, 250}, {120, 282}, {260, 360}, {400, 410}, {560, 410}, {700, 352}, {840, 282}, {960, 240},
                       {960, 470}, {0, 470}}),
              Color{16, 18, 34});
    // The pool in the hollow's floor catches the moon.
    c.Ellipse(480, Drop + 428, 120, 16, Color{50, 60, 112});
    c.Ellipse(520, Drop + 428, 24, 5, MoonColor.WithAlpha(150));
    // Pines on both slopes, the outer ones inside the columns that stay in view.
    for (const auto& [x, y, h] : {std::array<double, 3>{110, 295, 90}, {180, 321, 110}, {240, 353, 70}, {760, 322, 100},
                                  {830, 295, 120}, {890, 272, 80}}) {
        PineTree(c, x, Drop + y, h, Color{8, 10, 20});
    }
    Caption(c, CaptionTop, CaptionTextTop, 488, "1/4 - A HOLLOW UNDER THE MOON");
    return c;
}

Canvas OpeningArt::Opening2()
{
    Canvas c(PanelWidth, PanelHeight);
    c.VerticalGradient(0, 0, PanelWidth, CaptionTop, Color{20, 14, 30}, Color{48, 30, 40}, 12);
    c.Rect(0, Drop + 390, PanelWidth, CaptionTop - Drop - 390, Color{32, 24, 30});
    // The forge: a glowing hexagon on a stone base.
    const double fx = 620, fy = Drop + 240;
    c.Glow(fx, fy, 260, Color{255, 150, 60, 140}, 10);
    c.Polygon({{fx - 110, Drop + 392}, {fx + 110, Drop + 392}, {fx + 80, Drop + 336}, {fx - 80, Drop + 336}},
              Color{74, 62, 62});
    c.Rect(static_cast<int>(fx) - 20, static_cast<int>(fy) + 90, 40, 14, Color{74, 62, 62});
    c.Hexagon(fx, fy, 104, Color{120, 60, 30});
    c.Hexagon(fx, fy, 94, Color{255, 170, 60});
    c.Hexagon(fx, fy, 66, Color{255, 215, 120});
    c.Hexagon(fx, fy, 36, Color{255, 250, 225});
    Lcg random(23);
    for (int i = 0; i < 24; ++i) {
        const double x = fx - 200 + random.Next(400);
        const double y = fy - 170 + random.Next(300);
        c.Sparkle(x, y, 3 + random.Next(6), Color{255, 200, 90, static_cast<std::uint8_t>(140 + random.Next(116))});
    }
    // The young mage, lit from the right, reaching toward it.
    Mage(c, 280, Drop + 392, false);
    c.Glow(280, Drop + 300, 120, Color{255, 150, 60, 40}, 4);
    c.TextCentered(240, Drop + 90, "!", 8, Color{255, 230, 120});
    Caption(c, CaptionTop, CaptionTextTop, 460, "2/4 - A MAGE FINDS THE HEX FORGE");
    return c;
}

Canvas OpeningArt::Opening3()
{
    Canvas c(PanelWidth, PanelHeight);
    c.VerticalGradient(0, 0, PanelWidth, CaptionTop, Color{46, 10, 22}, Color{14, 4, 14}, 12);
    c.Rect(0, Drop + 404, PanelWidth, CaptionTop - Drop - 404, Color{26, 10, 24});
    // A rift in the hollow, and what comes out of it.
    c.Glow(480, Drop + 280, 230, Color{150, 50, 190, 150}, 10);
    c.Ellipse(480, Drop + 280, 150, 105, Color{90, 30, 120});
    c.Ellipse(480, Drop + 280, 128, 86, Color{18, 0, 26});
    Skull(c, 480, Drop + 262, 46);
    Skull(c, 170, Drop + 300, 34);
    Skull(c, 810, Drop + 290, 30);
    Eye(c, 300, Drop + 130, 34);
    Eye(c, 660, Drop + 110, 40);
    Eye(c, 830, Drop + 170, 24);
    Dog(c, 230, Drop + 440, 1);
    Dog(c, 730, Drop + 444, -1);
    Caption(c, CaptionTop, CaptionTextTop, 480, "3/4 - DOGS, EYES AND SKULLS RISE");
    return c;
}

Canvas OpeningArt::Opening4()
{
    Canvas c(PanelWidth, LastHeight);
    c.VerticalGradient(0, 0, PanelWidth, LastCaptionTop, Color{10, 12, 40}, Color{30, 20, 62}, 12);
    const double mx = 480, ground = 446;
    c.Rect(0, static_cast<int>(ground) - 2, PanelWidth, LastCaptionTop - static_cast<int>(ground) + 2, Color{20, 18, 40});
    // The mage raises the four spells, each linked to the hands by a beam.
    struct Spell {
        double x, y;
        Color color;
        void (*draw)(Canvas&, double, double);
        std::string_view name;
        int labelBelow;
    };
    const Spell spells[] = {
        {225, 300, Color{255, 250, 200, 90}, LightOrb, "LIGHT", 82},
        {365, 178, Color{255, 120, 40, 90}, FireOrb, "FIRE", 70},
        {595, 178, Color{255, 240, 80, 90}, LightningOrb, "LIGHTNING", 70},
        {735, 300, Color{60, 140, 255, 90}, WaterOrb, "WATER", 82},
    };
    for (const Spell& spell : spells) {
        const double hand = spell.x < mx ? mx - 57 : mx + 57;
        c.Line({hand, ground - 174}, {spell.x, spell.y}, 4, spell.color);
    }
    for (const Spell& spell : spells) {
        spell.draw(c, spell.x, spell.y);
        c.TextShadowed(static_cast<int>(spell.x), static_cast<int>(spell.y) + spell.labelBelow, spell.name, 3, Color{240, 235, 220},
                       Color{0, 0, 0});
    }
    Mage(c, mx, ground, true);
    Caption(c, LastCaptionTop, LastCaptionTop + 14, 480, "4/4 - THE FOUR SPELLS RISE");
    // The game draws this panel with a negative y scale, so store it upside down.
    c.FlipVertical();
    return c;
}
