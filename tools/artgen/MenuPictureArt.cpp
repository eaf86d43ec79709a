/*
 * Paints the full-view menu pictures, each on its own 1080 x 720 canvas returned to the caller.
 * The text pages start from FramedPage and let the row returned by Title decide where their
 * content begins, while the two landscapes are built from sky to hills to figures, each layer
 * hiding part of the one behind. Buttons are not painted here: the coordinates only leave room for
 * them, so moving a button means checking its picture too.
 */
#include "MenuPictureArt.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>

#include "BitmapFont.h"
#include "MenuKit.h"
#include "PaintOps.h"

using namespace MenuKit;

namespace {

constexpr int Width = 1080;
constexpr int Height = 720;

// An opaque framed page: the panel frame over a dark ground, so the round
// corners show the ground instead of holes.
Canvas FramedPage()
{
    Canvas c(Width, Height, Night);
    PanelFrame(c);
    return c;
}

void Shadowed(Canvas& c, int cx, int y, std::string_view text, int scale, Color color)
{
    c.TextShadowed(cx, y, text, scale, color, Ink);
}

// A hexagon badge with a crescent moon: the team's mark.
void Emblem(Canvas& c, double cx, double cy, double r)
{
    c.Hexagon(cx, cy, r + 6, Ink);
    c.Hexagon(cx, cy, r + 2, Gold);
    c.Hexagon(cx, cy, r - 4, Color{36, 28, 64});
    c.Circle(cx - r * 0.1, cy, r * 0.5, Color{236, 232, 200});
    // The crescent is what this second disc leaves of the first, a sliver at the left and bottom.
    // Its colour has to match the hexagon's face, or the cut shows as a disc of its own.
    c.Circle(cx + r * 0.12, cy - r * 0.1, r * 0.44, Color{36, 28, 64});
    c.Sparkle(cx + r * 0.45, cy + r * 0.3, r * 0.18, Cream);
}

struct Line {
    std::string_view text;
    int scale;
    Color color;
    // Empty rows below the text, before the next line or the team's name.
    int gapAfter;
};

// A credits page: a title, lines centred below it, then the team's name,
// and the page number between the two buttons at the bottom.
Canvas CreditsPage(std::string_view title, std::initializer_list<Line> lines, int page)
{
    Canvas c = FramedPage();
    // The lines flow down from the title, each moving y by its own text height plus its gap, while
    // the page number stays at row 640. A longer list therefore has to be checked against that
    // row.
    int y = Title(c, 60, title, 8) + 40;
    for (const Line& line : lines) {
        Shadowed(c, Width / 2, y, line.text, line.scale, line.color);
        y += BitmapFont::GlyphHeight * line.scale + line.gapAfter;
    }
    Shadowed(c, Width / 2, y + 20, "THE HEXFORGE TEAM", 6, Gold);
    // The total is written out here, so it must change together with the number of credits pages.
    const std::string number = std::to_string(page) + "/4";
    c.TextCentered(Width / 2, 640, number, 4, Lavender);
    return c;
}

} // namespace

Canvas MenuPictureArt::MenuBackground()
{
    Canvas c(Width, Height);
    // The sky stops at row 560. The first ridge dips no lower than row 470 and is filled to the
    // bottom, so no bare strip is left under the horizon.
    NightSky(c, 560, 11);
    Moon(c, 850, 250, 70);
    Hills(c, {470, 440, 420, 450, 430, 470}, Color{34, 30, 66});
    Hills(c, {560, 520, 540, 500, 470, 520, 560}, Color{22, 20, 44});
    c.Ellipse(760, 620, 180, 26, Color{50, 80, 150});
    c.Rect(690, 612, 60, 3, Color{170, 210, 250});
    c.Rect(780, 626, 90, 3, Color{170, 210, 250});
    // The first entry fixes the element type as a tuple of doubles, which the bare braces after it
    // are converted to.
    for (const auto& [x, ground, height] : {std::tuple{420.0, 560.0, 150.0}, {470.0, 550.0, 110.0}, {1000.0, 520.0, 170.0},
                                            {1050.0, 530.0, 120.0}, {940.0, 540.0, 90.0}}) {
        Pine(c, x, ground, height, Color{14, 14, 30});
    }
    // A little mage on the hill, looking at the moon.
    c.Polygon({{640, 430}, {618, 494}, {662, 494}}, Color{60, 80, 170});
    // The head covers the robe's tip and the hat then covers the head above row 420, so these
    // three shapes must keep their order.
    c.Circle(640, 424, 11, Color{240, 200, 160});
    c.Polygon({{646, 380}, {624, 420}, {658, 420}}, Color{46, 56, 140});
    c.Sparkle(643, 398, 5, Color{255, 230, 120});

    // The hanging banner the buttons stand on.
    c.Rect(30, 190, 264, 530, Ink);
    c.VerticalGradient(36, 190, 252, 530, Color{52, 30, 70}, Color{26, 16, 40}, 8);
    c.RectOutline(44, 190, 236, 530, 3, Gold.WithAlpha(170));
    // The rod comes last, over rows 180 to 193, to hide the top edges of the cloth and its
    // outline, which start at row 190.
    c.Rect(20, 180, 284, 14, Gold);
    c.Rect(20, 180, 284, 4, Cream.WithAlpha(120));

    Shadowed(c, Width / 2, 44, "DUSKMERE HOLLOW", 10, Gold);
    c.TextCentered(Width / 2 + 130, 140, "A TALE OF SPELLS AND MOONLIGHT", 3, Lavender);
    return c;
}

Canvas MenuPictureArt::HelpScreen()
{
    // The back and practice buttons stand at rows 616 to 684.
    Canvas c = FramedPage();
    const int top = Title(c, 50, "HOW TO PLAY", 8);
    ControlsLayout layout;
    layout.left = 190;
    layout.top = top + 30;
    // A step of 96 with keys of 64 leaves 32 rows between keys for the spell names. The space bar
    // is 4 x 64 + 3 x 10 = 286 wide and ends at column 476, clear of the descriptions at 190 + 330
    // = 520.
    layout.rowStep = 96;
    layout.capSize = 64;
    layout.capScale = 5;
    layout.textLeft = 330;
    layout.textScale = 5;
    layout.spellNames = true;
    ControlsList(c, layout);
    // These two notes have fixed rows and do not follow the list, so a larger rowStep or title may
    // push the keys into them.
    c.TextCentered(Width / 2, 536, "IN THE RANGE: 1 SUMMONS AN EYE, 2 A DOG, 9 RESETS", 3, Lavender);
    c.TextCentered(Width / 2, 566, "THE MOUSE CLICKS THE BUTTONS", 3, Lavender);
    return c;
}

Canvas MenuPictureArt::GameOver()
{
    // The back button stands at columns 728 to 952, rows 606 to 674.
    Canvas c(Width, Height);
    c.VerticalGradient(0, 0, Width, 560, Color{14, 6, 20}, Color{70, 20, 36}, 10);
    Moon(c, 300, 470, 90);
    // Drawn after the moon to make it look half set: the disc spans rows 380 to 560, and at its
    // centre column, 300, this ridge starts near row 476.
    Hills(c, {500, 470, 520, 480, 500}, Color{30, 14, 28});
    Hills(c, {590, 560, 575, 550, 580}, Color{18, 8, 18});
    for (const auto& [x, ground, height] : {std::tuple{90.0, 590.0, 160.0}, {160.0, 580.0, 110.0}, {980.0, 570.0, 180.0}}) {
        Pine(c, x, ground, height, Color{10, 4, 12});
    }
    // The fallen mage's hat on a mound, the staff beside it.
    c.Ellipse(560, 588, 120, 30, Color{40, 20, 34});
    // The staff's foot lies within the mound, and the circle drawn next caps its upper end.
    c.Line({640, 600}, {600, 470}, 6, Color{90, 62, 40});
    c.Circle(600, 466, 9, Color{150, 120, 200});
    // The brim spans columns 484 to 596, wider than the cone's base of 500 to 580, and shares the
    // cone's colour so both read as one hat.
    c.Ellipse(540, 566, 56, 12, Color{46, 56, 140});
    c.Polygon({{530, 476}, {500, 566}, {580, 566}}, Color{46, 56, 140});
    c.Sparkle(540, 520, 8, Color{200, 170, 90});

    Shadowed(c, Width / 2, 90, "GAME OVER", 14, Color{230, 80, 90});
    c.TextShadowed(Width / 2, 230, "REST NOW, YOUNG MAGE", 4, Cream, Ink);
    return c;
}

Canvas MenuPictureArt::Credits1()
{
    // The emblem is placed by fixed coordinates, not by the text flow, so extra lines on this page
    // could run into it.
    Canvas c = CreditsPage("CREDITS", {{"DUSKMERE HOLLOW", 6, Cream, 40}, {"A GAME MADE BY", 4, Lavender, 0}}, 1);
    Emblem(c, Width / 2, 470, 60);
    return c;
}

// The last line leads into the team's name that CreditsPage adds, so it has no gap of its own and
// should stay last.
Canvas MenuPictureArt::Credits2()
{
    return CreditsPage("PROGRAMMING",
                       {{"ENGINE AND RENDERING", 4, Cream, 26},
                        {"PLAYER, SPELLS AND ENEMIES", 4, Cream, 26},
                        {"LEVELS, MENUS AND TOOLS", 4, Cream, 26},
                        {"SOUND SYSTEM", 4, Cream, 40},
                        {"WRITTEN BY", 4, Lavender, 0}},
                       2);
}

Canvas MenuPictureArt::Credits3()
{
    return CreditsPage("ART AND SOUND",
                       {{"EVERY PICTURE DRAWN IN CODE", 4, Cream, 26},
                        {"MUSIC AND SOUND CUES", 4, Cream, 26},
                        {"SOUND BY TIDEBELL AUDIO ENGINE", 4, Cream, 40},
                        {"MADE BY", 4, Lavender, 0}},
                       3);
}

Canvas MenuPictureArt::Credits4()
{
    // The library list is split over two lines at scale 3, held together by a gap of 18 and set
    // off from the thanks by one of 50.
    return CreditsPage("THANK YOU",
                       {{"BUILT WITH GLFW, OPENGL, RAPIDJSON,", 3, Lavender, 18},
                        {"STB, OPENAL SOFT AND GOOGLETEST", 3, Lavender, 50},
                        {"THANK YOU FOR PLAYING!", 5, Cream, 40},
                        {"WITH LOVE FROM", 4, Lavender, 0}},
                       4);
}
