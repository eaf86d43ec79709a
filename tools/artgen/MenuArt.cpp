#include "MenuArt.h"

#include <string_view>

#include "BitmapFont.h"
#include "ButtonArt.h"
#include "MenuKit.h"
#include "PaintOps.h"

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

// A swallow-tailed ribbon across the canvas with a big word and a line under it.
Canvas EndBanner(std::string_view word, std::string_view line, Color cloth, Color trim)
{
    Canvas c(720, 240);
    const Color dark = PaintOps::Mix(cloth, Ink, 0.4);
    const Color fold = PaintOps::Mix(cloth, Ink, 0.65);
    for (const int side : {-1, 1}) {
        const auto X = [side](double x) { return side < 0 ? x : 720.0 - x; };
        c.Polygon({{X(10), 78}, {X(120), 78}, {X(120), 190}, {X(10), 190}, {X(48), 134}}, Ink);
        c.Polygon({{X(16), 84}, {X(120), 84}, {X(120), 184}, {X(16), 184}, {X(54), 134}}, dark);
        c.Polygon({{X(94), 184}, {X(120), 184}, {X(120), 206}}, fold);
    }
    c.RoundedRect(80, 28, 560, 176, 22, Ink);
    c.RoundedRect(84, 32, 552, 168, 19, cloth);
    c.Rect(96, 34, 528, 18, Color{255, 255, 255, 36});
    c.Rect(96, 176, 528, 20, Color{0, 0, 0, 50});
    c.RectOutline(98, 44, 524, 144, 3, trim);
    c.TextShadowed(360, 60, word, 10, Cream, Ink);
    c.TextShadowed(360, 146, line, 3, trim, Ink);
    for (const Point p : {Point{114, 60}, Point{606, 60}, Point{114, 172}, Point{606, 172}}) {
        c.Sparkle(p.x, p.y, 8, trim);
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
    // The buttons cover rows 136 to 610; the title sits above them.
    Canvas c = Panel(480, 680);
    Title(c, 44, "PAUSED", 7);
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
    Canvas c = Panel(680, 360);
    const int below = Title(c, 40, "QUIT THE GAME?", 5);
    c.TextCentered(340, below + 30, "THE HOLLOW WILL WAIT FOR YOU", 3, Lavender);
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
    return EndBanner("VICTORY", "THE HOLLOW IS SAFE", Color{40, 104, 96}, Gold);
}

Canvas MenuArt::LoseScreen()
{
    return EndBanner("DEFEAT", "THE NIGHT HAS WON", Color{120, 28, 44}, Color{220, 150, 120});
}

Canvas MenuArt::BlackFade()
{
    // Translucent even at full opacity: a sub-menu opened on the end screen
    // draws beneath the overlay and must stay readable.
    return Canvas(48, 32, Color{0, 0, 0, 150});
}
