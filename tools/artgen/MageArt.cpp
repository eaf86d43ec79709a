#include "MageArt.h"

#include <algorithm>

#include "ArtMath.h"
#include "Lcg.h"
#include "ScaledPen.h"

namespace {

// Each cell is drawn at twice its size and shrunk, for smooth edges.
constexpr int Scale = 2;
constexpr double FeetX = 46.0;  // the body stands left of centre, leaving room for the staff in front
constexpr double Ground = 121.0;
// Cells keep this many clear pixels along each edge, so the nearest-texel
// sampling at a quad's edge never picks up the neighbouring cell.
constexpr int Margin = 2;

constexpr Color Ink{26, 16, 36};
constexpr Color Robe{60, 80, 170};
constexpr Color RobeShade{40, 52, 122};
constexpr Color Sleeve{78, 100, 194};
constexpr Color Hat{46, 56, 140};
constexpr Color Gold{232, 192, 84};
constexpr Color Skin{240, 200, 160};
constexpr Color SkinShade{214, 168, 128};
constexpr Color Beard{232, 232, 242};
constexpr Color Trousers{52, 40, 72};
constexpr Color Boot{76, 48, 32};
constexpr Color Wood{128, 86, 46};
constexpr Color Gem{140, 232, 255};
constexpr Color GemGlow{150, 230, 255, 170};

// One drawing of the mage, in cell pixels of the upright, right-facing figure
// (y down, feet on Ground).
struct Pose {
    double bob = 0.0;  // body raised by this many pixels
    double frontStep = 0.0, backStep = 0.0;  // feet moved along x
    double frontLift = 0.0, backLift = 0.0;
    double hemSwing = 0.0;
    double handX = 24.0, handY = -52.0;  // front hand from the feet
    double staffTilt = 4.0;              // degrees forward of upright
    double staffAbove = 44.0, staffBelow = 50.0;
    double hatSway = 0.0;
    bool eyesShut = false;
    bool staffDropped = false;
    // The whole figure turned (negative leans back) and squashed toward its
    // middle, which moves to `centre` (default: where it stands).
    double lean = 0.0;
    double squash = 1.0;
    double fall = 0.0;  // 0 standing .. 1 lying, moves the middle toward the cell's floor
    int glow = 0;       // staff orb light, 0 .. 3
    bool flash = false; // the moment the spell leaves the staff
    int redFlash = 0;   // alpha of the hurt tint
    int stars = 0;      // little stars around the head after a hit
    int soul = 0;       // rising motes after the collapse
    int fade = 100;     // percent opacity of the whole cell
};

using Pen = ScaledPen;

// The lowest row of the doubled canvas holding a solid pixel, -1 for none.
int LowestSolidRow(const Canvas& c)
{
    for (int y = c.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < c.Width(); ++x) {
            if (c.At(x, y).a >= 128) return y;
        }
    }
    return -1;
}

struct StaffEnds {
    Point top, bottom;
};

StaffEnds Staff(const Pose& pose)
{
    const double hx = FeetX + pose.handX, hy = Ground + pose.handY - pose.bob;
    const double dx = ArtMath::SinDeg(pose.staffTilt), dy = -ArtMath::CosDeg(pose.staffTilt);
    return {{hx + dx * pose.staffAbove, hy + dy * pose.staffAbove}, {hx - dx * pose.staffBelow, hy - dy * pose.staffBelow}};
}

// The solid body, staff included unless dropped; no outline or light yet.
void DrawBody(const Pen& pen, const Pose& pose)
{
    const double x = FeetX, g = Ground, b = pose.bob;
    // Legs and boots, the back one first; the boots point forward.
    const double backFootX = x - 8 + pose.backStep, backFootY = g - 3 - pose.backLift;
    const double frontFootX = x + 8 + pose.frontStep, frontFootY = g - 3 - pose.frontLift;
    pen.Line(x - 5, g - 32 - b, backFootX, backFootY, 7, Trousers);
    pen.Ellipse(backFootX + 3, backFootY, 7, 4, Boot);
    pen.Line(x + 5, g - 32 - b, frontFootX, frontFootY, 7, Trousers);
    pen.Ellipse(frontFootX + 3, frontFootY, 7, 4, Boot);

    // Robe, flaring wider behind than in front, with a shaded back and a
    // gold hem.
    const double hs = pose.hemSwing;
    pen.Polygon({{x - 11, g - 72 - b}, {x + 11, g - 72 - b}, {x + 20 + hs, g - 13 - b * 0.5}, {x + 4 + hs, g - 10},
                 {x - 12 + hs, g - 11}, {x - 25 + hs, g - 15 - b * 0.5}},
                Robe);
    pen.Polygon({{x - 11, g - 72 - b}, {x - 4, g - 72 - b}, {x - 13 + hs, g - 12}, {x - 25 + hs, g - 15 - b * 0.5}}, RobeShade);
    pen.Line(x - 24 + hs, g - 15 - b * 0.5, x - 12 + hs, g - 12, 3, Gold);
    pen.Line(x - 12 + hs, g - 12, x + 4 + hs, g - 11, 3, Gold);
    pen.Line(x + 4 + hs, g - 11, x + 19 + hs, g - 14 - b * 0.5, 3, Gold);
    pen.Line(x - 15, g - 46 - b, x + 15, g - 46 - b, 4, Gold);

    // Head with the beard and nose toward the front.
    const double hy = g - 82 - b;
    pen.Circle(x + 3, hy, 11, Skin);
    pen.Polygon({{x - 3, hy + 2}, {x + 14, hy + 2}, {x + 11, hy + 14}, {x + 3, hy + 24}, {x - 1, hy + 14}}, Beard);
    pen.Circle(x + 14, hy + 1, 2.6, SkinShade);
    if (pose.eyesShut) {
        pen.Line(x + 7.5, hy - 2.5, x + 11, hy - 2.5, 1.3, Ink);
    } else {
        pen.Ellipse(x + 9, hy - 3, 1.4, 2.0, Ink);
    }

    // Pointed hat whose tip bends back.
    const double hb = g - 93 - b;
    pen.Ellipse(x + 2, hb + 1, 23, 4.5, Hat);
    pen.Polygon({{x - 13, hb}, {x + 15, hb}, {x + 8, hb - 11}, {x + 1, hb - 19}, {x - 20 + pose.hatSway, hb - 23},
                 {x - 8, hb - 13}, {x - 12, hb - 6}},
                Hat);
    pen.Line(x - 12, hb - 3, x + 14, hb - 3, 3.5, Gold);
    pen.Sparkle(x + 2, hb - 11, 4, Gold);

    // Front arm holding the staff, which the hand grips over.
    const double handX = x + pose.handX, handY = g + pose.handY - b;
    pen.Line(x + 4, g - 67 - b, handX, handY, 8, Sleeve);
    if (!pose.staffDropped) {
        const StaffEnds staff = Staff(pose);
        pen.Line(staff.top.x, staff.top.y, staff.bottom.x, staff.bottom.y, 4.5, Wood);
        pen.Circle(staff.top.x, staff.top.y, 5.5, Wood);
        pen.Circle(staff.top.x, staff.top.y, 4.0, Gem);
        pen.Circle(staff.top.x - 1.2, staff.top.y - 1.2, 1.4, Color{240, 255, 255});
    }
    pen.Circle(handX, handY, 4, Skin);
}

// The row of the doubled canvas the boots stand on in the plain pose.
int FloorRow()
{
    static const int row = [] {
        Canvas c(MageArt::Cell * Scale, MageArt::Cell * Scale);
        DrawBody(Pen{c, Scale}, Pose{});
        return LowestSolidRow(c);
    }();
    return row;
}

Canvas DrawCell(const Pose& pose)
{
    const int size = MageArt::Cell * Scale;
    Canvas body(size, size);
    DrawBody(Pen{body, Scale}, pose);

    // Turn and squash the figure about its middle; falling moves the middle
    // down and toward the cell's centre so the lying figure stays inside.
    const Point middle{FeetX * Scale, (Ground - 60) * Scale};
    const Point standing{FeetX * Scale, (Ground - 60 * pose.squash) * Scale};
    const Point lying{60.0 * Scale, (Ground - 22) * Scale};
    const bool moved = pose.lean != 0.0 || pose.squash != 1.0 || pose.fall != 0.0;
    Point to{standing.x + (lying.x - standing.x) * pose.fall, standing.y + (lying.y - standing.y) * pose.fall};
    Canvas c = body;
    if (moved) {
        // Then lift or lower it so its lowest point stays on the floor.
        to.y += FloorRow() - LowestSolidRow(body.Transformed(middle, to, pose.lean, 1.0, pose.squash));
        c = body.Transformed(middle, to, pose.lean, 1.0, pose.squash);
    }
    const auto place = [&](Point p) {
        return moved ? Canvas::TransformedPoint({p.x * Scale, p.y * Scale}, middle, to, pose.lean, 1.0, pose.squash)
                     : Point{p.x * Scale, p.y * Scale};
    };

    const Pen pen{c, Scale};
    if (pose.staffDropped) {
        // The staff lies on the floor in front, under nothing but its outline.
        Canvas floor(size, size);
        const Pen floorPen{floor, Scale};
        floorPen.Line(24, Ground, 118, Ground - 2, 4.5, Wood);
        floorPen.Circle(118, Ground - 2, 5.5, Wood);
        floorPen.Circle(118, Ground - 2, 4.0, Color{90, 150, 170});
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (c.At(x, y).a == 0) c.Set(x, y, floor.At(x, y));
            }
        }
    }
    c.Outline(3, Ink);
    if (pose.redFlash > 0) c.Tint(Color{255, 40, 40, static_cast<std::uint8_t>(pose.redFlash)});

    // Light on top of the outline.
    if (!pose.staffDropped) {
        const Point orb = place(Staff(pose).top);
        const double ox = orb.x / Scale, oy = orb.y / Scale;
        if (pose.glow > 0) {
            pen.Glow(ox, oy, 6.0 + 5.0 * pose.glow, GemGlow.WithAlpha(static_cast<std::uint8_t>(70 + 40 * pose.glow)));
            pen.Circle(ox, oy, 3.0 + 0.6 * pose.glow, Color{230, 255, 255});
        }
        if (pose.glow >= 2) {
            Lcg random(static_cast<std::uint32_t>(pose.glow * 97 + static_cast<int>(pose.staffTilt) + static_cast<int>(pose.bob * 10)));
            for (int i = 0; i < 3 + pose.glow; ++i) {
                const double a = random.Next(360);
                const double r = 8.0 + random.Next(8) + 2.0 * pose.glow;
                pen.Sparkle(ox + r * ArtMath::CosDeg(a), oy + r * ArtMath::SinDeg(a), 2.0 + random.Next(3),
                            Color{200, 250, 255, 230});
            }
        }
        if (pose.flash) {
            pen.Glow(ox, oy, 20, Color{255, 250, 200, 200}, 10);
            for (int i = 0; i < 8; ++i) {
                const double a = 45.0 * i;
                const double r = i % 2 == 0 ? 17.0 : 11.0;
                pen.Line(ox, oy, ox + r * ArtMath::CosDeg(a), oy + r * ArtMath::SinDeg(a), 2.4, Color{255, 255, 220});
            }
            pen.Sparkle(ox, oy, 13, Color{255, 255, 255});
            pen.Circle(ox, oy, 5, Color{255, 255, 255});
        }
    }
    if (pose.stars > 0) {
        const Point head = place({FeetX + 3, Ground - 82 - pose.bob});
        for (int i = 0; i < pose.stars; ++i) {
            const double a = -150.0 + 60.0 * i;
            pen.Sparkle(head.x / Scale + 17 * ArtMath::CosDeg(a), head.y / Scale + 13 * ArtMath::SinDeg(a), 4.5,
                        Color{255, 236, 120});
        }
    }
    if (pose.soul > 0) {
        Lcg random(static_cast<std::uint32_t>(pose.soul * 31));
        for (int i = 0; i < 4 + pose.soul * 2; ++i) {
            const double mx = 24 + random.Next(80);
            const double my = Ground - 40 - random.Next(18) - 14.0 * pose.soul;
            pen.Glow(mx, my, 4, Color{190, 160, 255, 150}, 3);
            pen.Circle(mx, my, 1.5, Color{235, 225, 255});
        }
    }

    Canvas small = c.Downsampled(Scale);
    if (pose.fade < 100) small.FadeTo(pose.fade);
    small.ClearBorder(Margin);
    small.Rotate180();
    return small;
}

Pose Idle(int i)
{
    Pose p;
    const double a = 60.0 * i;
    p.bob = 1.5 + 1.5 * ArtMath::SinDeg(a);
    p.hatSway = 3.0 * ArtMath::SinDeg(a + 60.0);
    p.staffTilt = 4.0 + 2.0 * ArtMath::SinDeg(a);
    p.hemSwing = 1.0 * ArtMath::SinDeg(a + 30.0);
    p.glow = i % 3 == 0 ? 1 : 0;
    return p;
}

void Stride(Pose& p, int i, int frames)
{
    const double a = 360.0 * i / frames;
    const double c = ArtMath::CosDeg(a), s = ArtMath::SinDeg(a);
    p.frontStep = 9.0 * c;
    p.backStep = -9.0 * c;
    p.frontLift = std::max(0.0, 5.0 * s);
    p.backLift = std::max(0.0, -5.0 * s);
    p.bob = 2.0 * (s < 0 ? -s : s);
    p.hemSwing = 2.5 * c;
    p.hatSway = -2.0 + 2.0 * s;
}

Pose Walk(int i)
{
    Pose p;
    Stride(p, i, 7);
    p.staffTilt = 9.0 + 5.0 * ArtMath::SinDeg(360.0 * i / 7);
    p.handX = 24.0 + 2.0 * ArtMath::SinDeg(360.0 * i / 7);
    return p;
}

// Staff raised forward with its orb alight.
void Charging(Pose& p, int glow)
{
    p.handX = 26.0;
    p.handY = -62.0;
    p.staffTilt = 14.0;
    p.staffBelow = 40.0;
    p.glow = glow;
}

Pose Charge(int i)
{
    Pose p;
    Charging(p, 2 + i);
    p.bob = 1.0 * i;
    p.hatSway = 1.0 + i;
    return p;
}

Pose ChargeWalk(int i)
{
    Pose p;
    Stride(p, i, 5);
    Charging(p, 2 + i % 2);
    return p;
}

Pose Cast(int i)
{
    if (i < 2) return Charge(i);
    Pose p;
    p.glow = 3;
    p.staffAbove = 38.0;
    p.staffBelow = 38.0;
    if (i == 2) {  // wind up: staff back over the shoulder
        p.handX = 12.0;
        p.handY = -70.0;
        p.staffTilt = -24.0;
        p.lean = -4.0;
        p.hatSway = 4.0;
    } else if (i == 3) {  // the swing
        p.handX = 28.0;
        p.handY = -64.0;
        p.staffTilt = 36.0;
        p.lean = 3.0;
    } else {  // thrust and release
        p.handX = 30.0;
        p.handY = -60.0;
        p.staffTilt = 62.0;
        p.staffAbove = 32.0;
        p.lean = 5.0;
        p.hatSway = -4.0;
        p.flash = true;
        p.glow = 0;
    }
    return p;
}

Pose Hurt(int i)
{
    static constexpr double lean[] = {-7.0, -15.0, -18.0, -12.0, -5.0};
    static constexpr int red[] = {110, 70, 35, 10, 0};
    Pose p;
    p.lean = lean[i];
    p.redFlash = red[i];
    p.eyesShut = i < 3;
    p.stars = i < 3 ? 3 : 0;
    p.staffTilt = -10.0 + 3.0 * i;
    p.handX = 20.0;
    p.hatSway = 5.0;
    p.backStep = -3.0;
    return p;
}

Pose Death(int i)
{
    Pose p;
    p.eyesShut = true;
    p.hatSway = 4.0;
    if (i == 0) {
        p.lean = -9.0;
        p.redFlash = 90;
        p.staffTilt = -8.0;
        return p;
    }
    if (i <= 2) {  // knees give way
        p.squash = i == 1 ? 0.92 : 0.84;
        p.lean = -4.0 * i;
        p.staffTilt = -8.0 - 6.0 * i;
        p.redFlash = 45 / i;
        return p;
    }
    // Toppling backward onto the floor, then lying still and fading.
    static constexpr double fall[] = {0.25, 0.5, 0.72, 0.9, 1.0};
    const double f = i <= 7 ? fall[i - 3] : 1.0;
    p.squash = 0.84;
    p.fall = f;
    p.lean = -90.0 * f;
    p.staffDropped = true;
    if (i >= 8) {
        p.soul = i - 7;
        p.fade = 100 - 18 * (i - 7);
    }
    return p;
}

} // namespace

Canvas MageArt::Sheet()
{
    Canvas sheet(Columns * Cell, Rows * Cell);
    const auto put = [&](int frame, const Pose& pose) {
        sheet.Paste(DrawCell(pose), (frame % Columns) * Cell, (frame / Columns) * Cell);
    };
    for (int i = 0; i < 6; ++i) put(i, Idle(i));
    for (int i = 0; i < 7; ++i) put(11 + i, Walk(i));
    for (int i = 0; i < 5; ++i) put(23 + i, Cast(i));
    for (int i = 0; i < 5; ++i) put(33 + i, ChargeWalk(i));
    for (int i = 0; i < 5; ++i) put(44 + i, Hurt(i));
    for (int i = 0; i < 11; ++i) put(55 + i, Death(i));
    return sheet;
}
