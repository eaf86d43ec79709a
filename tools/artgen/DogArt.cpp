#include "DogArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ArtMath.h"
#include "CreatureKit.h"
#include "Lcg.h"

namespace {

using CreatureKit::Capsule;
using CreatureKit::EllipsePoints;
using CreatureKit::Frame;
using CreatureKit::Pen;

constexpr int Scale = 2;   // drawn at twice the cell size and shrunk, for smooth edges
constexpr int Margin = 2;  // clear pixels along each cell edge (nearest-texel sampling)

constexpr Color Ink{28, 20, 24};
constexpr Color Coat{156, 138, 120};
constexpr Color CoatShade{112, 96, 86};
constexpr Color CoatLight{206, 192, 170};
constexpr Color Saddle{96, 82, 76};
constexpr Color Nose{34, 26, 28};
constexpr Color Mouth{122, 42, 48};
constexpr Color Tooth{246, 240, 226};
constexpr Color EyeGlow{255, 206, 84};
constexpr Color Ash{246, 232, 204};

// A leg's three joints, each an angle from straight down in degrees,
// positive swinging forward (+x): upper bone, lower bone, foot.
struct Leg {
    double a = 0.0, b = 0.0, c = 0.0;
};

struct Pose {
    double tilt = 0.0;     // body turned, positive nose down
    double shiftX = 0.0;   // body moved right, to keep a sprawled dog inside the cell
    double stretch = 0.0;  // spine: 1 stretched out, -1 gathered up
    bool grounded = true;  // stand the lowest point on the ground (else the body keeps its height)
    double lift = 0.0;     // grounded: lowest point this far above the ground; else: body raised
    Leg nearFront, farFront, nearBack, farBack;
    double head = 0.0;     // head turned on the neck, positive nose down
    double jaw = 10.0;     // mouth opening in degrees
    double ears = 0.0;     // 0 pricked .. 1 flat back
    double tail = 0.0;     // tail raised this much (-1 .. 1)
    int eye = 0;           // 0 glaring, 1 screwed shut, 2 lifeless
    int white = 0;         // alpha of a white flash
    int red = 0;           // alpha of a red flash
    int dissolve = 0;      // 0 .. 256, how much has crumbled away
    int fade = 100;        // percent opacity of what is left
    int ash = 0;           // rising motes, growing with the count
};

// Bone lengths and radii of a front leg (upper arm, forearm, pastern) and a
// hind leg (thigh, shin, hock).
constexpr double FrontBones[3] = {30, 32, 11};
constexpr double FrontWidth[4] = {10, 7, 5.5, 5};
constexpr double BackBones[3] = {30, 29, 20};
constexpr double BackWidth[4] = {15, 9, 6, 5};

struct LegJoints {
    Point joint[4];  // hip or shoulder, knee or elbow, hock or wrist, paw
};

LegJoints Joints(Point top, const Leg& leg, const double (&bones)[3], double bodyTilt)
{
    // A body tilted nose down turns its legs back with it.
    LegJoints j;
    j.joint[0] = top;
    const double angles[3] = {leg.a - bodyTilt, leg.b - bodyTilt, leg.c - bodyTilt};
    for (int i = 0; i < 3; ++i) {
        j.joint[i + 1] = {j.joint[i].x + bones[i] * ArtMath::SinDeg(angles[i]), j.joint[i].y + bones[i] * ArtMath::CosDeg(angles[i])};
    }
    return j;
}

// The paw's turn (as Frame angles): flat on the ground for an upright foot,
// toes up as the foot reaches forward.
double FootAngle(const Leg& leg, double bodyTilt) { return bodyTilt - 0.4 * leg.c; }

void DrawLeg(const Pen& pen, const LegJoints& j, const double (&width)[4], double footAngle, Color fill, bool near)
{
    const Point paw{j.joint[3].x + 3.0 * ArtMath::CosDeg(footAngle), j.joint[3].y + 3.0 * ArtMath::SinDeg(footAngle)};
    const auto lower = [&](double grow, Color col) {
        for (int i = 1; i < 3; ++i) pen.Polygon(Capsule(j.joint[i], j.joint[i + 1], width[i] + grow, width[i + 1] + grow), col);
        pen.Polygon(EllipsePoints(paw, 8.0 + grow, 5.0 + grow, footAngle), col);
    };
    // A near leg's lower part carries its own ink line where it crosses the
    // body; the upper bone goes on last so the line never rings the hip.
    if (near) lower(2.0, Ink);
    lower(0.0, fill);
    pen.Polygon(Capsule(j.joint[0], j.joint[1], width[0], width[1]), fill);
    if (near) {
        const Frame toe(paw, footAngle);
        for (int k = 0; k < 2; ++k) pen.Polygon(toe.Map({{6.0, -2.0 + 3.0 * k}, {11.5, 0.0 + 3.0 * k}, {6.0, 1.0 + 3.0 * k}}), Tooth);
    }
}

// The dog as drawn before its outline, with the body's middle at `centre`.
void DrawDog(const Pen& pen, const Pose& pose, Point centre)
{
    const double s = pose.stretch;
    const Frame body(centre, pose.tilt);
    const Point shoulder = body.At(30 + 4 * s, 8), hip = body.At(-38 - 4 * s, 2);
    const Point shoulderFar = body.At(36 + 4 * s, 4), hipFar = body.At(-32 - 4 * s, -1);

    // Far legs, a shade darker, behind everything.
    const LegJoints farFront = Joints(shoulderFar, pose.farFront, FrontBones, pose.tilt);
    const LegJoints farBack = Joints(hipFar, pose.farBack, BackBones, pose.tilt);
    DrawLeg(pen, farBack, BackWidth, FootAngle(pose.farBack, pose.tilt), CoatShade, false);
    DrawLeg(pen, farFront, FrontWidth, FootAngle(pose.farFront, pose.tilt), CoatShade, false);

    // A bushy tail, sweeping up and back from the rump, pale at the tip.
    const Point root = body.At(-60 - 4 * s, -16);
    const double t = pose.tail;
    const std::vector<Point> tail =
        CreatureKit::Curve(root, body.At(-80 - 4 * s, -24 - 10 * t), body.At(-96 - 4 * s, -14 - 26 * t), 6);
    // Full in the middle, brushed to a point.
    CreatureKit::Strip(pen, {tail.begin(), tail.begin() + 4}, 5.5, 8.5, Coat);
    CreatureKit::Strip(pen, {tail.begin() + 3, tail.end()}, 8.5, 2.0, Coat);
    CreatureKit::Strip(pen, {tail.begin() + 5, tail.end()}, 5.0, 1.5, CoatLight);

    // Body: rump, chest and the tucked waist between.
    const double arch = -s * 4.0;
    pen.Polygon(EllipsePoints(body.At(-36 - 4 * s, -2), 30, 26, pose.tilt), Coat);
    pen.Polygon(EllipsePoints(body.At(30 + 4 * s, 2), 34, 31, pose.tilt), Coat);
    pen.Polygon(body.Map({{-36 - 4 * s, -28}, {-4, -30 - arch}, {30 + 4 * s, -29}, {30 + 4 * s, 30}, {0, 14 - arch * 0.5}, {-36 - 4 * s, 20}}),
                Coat);
    // A darker saddle along the back and a pale chest.
    pen.Polygon(EllipsePoints(body.At(-6, -19 - arch * 0.7), 44, 9, pose.tilt), Saddle);
    pen.Polygon(EllipsePoints(body.At(34 + 4 * s, 14), 22, 14, pose.tilt + 20), CoatLight);

    // Neck and head, the head turned on its own hinge.
    const Frame head = body.Child(54 + 4 * s, -26, pose.head);
    pen.Polygon(Capsule(body.At(34 + 4 * s, -6), head.At(6, 2), 21, 17), Coat);
    // Bristling mane over the neck and shoulders.
    for (int i = 0; i < 6; ++i) {
        const double x = 8 + 9.0 * i + 4 * s;
        const double y = -27 - 0.9 * i - (i > 3 ? 6.0 * (i - 3) : 0.0);
        pen.Polygon(body.Map({{x - 6, y + 6}, {x - 6 - 5, y - 9 - (i % 2) * 3}, {x + 5, y + 4}}), Saddle);
    }
    pen.Polygon(head.Map({{-10, -14}, {-22, -25}, {-4, -20}, {-20, -8}, {-12, 2}}), Saddle);

    // Ears laid back as it runs.
    const double e = pose.ears;
    pen.Polygon(head.Map({{2, -18}, {-4 - 16 * e, -40 + 18 * e}, {14, -20}}), Coat);
    pen.Polygon(head.Map({{5, -19}, {-1 - 12 * e, -33 + 13 * e}, {11, -20}}), Saddle);

    pen.Polygon(EllipsePoints(head.At(14, -5), 20, 16, head.Angle()), Coat);
    // Lower jaw first, on its own hinge, then the muzzle over it.
    const Frame jaw = head.Child(22, 4, pose.jaw);
    pen.Polygon(jaw.Map({{-8, -4}, {28, -2}, {30, 2}, {24, 7}, {-4, 8}}), CoatLight);
    pen.Polygon(jaw.Map({{0, -4}, {26, -3}, {20, 2}, {0, 2}}), Mouth);
    for (int i = 0; i < 3; ++i) {
        const double x = 8 + 7.0 * i;
        pen.Polygon(jaw.Map({{x, -3.5}, {x + 2, -8.5 + (i == 2 ? -2 : 0)}, {x + 4, -3.5}}), Tooth);
    }
    pen.Polygon(head.Map({{16, -18}, {42, -13}, {54, -10}, {57, -5}, {54, 1}, {24, 5}}), Coat);
    pen.Polygon(head.Map({{24, -2}, {54, -1}, {53, 3}, {26, 6}}), CoatLight);
    for (int i = 0; i < 3; ++i) {
        const double x = 26 + 8.0 * i;
        const double fang = i == 2 ? 4.0 : 0.0;
        pen.Polygon(head.Map({{x, 4}, {x + 2, 10 + fang}, {x + 4.5, 3.5}}), Tooth);
    }
    pen.Polygon(EllipsePoints(head.At(54, -7), 4.2, 3.6, head.Angle()), Nose);

    // Eye under a heavy brow.
    const Point eye = head.At(20, -9);
    if (pose.eye == 0) {
        pen.Polygon(EllipsePoints(eye, 4.6, 3.2, head.Angle() + 12), EyeGlow);
        pen.Polygon(EllipsePoints(head.At(21, -9), 1.4, 2.8, head.Angle()), Ink);
        pen.Polygon(Capsule(head.At(12, -15), head.At(28, -10), 2.0, 1.5), Ink);
    } else if (pose.eye == 1) {
        pen.Polygon(Capsule(head.At(14, -12), head.At(24, -8), 1.5, 1.2), Ink);
        pen.Polygon(Capsule(head.At(14, -5), head.At(24, -8), 1.5, 1.2), Ink);
    } else {
        pen.Polygon(Capsule(head.At(15, -12), head.At(25, -5), 1.3, 1.3), Ink);
        pen.Polygon(Capsule(head.At(15, -5), head.At(25, -12), 1.3, 1.3), Ink);
    }

    // Near legs in front of the body.
    const LegJoints nearBack = Joints(hip, pose.nearBack, BackBones, pose.tilt);
    const LegJoints nearFront = Joints(shoulder, pose.nearFront, FrontBones, pose.tilt);
    DrawLeg(pen, nearBack, BackWidth, FootAngle(pose.nearBack, pose.tilt), Coat, true);
    DrawLeg(pen, nearFront, FrontWidth, FootAngle(pose.nearFront, pose.tilt), Coat, true);
    // Creases along the front of the haunch and the shoulder.
    const auto crease = [&](const LegJoints& leg, double width) {
        const double dx = leg.joint[1].x - leg.joint[0].x, dy = leg.joint[1].y - leg.joint[0].y;
        const Point a{leg.joint[0].x + dx * 0.1, leg.joint[0].y + dy * 0.1};
        const Point b{leg.joint[0].x + dx * 0.8, leg.joint[0].y + dy * 0.8};
        const double len = std::max(1.0, std::abs(dx) + std::abs(dy));
        const Point side{-dy / len * width, dx / len * width};
        pen.Polygon(Capsule({a.x + side.x, a.y + side.y}, {b.x + side.x * 0.6, b.y + side.y * 0.6}, 1.4, 1.0), CoatShade);
    };
    crease(nearBack, 11.0);
    crease(nearFront, 7.0);
}

// The lowest row of the canvas holding a solid pixel, -1 for none.
int LowestSolidRow(const Canvas& c)
{
    for (int y = c.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < c.Width(); ++x) {
            if (c.At(x, y).a >= 128) return y;
        }
    }
    return -1;
}

Canvas DrawCell(const Pose& pose)
{
    const int size = DogArt::Cell * Scale;
    Canvas drawn(size, size);
    DrawDog(Pen{{drawn, Scale}}, pose, {DogArt::BodyX + pose.shiftX, DogArt::BodyY});

    // Stand the lowest point (a paw, or the body once it lies down) on the
    // ground; the outline added next sits just below it. The gallop instead
    // keeps the body level and lets the paws leave the ground.
    int shift = static_cast<int>(-pose.lift * Scale);
    if (pose.grounded) {
        const int lowest = LowestSolidRow(drawn);
        shift = lowest < 0 ? 0 : static_cast<int>((DogArt::GroundY - pose.lift) * Scale) - lowest;
    }
    Canvas c(size, size);
    c.Paste(drawn, 0, shift);

    if (pose.white > 0) c.Tint(Color{255, 255, 255, static_cast<std::uint8_t>(pose.white)});
    if (pose.red > 0) c.Tint(Color{255, 40, 36, static_cast<std::uint8_t>(pose.red)});
    CreatureKit::OutlineSilhouette(c, 5, Ink);

    Canvas small = c.Downsampled(Scale);
    if (pose.dissolve > 0) CreatureKit::Dissolve(small, pose.dissolve, Ash.WithAlpha(230), 0xD06u);
    if (pose.fade < 100) small.FadeTo(pose.fade);
    if (pose.ash > 0) {
        // Motes of what crumbled, drifting up from where the dog lay.
        const Pen pen{{small, 1}};
        Lcg random(0xA5u);
        for (int i = 0; i < 14; ++i) {
            const double x = 40 + random.Next(170);
            const double rise = 6.0 * pose.ash + random.Next(30);
            const double y = DogArt::GroundY - 20 - random.Next(40) - rise;
            const int alpha = std::max(0, 210 - 22 * pose.ash - random.Next(60));
            const double r = 1.5 + random.Next(3) * 0.5;
            pen.Glow(x, y, r * 2.5, Ash.WithAlpha(static_cast<std::uint8_t>(alpha / 2)), 3);
            pen.Circle(x, y, r, Ash.WithAlpha(static_cast<std::uint8_t>(alpha)));
        }
    }
    small.ClearBorder(Margin);
    return small;
}

// The gallop: stretched out in the air, front paws landing, gathered up
// with the hind legs under the chest, hind legs pushing off.
Pose Run(int i)
{
    Pose p;
    p.grounded = false;
    p.ears = 0.8;
    switch (i) {
    case 0:
        p.stretch = 1.0;
        p.lift = 6.0;
        p.nearFront = {55, 70, 88};
        p.farFront = {38, 50, 70};
        p.nearBack = {-42, -66, -88};
        p.farBack = {-26, -52, -76};
        p.head = 4.0;
        p.tail = 0.2;
        break;
    case 1:
        p.stretch = 0.3;
        p.lift = 7.0;
        p.tilt = 4.0;
        p.nearFront = {14, 6, 18};
        p.farFront = {36, 52, 72};
        p.nearBack = {0, -70, -50};
        p.farBack = {-24, -66, -90};
        p.head = 8.0;
        p.jaw = 14.0;
        p.tail = 0.5;
        break;
    case 2:
        p.stretch = -1.0;
        p.lift = 1.0;
        p.tilt = -2.0;
        p.nearFront = {-30, -26, -50};
        p.farFront = {-8, 4, -14};
        p.nearBack = {52, 14, 26};
        p.farBack = {62, 24, 36};
        p.head = -2.0;
        p.tail = 0.9;
        break;
    default:
        p.stretch = -0.2;
        p.lift = 5.0;
        p.tilt = -5.0;
        p.nearFront = {-22, -34, -70};
        p.farFront = {12, 34, 64};
        p.nearBack = {18, -24, -10};
        p.farBack = {34, -12, 4};
        p.head = -6.0;
        p.jaw = 16.0;
        p.tail = 0.4;
        break;
    }
    return p;
}

// Flinching from a spell: reared back, eyes shut, yelping under the flash.
Pose Hit(int i)
{
    static constexpr int white[] = {220, 0, 140, 0, 0};
    static constexpr int red[] = {0, 170, 60, 110, 40};
    Pose p;
    const double k = i < 3 ? 1.0 : (i == 3 ? 0.6 : 0.3);
    p.tilt = -10.0 * k;
    p.head = -14.0 * k;
    p.jaw = 10.0 + 16.0 * k;
    p.ears = 1.0;
    p.tail = -0.6 * k;
    p.eye = i < 4 ? 1 : 0;
    p.nearFront = {30 * k, 20 * k, 30 * k};
    p.farFront = {16 * k, 10 * k, 20 * k};
    p.nearBack = {30, -40, -10};
    p.farBack = {20, -30, 0};
    p.white = white[i];
    p.red = red[i];
    return p;
}

Pose Death(int i)
{
    Pose p;
    p.ears = 1.0;
    if (i == 0) {  // struck: a last red flash, thrown back
        p = Hit(0);
        p.white = 0;
        p.red = 190;
        p.tilt = -14.0;
        p.head = -20.0;
        return p;
    }
    if (i <= 3) {  // the hind legs give way, then the front ones
        static constexpr int red[] = {0, 70, 36, 12};
        p.eye = 1;
        p.red = red[i];
        p.jaw = 16.0;
        p.tail = -0.8;
        if (i == 1) {
            p.tilt = -6.0;
            p.head = 4.0;
            p.nearFront = {10, 5, 15};
            p.farFront = {4, 0, 10};
            p.nearBack = {50, -60, -10};
            p.farBack = {40, -55, -5};
        } else if (i == 2) {
            p.tilt = -14.0;
            p.head = 16.0;
            p.nearFront = {14, 10, 22};
            p.farFront = {8, 4, 16};
            p.nearBack = {76, -96, -30};
            p.farBack = {70, -92, -26};
        } else {
            p.tilt = 2.0;
            p.head = 28.0;
            p.jaw = 8.0;
            p.tail = -1.0;
            p.nearFront = {-30, 84, 92};
            p.farFront = {-36, 80, 90};
            p.nearBack = {82, -100, -20};
            p.farBack = {78, -98, -16};
        }
        return p;
    }
    // Down on the ground, legs splayed, head on the floor; then it
    // crumbles into drifting motes.
    p.eye = 2;
    p.tilt = 4.0;
    p.shiftX = 3.0;
    p.head = 26.0;
    p.jaw = 4.0;
    p.tail = -1.0;
    p.nearFront = {72, 86, 94};
    p.farFront = {60, 78, 90};
    p.nearBack = {-62, -86, -92};
    p.farBack = {-52, -80, -88};
    if (i == 4) {  // still settling
        p.lift = 3.0;
        p.head = 18.0;
    }
    static constexpr int dissolve[] = {0, 0, 0, 30, 60, 90, 120, 150, 185, 225};
    static constexpr int fade[] = {100, 100, 100, 100, 94, 86, 74, 60, 42, 22};
    const int k = i - 4;
    p.dissolve = dissolve[k];
    p.fade = fade[k];
    p.ash = k >= 3 ? k - 2 : 0;
    return p;
}

} // namespace

Canvas DogArt::Sheet()
{
    Canvas sheet(Columns * Cell, Rows * Cell);
    const auto put = [&](int frame, const Canvas& cell) { sheet.Paste(cell, (frame % Columns) * Cell, (frame / Columns) * Cell); };
    for (int i = 0; i < 4; ++i) put(i, DrawCell(Run(i)));
    for (int i = 0; i < 5; ++i) put(34 + i, DrawCell(Hit(i)));
    for (int i = 0; i < 14; ++i) put(54 + i, DrawCell(Death(i)));
    return sheet;
}
