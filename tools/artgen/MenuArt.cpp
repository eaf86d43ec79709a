#include "MenuArt.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "BitmapFont.h"
#include "ButtonArt.h"
#include "Lcg.h"
#include "MenuKit.h"
#include "PaintOps.h"
#include "ScaledPen.h"

using namespace MenuKit;

namespace {

Canvas Button(std::string_view label)
{
    return ButtonArt::Sheet(label, MenuArt::ButtonCellWidth, MenuArt::ButtonCellHeight);
}

Canvas Panel(int w, int h)
{
    Canvas c(w, h);
    PanelFrame(c);
    return c;
}

// The end banner's picture window, left of the words: the game's ending in
// one small scene, so a win and a loss tell apart before a word is read.
constexpr int WindowX = 96;
constexpr int WindowY = 42;
constexpr int WindowW = 100;
constexpr int WindowH = 110;
constexpr int WindowFrame = 3;
// The scenes are drawn at four times their size and shrunk, for smooth edges.
constexpr int SceneScale = 4;
constexpr double SceneW = WindowW - 2 * WindowFrame;
constexpr double SceneH = WindowH - 2 * WindowFrame;
// The moon stands at the same place in both pictures, bright or dark.
constexpr double MoonX = 58.0;
constexpr double MoonY = 32.0;
constexpr double MoonR = 19.0;

// The mage's own colours (MageArt), dimmed where the night takes them.
constexpr Color HatBlue{46, 56, 140};
constexpr Color HatGold{232, 192, 84};
constexpr Color Wood{128, 86, 46};

void Stars(const ScaledPen& pen, std::uint32_t seed, int count, std::uint8_t alpha)
{
    Lcg random(seed);
    for (int i = 0; i < count; ++i) {
        const double x = 3 + random.Next(static_cast<int>(SceneW) - 6);
        const double y = 3 + random.Next(60);
        if (std::hypot(x - MoonX, y - MoonY) < MoonR + 6) continue;
        pen.Circle(x, y, 0.8, Color{230, 230, 255, alpha});
    }
}

// A quiet night over the hollow: a full moon, the hills, the staff planted
// upright with its gem alight.
Canvas WonScene()
{
    Canvas c(static_cast<int>(SceneW) * SceneScale, static_cast<int>(SceneH) * SceneScale);
    const ScaledPen pen{c, SceneScale};
    c.VerticalGradient(0, 0, c.Width(), c.Height(), Color{22, 34, 78}, Color{70, 104, 140}, 8);
    Stars(pen, 71, 16, 220);
    pen.Glow(MoonX, MoonY, MoonR + 14, Color{255, 248, 210, 60});
    pen.Circle(MoonX, MoonY, MoonR, Color{250, 246, 214});
    pen.Circle(MoonX - 6, MoonY - 4, 3.5, Color{224, 220, 186});
    pen.Circle(MoonX + 5, MoonY + 6, 2.8, Color{224, 220, 186});
    pen.Circle(MoonX + 3, MoonY - 9, 1.6, Color{224, 220, 186});
    pen.Polygon({{0, 84}, {20, 76}, {44, 80}, {70, 72}, {SceneW, 78}, {SceneW, SceneH}, {0, SceneH}}, Color{34, 86, 74});
    pen.Polygon({{0, 94}, {30, 88}, {60, 92}, {SceneW, 86}, {SceneW, SceneH}, {0, SceneH}}, Color{24, 64, 56});
    for (const double x : {70.0, 80.0}) {
        const double h = x < 75 ? 26.0 : 20.0;
        pen.Polygon({{x, 88 - h}, {x + h * 0.3, 90}, {x - h * 0.3, 90}}, Color{16, 48, 42});
    }
    // The staff, planted where the mage stood.
    pen.Line(24, 96, 28, 50, 5.0, MenuKit::Ink);
    pen.Line(24, 96, 28, 50, 3.0, Wood);
    pen.Glow(28, 48, 12, Color{150, 230, 255, 90});
    pen.Circle(28, 48, 4.5, MenuKit::Ink);
    pen.Circle(28, 48, 3.2, Color{140, 232, 255});
    pen.Circle(27, 47, 1.2, Color{240, 255, 255});
    return c.Downsampled(SceneScale);
}

// The night has won: a dark moon with a dull red rim over bare ground, the
// mage's hat and his broken staff fallen in the dust, the gem gone grey.
Canvas LostScene()
{
    Canvas c(static_cast<int>(SceneW) * SceneScale, static_cast<int>(SceneH) * SceneScale);
    const ScaledPen pen{c, SceneScale};
    c.VerticalGradient(0, 0, c.Width(), c.Height(), Color{8, 4, 14}, Color{58, 18, 32}, 8);
    Stars(pen, 43, 8, 110);
    pen.Glow(MoonX, MoonY, MoonR + 12, Color{170, 40, 44, 50});
    pen.Circle(MoonX, MoonY, MoonR + 1.5, Color{150, 44, 44});
    pen.Circle(MoonX, MoonY, MoonR, Color{14, 8, 18});
    // A last thin sliver of light on its lower edge.
    c.Ring(MoonX * SceneScale, MoonY * SceneScale, (MoonR - 2.5) * SceneScale, MoonR * SceneScale,
           Color{196, 84, 70}, 40, 140);
    pen.Polygon({{0, 82}, {26, 86}, {52, 80}, {76, 84}, {SceneW, 80}, {SceneW, SceneH}, {0, SceneH}}, Color{62, 30, 40});
    pen.Polygon({{0, 98}, {40, 94}, {SceneW, 96}, {SceneW, SceneH}, {0, SceneH}}, Color{44, 22, 32});

    // The fallen things, outlined in ink so they read at a glance.
    Canvas fallen(c.Width(), c.Height());
    const ScaledPen put{fallen, SceneScale};
    // The hat left in the dust, its tip slumped over to the ground.
    put.Ellipse(30, 90, 21.0, 4.5, HatBlue);
    put.Polygon({{18, 89}, {27, 70}, {32, 63}, {44, 69}, {59, 89}, {50, 80}, {39, 74}, {42, 89}}, HatBlue);
    put.Line(20, 85, 41, 85, 3.2, HatGold);
    put.Sparkle(31, 76, 3.2, HatGold);
    // The staff broken in two across the front, the head end with its dead gem.
    put.Line(4, 100, 40, 96, 3.6, Wood);
    put.Line(46, 97, 76, 100, 3.6, Wood);
    put.Circle(80, 100, 4.6, Wood);
    put.Circle(80, 100, 3.2, Color{88, 104, 112});
    fallen.Outline(SceneScale + SceneScale / 2, MenuKit::Ink);
    return PaintOps::Over(fallen, c).Downsampled(SceneScale);
}

// A swallow-tailed ribbon across the canvas with the ending's picture at
// its left, a big word and a line under it.
Canvas EndBanner(std::string_view word, std::string_view line, Color cloth, Color trim, const Canvas& scene)
{
    Canvas c(640, 200);
    const Color dark = PaintOps::Mix(cloth, Ink, 0.4);
    const Color fold = PaintOps::Mix(cloth, Ink, 0.65);
    for (const int side : {-1, 1}) {
        const auto X = [side](double x) { return side < 0 ? x : 640.0 - x; };
        c.Polygon({{X(8), 60}, {X(104), 60}, {X(104), 160}, {X(8), 160}, {X(42), 110}}, Ink);
        c.Polygon({{X(14), 66}, {X(104), 66}, {X(104), 154}, {X(14), 154}, {X(48), 110}}, dark);
        c.Polygon({{X(80), 154}, {X(104), 154}, {X(104), 176}}, fold);
    }
    c.RoundedRect(70, 18, 500, 158, 20, Ink);
    c.RoundedRect(74, 22, 492, 150, 17, cloth);
    c.Rect(86, 24, 468, 16, Color{255, 255, 255, 36});
    c.Rect(86, 150, 468, 18, Color{0, 0, 0, 50});
    c.RectOutline(86, 32, 468, 130, 3, trim);

    c.RoundedRect(WindowX - 2, WindowY - 2, WindowW + 4, WindowH + 4, 6, Ink);
    c.RoundedRect(WindowX, WindowY, WindowW, WindowH, 4, trim);
    c.Paste(scene, WindowX + WindowFrame, WindowY + WindowFrame);

    const int textCentre = (WindowX + WindowW + 551) / 2;
    c.TextShadowed(textCentre, 44, word, 8, Cream, Ink);
    c.TextShadowed(textCentre, 118, line, 3, trim, Ink);
    for (const Point p : {Point{88, 34}, Point{552, 34}, Point{88, 160}, Point{552, 160}}) {
        c.Sparkle(p.x, p.y, 6, trim);
        c.Circle(p.x, p.y, 2, Cream);
    }
    return c;
}

} // namespace

Canvas MenuArt::PlayButton() { return Button("PLAY"); }
Canvas MenuArt::ResumeButton() { return Button("RESUME"); }
Canvas MenuArt::SettingsButton() { return Button("SETTINGS"); }
Canvas MenuArt::ControlsButton() { return Button("CONTROLS"); }
Canvas MenuArt::QuitButton() { return Button("QUIT"); }
Canvas MenuArt::BackButton() { return Button("BACK"); }
Canvas MenuArt::MuteButton() { return Button("MUTE SOUND"); }
Canvas MenuArt::FullscreenButton() { return Button("FULLSCREEN"); }
Canvas MenuArt::MainMenuButton() { return Button("MAIN MENU"); }
Canvas MenuArt::CreditsButton() { return Button("CREDITS"); }
Canvas MenuArt::PracticeButton() { return Button("PRACTICE"); }
Canvas MenuArt::NextButton() { return Button("NEXT"); }

Canvas MenuArt::PauseScreen()
{
    // The buttons cover rows 92 to 511; the title sits above them.
    Canvas c = Panel(480, 600);
    Title(c, 26, "PAUSED", 6);
    return c;
}

Canvas MenuArt::ControlsScreen()
{
    // The back button covers rows 421 to 511.
    Canvas c = Panel(700, 520);
    const int top = Title(c, 30, "CONTROLS", 6);
    ControlsLayout layout;
    layout.left = 70;
    layout.top = top + 16;
    layout.rowStep = 74;
    layout.capSize = 54;
    layout.textLeft = 300;
    ControlsList(c, layout);
    return c;
}

Canvas MenuArt::ExitScreen()
{
    // The two buttons cover rows 231 to 321.
    Canvas c = Panel(704, 360);
    const int below = Title(c, 40, "QUIT THE GAME?", 5);
    c.TextCentered(352, below + 30, "THE HOLLOW WILL WAIT FOR YOU", 3, Lavender);
    return c;
}

Canvas MenuArt::SettingScreen()
{
    // The three buttons cover rows 95 to 490.
    Canvas c = Panel(600, 520);
    Title(c, 24, "SETTINGS", 6);
    return c;
}

Canvas MenuArt::WinScreen()
{
    return EndBanner("VICTORY", "THE HOLLOW IS SAFE", Color{40, 104, 96}, Gold, WonScene());
}

Canvas MenuArt::LoseScreen()
{
    return EndBanner("DEFEAT", "THE NIGHT HAS WON", Color{120, 28, 44}, Color{220, 150, 120}, LostScene());
}

Canvas MenuArt::BlackFade()
{
    // Translucent even at full opacity: a sub-menu opened on the end screen
    // draws beneath the overlay and must stay readable.
    return Canvas(48, 32, Color{0, 0, 0, 150});
}
