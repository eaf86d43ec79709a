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
    c.TextShadowed(320, 46, word, 9, Cream, Ink);
    c.TextShadowed(320, 122, line, 3, trim, Ink);
    for (const Point p : {Point{100, 46}, Point{540, 46}, Point{100, 148}, Point{540, 148}}) {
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
