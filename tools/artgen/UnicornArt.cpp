#include "UnicornArt.h"

#include <algorithm>
#include <vector>

#include "ArtMath.h"
#include "CreatureKit.h"

namespace {

using CreatureKit::Capsule;
using CreatureKit::EllipsePoints;
using CreatureKit::Frame;
using CreatureKit::Pen;

constexpr int Scale = 2;   // drawn at twice the cell size and shrunk, for smooth edges
constexpr int Margin = 2;  // clear pixels along each cell edge (nearest-texel sampling)

constexpr Color Ink{40, 30, 56};
constexpr Color Coat{246, 244, 252};
constexpr Color CoatShade{196, 190, 220};
constexpr Color Hoof{118, 106, 140};
constexpr Color Horn{255, 206, 96};
constexpr Color HornShade{214, 150, 52};
constexpr Color Eye{44, 30, 70};
constexpr Color Blush{255, 190, 214};
constexpr Color ManeColours[3] = {{255, 138, 196}, {176, 130, 255}, {110, 196, 255}};

// A leg's three joints, each an angle from straight down in degrees,
// positive reaching forward (to the left, the way the unicorn runs).
struct Leg {
    double a = 0.0, b = 0.0, c = 0.0;
};

struct Pose {
    double tilt = 0.0;  // body turned nose up, degrees
    double lift = 0.0;  // lowest hoof this far above the ground
    double head = 0.0;  // head turned on the neck, nose up
    double wave = 0.0;  // phase of the mane's and the tail's flow, degrees
    Leg nearFront, farFront, nearBack, farBack;
};

// Forearm, cannon, pastern; thigh, gaskin, cannon.
constexpr double FrontBones[3] = {32, 34, 13};
constexpr double FrontWidth[4] = {11, 7, 5, 5};
constexpr double BackBones[3] = {34, 30, 24};
constexpr double BackWidth[4] = {15, 9, 6, 5};

struct LegJoints {
    Point joint[4];  // shoulder or hip, then down to the hoof
    double last = 0.0;  // the last bone's angle
};

LegJoints Joints(Point top, const Leg& leg, const double (&bones)[3], double tilt)
{
    // A body turned nose up swings its legs forward with it.
    LegJoints j;
    j.joint[0] = top;
    const double angles[3] = {leg.a + tilt, leg.b + tilt, leg.c + tilt};
    for (int i = 0; i < 3; ++i) {
        j.joint[i + 1] = {j.joint[i].x - bones[i] * ArtMath::SinDeg(angles[i]), j.joint[i].y + bones[i] * ArtMath::CosDeg(angles[i])};
    }
    j.last = angles[2];
    return j;
}

void DrawLeg(const Pen& pen, const LegJoints& j, const double (&width)[4], Color fill, bool near)
{
    // The hoof, square to the last bone.
    const Frame hoof(j.joint[3], -j.last);
    const std::vector<Point> hoofShape = hoof.Map({{-6, -2}, {6, -2}, {7, 7}, {-7, 7}});
    const auto lower = [&](double grow, Color col) {
        for (int i = 1; i < 3; ++i) pen.Polygon(Capsule(j.joint[i], j.joint[i + 1], width[i] + grow, width[i + 1] + grow), col);
    };
    if (near) lower(2.0, Ink);
    lower(0.0, fill);
    pen.Polygon(Capsule(j.joint[0], j.joint[1], width[0], width[1]), fill);
    pen.Polygon(hoofShape, Hoof);
    // A tuft of feathering over the hoof.
    pen.Polygon(EllipsePoints(hoof.At(0, -4), 7, 4.5, -j.last), fill);
}

// Locks of hair flowing back from their roots, each in a colour of the mane.
void Locks(const Pen& pen, const std::vector<Point>& roots, Point pull, double droop, double wave, double thick)
{
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const double phase = wave + 70.0 * static_cast<double>(i);
        const Point a = roots[i];
        const Point b{a.x + pull.x * 0.5 + 4.0 * ArtMath::SinDeg(phase), a.y + pull.y * 0.5 - 4.0};
        const Point c{a.x + pull.x + 6.0 * ArtMath::SinDeg(phase + 60.0), a.y + pull.y + droop + 5.0 * ArtMath::SinDeg(phase + 120.0)};
        const std::vector<Point> lock = CreatureKit::Curve(a, b, c, 6);
        CreatureKit::Strip(pen, lock, thick, 1.5, ManeColours[i % 3]);
    }
}

void DrawUnicorn(const Pen& pen, const Pose& pose, Point centre)
{
    const Frame body(centre, pose.tilt);
    const double angle = body.Angle();

    // Far legs, a shade darker, behind everything.
    DrawLeg(pen, Joints(body.At(50, 10), pose.farBack, BackBones, pose.tilt), BackWidth, CoatShade, false);
    DrawLeg(pen, Joints(body.At(-34, 12), pose.farFront, FrontBones, pose.tilt), FrontWidth, CoatShade, false);

    // The tail streams out behind.
    Locks(pen, {body.At(60, -20), body.At(62, -14), body.At(60, -8), body.At(58, -24)}, {32, 36}, 12, pose.wave, 7.0);

    // Body: rump, barrel, chest.
    pen.Polygon(EllipsePoints(body.At(46, -6), 34, 32, angle), Coat);
    pen.Polygon(EllipsePoints(body.At(0, 0), 58, 30, angle), Coat);
    pen.Polygon(EllipsePoints(body.At(-44, -4), 32, 33, angle), Coat);
    pen.Polygon(EllipsePoints(body.At(6, 20), 42, 8, angle), CoatShade);

    // Neck and head, the head hinged at the throat.
    const Frame head = body.Child(-62, -52, pose.head);
    pen.Polygon({body.At(-70, -14), head.At(-2, -12), head.At(14, -6), head.At(12, 12), body.At(-18, -22), body.At(-30, 4)}, Coat);
    pen.Polygon(EllipsePoints(head.At(0, 2), 17, 15, head.Angle()), Coat);
    pen.Polygon(Capsule(head.At(-2, -2), head.At(-34, 26), 13, 9), Coat);
    pen.Polygon(EllipsePoints(head.At(-34, 27), 11, 9, head.Angle()), Coat);
    pen.Polygon(EllipsePoints(head.At(-26, 24), 5, 3.5, head.Angle()), Blush);
    // Ear, eye under long lashes, nostril.
    pen.Polygon(head.Map({{4, -12}, {10, -32}, {15, -10}}), Coat);
    pen.Polygon(head.Map({{7, -13}, {10, -26}, {12, -12}}), Blush);
    pen.Polygon(EllipsePoints(head.At(-8, -3), 4.5, 3.6, head.Angle()), Eye);
    pen.Polygon(EllipsePoints(head.At(-9.5, -4.5), 1.4, 1.2, head.Angle()), Coat);
    pen.Polygon(Capsule(head.At(-12, -7), head.At(-16, -10), 0.9, 0.7), Ink);
    pen.Polygon(EllipsePoints(head.At(-40, 25), 2.2, 1.6, head.Angle() + 30), Ink);
    // The horn, rising from the brow and twisted.
    const Point hornBase = head.At(-10, -14), hornTip = head.At(-30, -54);
    const double dx = hornTip.x - hornBase.x, dy = hornTip.y - hornBase.y;
    const double length = std::max(1.0, std::abs(dx) + std::abs(dy));
    const Point across{-dy / length * 6.0, dx / length * 6.0};
    pen.Polygon({{hornBase.x - across.x, hornBase.y - across.y}, hornTip, {hornBase.x + across.x, hornBase.y + across.y}}, Horn);
    for (int k = 1; k <= 4; ++k) {
        const double t = k / 5.0, w = 1.0 - t;
        const Point p{hornBase.x + dx * t, hornBase.y + dy * t};
        pen.Polygon(Capsule({p.x - across.x * w, p.y - across.y * w + 2.0 * w}, {p.x + across.x * w, p.y + across.y * w - 2.0 * w}, 1.1, 0.9),
                    HornShade);
    }

    // The mane down the crest of the neck, and a forelock.
    std::vector<Point> crest;
    for (int i = 0; i < 6; ++i) {
        const double t = i / 5.0;
        crest.push_back({head.At(8, -12).x + (body.At(-24, -26).x - head.At(8, -12).x) * t,
                         head.At(8, -12).y + (body.At(-24, -26).y - head.At(8, -12).y) * t});
    }
    Locks(pen, crest, {30, 18}, 6, pose.wave + 30.0, 7.5);
    Locks(pen, {head.At(0, -15)}, {-10, 10}, 2, pose.wave, 5.0);

    // Near legs in front of the body.
    DrawLeg(pen, Joints(body.At(44, 14), pose.nearBack, BackBones, pose.tilt), BackWidth, Coat, true);
    DrawLeg(pen, Joints(body.At(-40, 16), pose.nearFront, FrontBones, pose.tilt), FrontWidth, Coat, true);
}

int LowestSolidRow(const Canvas& c)
{
    for (int y = c.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < c.Width(); ++x) {
            if (c.At(x, y).a >= 128) return y;
        }
    }
    return -1;
}

Canvas DrawCell(const Pose& pose, int frame)
{
    const int size = UnicornArt::Cell * Scale;
    Canvas drawn(size, size);
    DrawUnicorn(Pen{{drawn, Scale}}, pose, {UnicornArt::BodyX, UnicornArt::BodyY});
    // Stand the lowest hoof on the ground (or lift it clear in mid-leap).
    const int lowest = LowestSolidRow(drawn);
    const int shift = lowest < 0 ? 0 : static_cast<int>((UnicornArt::GroundY - pose.lift) * Scale) - lowest;
    Canvas c(size, size);
    c.Paste(drawn, 0, shift);
    CreatureKit::OutlineSilhouette(c, 5, Ink);

    // A few sparkles left in its wake.
    const Pen pen{{c, Scale}};
    for (int i = 0; i < 3; ++i) {
        const double x = 200.0 + 16.0 * i + 6.0 * frame;
        const double y = UnicornArt::GroundY - 20.0 - 26.0 * ((i + frame) % 3);
        pen.Sparkle(x, y, 6.0 - i, ManeColours[(i + frame) % 3]);
    }

    Canvas small = c.Downsampled(Scale);
    small.ClearBorder(Margin);
    return small;
}

Pose Gallop(int i)
{
    Pose p;
    p.wave = 90.0 * i;
    switch (i) {
    case 0:  // stretched out in the air
        p.lift = 10.0;
        p.nearFront = {50, 62, 72};
        p.farFront = {38, 50, 60};
        p.nearBack = {-26, -58, -50};
        p.farBack = {-12, -50, -38};
        break;
    case 1:  // the front hooves land
        p.tilt = -3.0;
        p.head = -4.0;
        p.nearFront = {10, 0, 10};
        p.farFront = {45, 60, 75};
        p.nearBack = {35, -10, 20};
        p.farBack = {10, -40, -20};
        break;
    case 2:  // gathered up, the hind legs under the belly
        p.tilt = 2.0;
        p.lift = 2.0;
        p.head = 4.0;
        p.nearFront = {-25, -50, -20};
        p.farFront = {-5, -30, 5};
        p.nearBack = {55, 10, 25};
        p.farBack = {40, 0, 15};
        break;
    default:  // pushing off behind
        p.tilt = 4.0;
        p.head = 2.0;
        p.nearFront = {25, 60, 80};
        p.farFront = {-10, -45, -15};
        p.nearBack = {-10, -35, -15};
        p.farBack = {15, -15, 5};
        break;
    }
    return p;
}

} // namespace

Canvas UnicornArt::Sheet()
{
    Canvas sheet(Columns * Cell, Rows * Cell);
    for (int i = 0; i < Columns; ++i) sheet.Paste(DrawCell(Gallop(i), i), i * Cell, 0);
    return sheet;
}
