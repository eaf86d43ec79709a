#include "SkullyArt.h"

#include <algorithm>
#include <cstdint>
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

constexpr Color Ink{26, 16, 22};
constexpr Color Bone{226, 216, 192};
constexpr Color BoneShade{164, 150, 136};
constexpr Color BoneLight{244, 238, 220};
constexpr Color Tooth{248, 244, 230};
constexpr Color Socket{44, 20, 28};
constexpr Color Maw{70, 24, 28};
constexpr Color EyeFire{255, 132, 40};
constexpr Color EyeCore{255, 214, 110};
constexpr Color Ember{255, 110, 36};
constexpr Color Ash{236, 226, 206};

// The skull is drawn in its own units, this many cell pixels each.
constexpr double Size = 1.2;

// Where a skull lying on the floor rests, and its jaw and vertebrae.
constexpr double RestX = SkullyArt::SkullX + 16.0;
constexpr double RestY = SkullyArt::GroundY - 54.0 * Size;
constexpr double RestTilt = -10.0;

struct Pose {
    double x = SkullyArt::SkullX;  // middle of the cranium
    double y = SkullyArt::SkullY;
    double tilt = 0.0;             // turned nose up, degrees
    double jaw = 6.0;              // mouth opening, degrees
    bool jawLoose = false;         // broken off: lies at jawAt, turned jawTurn
    Point jawAt{};
    double jawTurn = 0.0;
    double flames = 1.0;           // size of the crown's flames, 0 put out
    int flicker = 0;               // which flicker of the flames
    double eye = 1.0;              // glow in the eye socket, 0 dead
    double sway = 0.0;             // swing of the vertebrae
    double tailDrop = 0.0;         // 0 hanging .. 1 scattered on the floor
    int cracks = 0;                // 0 .. 2
    int white = 0, red = 0;        // flash tints
    int dissolve = 0;              // 0 .. 256, how much has crumbled away
    int fade = 100;                // percent opacity of what is left
    int ash = 0;                   // rising motes, growing with the count
};

Frame SkullFrame(const Pose& pose) { return Frame({pose.x, pose.y}, pose.tilt, Size, Size); }

// A few vertebrae hanging from the back of the skull, swinging; fallen, they
// lie in a row on the floor behind it.
void DrawTail(const Pen& pen, const Pose& pose)
{
    const Frame skull = SkullFrame(pose);
    static constexpr Point hang[4] = {{26, 50}, {36, 66}, {48, 80}, {62, 90}};
    static constexpr double across[4] = {10, 8.5, 7, 5.5}, along[4] = {7, 6, 5, 4};
    const double drop = pose.tailDrop * pose.tailDrop;
    double rx[4], ry[4];
    Point at[4];
    for (int j = 0; j < 4; ++j) {
        rx[j] = across[j] * Size;
        ry[j] = along[j] * Size;
        const Point hanging = skull.At(hang[j].x + pose.sway * (j + 1) * 0.8, hang[j].y);
        const Point lying{RestX + 40.0 + 14.0 * j, SkullyArt::GroundY - ry[j] - 3.0};
        at[j] = {hanging.x + (lying.x - hanging.x) * drop, hanging.y + (lying.y - hanging.y) * drop};
    }
    // The cord between them, gone once they fall apart.
    if (pose.tailDrop < 0.5) {
        std::vector<Point> cord = {skull.At(18, 38)};
        cord.insert(cord.end(), at, at + 4);
        CreatureKit::Strip(pen, cord, 3.5 * Size, 1.5 * Size, BoneShade);
    }
    for (int j = 0; j < 4; ++j) {
        const double turn = 40.0 + 10.0 * j - 40.0 * drop;
        const Frame v(at[j], turn);
        // The spine of each vertebra points back and up.
        pen.Polygon(v.Map({{-rx[j] * 0.3, -ry[j] * 0.6}, {rx[j] * 0.4, -ry[j] * 2.0}, {rx[j] * 0.7, -ry[j] * 0.4}}), BoneShade);
        pen.Polygon(EllipsePoints(at[j], rx[j], ry[j], turn), Bone);
        pen.Polygon(EllipsePoints(v.At(-rx[j] * 0.2, ry[j] * 0.3), rx[j] * 0.55, ry[j] * 0.35, turn), BoneShade);
    }
}

// The lower jaw in its own frame, hinged at the origin, reaching left.
void DrawJaw(const Pen& pen, const Frame& jaw)
{
    pen.Polygon(jaw.Map({{8, -16}, {14, -4}, {12, 12}, {-6, 20}, {-52, 18}, {-64, 12}, {-67, 4}, {-60, 2}, {-22, 3}, {-6, -2}, {0, -14}}), Bone);
    pen.Polygon(Capsule(jaw.At(-54, 14), jaw.At(6, 12), 3.0 * Size, 3.5 * Size), BoneShade);
    pen.Polygon(EllipsePoints(jaw.At(-44, 10), 2.2 * Size, 2.0 * Size, jaw.Angle()), Socket);
    for (int i = 0; i < 5; ++i) {
        const double x = -58.0 + 7.0 * i;
        pen.Polygon(jaw.Map({{x, 4}, {x + 6, 4}, {x + 5, -4.5}, {x + 1, -4.5}}), Tooth);
    }
}

void DrawSkull(const Pen& pen, const Pose& pose)
{
    const Frame skull = SkullFrame(pose);
    const double angle = skull.Angle();
    const Frame jaw = pose.jawLoose ? Frame(pose.jawAt, pose.jawTurn, Size, Size) : skull.Child(4, 30, -pose.jaw);
    const auto oval = [&](double x, double y, double rx, double ry, double turn = 0.0) {
        return EllipsePoints(skull.At(x, y), rx * Size, ry * Size, angle + turn);
    };
    const auto bar = [&](Point a, Point b, double ra, double rb) { return Capsule(skull.At(a), skull.At(b), ra * Size, rb * Size); };

    // The open mouth's dark inside, behind the teeth and the jaw.
    if (!pose.jawLoose) pen.Polygon({skull.At(-60, 34), skull.At(6, 28), jaw.At(-2, -6), jaw.At(-60, 2)}, Maw);

    // Cranium: shaded round the back and below, lit on the crown.
    pen.Polygon(oval(4, 0, 52, 46), BoneShade);
    pen.Polygon(oval(-2, -6, 46, 38), Bone);
    pen.Polygon(oval(-10, -26, 16, 7, -15), BoneLight);
    // The face below the brow, the temple's hollow and the cheekbone over it.
    pen.Polygon(skull.Map({{-28, -24}, {-50, -12}, {-60, 2}, {-64, 22}, {-62, 34}, {-22, 36}, {6, 30}, {18, 16}, {0, -6}}), Bone);
    pen.Polygon(oval(-4, 17, 12, 5), BoneShade);
    pen.Polygon(bar({-40, 20}, {8, 18}, 5.0, 4.0), Bone);
    pen.Polygon(bar({-52, -14}, {-16, -20}, 5.5, 4.0), BoneLight);
    // A deep eye socket and the nose's hole at the front.
    pen.Polygon(oval(-32, 2, 15, 14), Socket);
    pen.Polygon(skull.Map({{-57, 10}, {-50, 24}, {-58, 27}, {-62, 22}}), Socket);
    for (int i = 0; i < 6; ++i) {
        const double x = -60.0 + 7.0 * i;
        const double length = i == 1 ? 45.0 : 41.0;  // one fang
        pen.Polygon(skull.Map({{x, 32}, {x + 6, 32}, {x + 5, length}, {x + 1, length}}), Tooth);
    }
    if (pose.cracks >= 1) {
        const std::vector<Point> crack = {skull.At(2, -45), skull.At(-4, -34), skull.At(4, -28), skull.At(-6, -16)};
        for (std::size_t i = 0; i + 1 < crack.size(); ++i) pen.Polygon(Capsule(crack[i], crack[i + 1], 2.2, 1.6), Ink);
    }
    if (pose.cracks >= 2) {
        const std::vector<Point> crack = {skull.At(50, -8), skull.At(38, -2), skull.At(42, 8), skull.At(28, 14)};
        for (std::size_t i = 0; i + 1 < crack.size(); ++i) pen.Polygon(Capsule(crack[i], crack[i + 1], 2.2, 1.6), Ink);
    }
    DrawJaw(pen, jaw);
}

Canvas DrawCell(const Pose& pose)
{
    const int size = SkullyArt::Design * Scale;
    Canvas c(size, size);
    const Pen pen{{c, Scale}};
    DrawTail(pen, pose);
    DrawSkull(pen, pose);
    if (pose.white > 0) c.Tint(Color{255, 255, 255, static_cast<std::uint8_t>(pose.white)});
    if (pose.red > 0) c.Tint(Color{255, 40, 36, static_cast<std::uint8_t>(pose.red)});
    // Thick enough to hold its weight once the cell is shrunk to its size.
    CreatureKit::OutlineSilhouette(c, 7, Ink);

    // Fire over the outline: the crown's flames stream back as it flies,
    // and the eye burns in its socket.
    const Frame skull = SkullFrame(pose);
    if (pose.flames > 0.0) {
        static constexpr Point bases[5] = {{-20, -40}, {-2, -46}, {16, -44}, {32, -35}, {45, -20}};
        static constexpr double heights[5] = {24, 32, 36, 30, 22};
        for (int j = 0; j < 5; ++j) {
            const double phase = 97.0 * j + 90.0 * pose.flicker;
            const double h = heights[j] * Size * pose.flames * (1.0 + 0.2 * ArtMath::SinDeg(phase));
            const Point base = skull.At(bases[j]);
            CreatureKit::Flame(pen, base.x, base.y, h, (j % 2 == 0 ? 10.0 : 8.0) * Size * std::min(1.0, pose.flames + 0.3),
                               10.0 + 4.0 * j + 5.0 * ArtMath::SinDeg(phase * 1.3 + 45.0), Ember.WithAlpha(100));
        }
    }
    if (pose.eye > 0.0) {
        const Point eye = skull.At(-33, 3);
        pen.Glow(eye.x, eye.y, 18.0 * Size * pose.eye, EyeFire.WithAlpha(static_cast<std::uint8_t>(170 * pose.eye)), 5);
        pen.Polygon(EllipsePoints(eye, 6.0 * Size * pose.eye, 5.0 * Size * pose.eye),
                    EyeCore.WithAlpha(static_cast<std::uint8_t>(255 * pose.eye)));
    }

    Canvas small = c.Downsampled(Scale);
    if (pose.dissolve > 0) CreatureKit::Dissolve(small, pose.dissolve, Ash.WithAlpha(230), 0x5C0u);
    if (pose.fade < 100) small.FadeTo(pose.fade);
    if (pose.ash > 0) {
        // Dust of what crumbled, drifting up from where the skull lay.
        const Pen dust{{small, 1}};
        Lcg random(0x5A5u);
        for (int i = 0; i < 12; ++i) {
            const double x = 70 + random.Next(150);
            const double rise = 6.0 * pose.ash + random.Next(26);
            const double y = SkullyArt::GroundY - 16 - random.Next(50) - rise;
            const int alpha = std::max(0, 200 - 24 * pose.ash - random.Next(60));
            const double r = 1.5 + random.Next(3) * 0.5;
            dust.Glow(x, y, r * 2.5, Ash.WithAlpha(static_cast<std::uint8_t>(alpha / 2)), 3);
            dust.Circle(x, y, r, Ash.WithAlpha(static_cast<std::uint8_t>(alpha)));
        }
    }
    Canvas cell = small.ShrunkTo(SkullyArt::Cell, SkullyArt::Cell);
    cell.ClearBorder(Margin);
    return cell;
}

// Hovering: the jaw chatters open and shut as the skull bobs.
Pose Hover(int i)
{
    const double a = 60.0 * i;
    Pose p;
    p.y = SkullyArt::SkullY - 4.0 * ArtMath::SinDeg(a);
    p.tilt = 2.0 * ArtMath::SinDeg(a);
    p.jaw = 4.0 + 11.0 * (1.0 - ArtMath::CosDeg(a));
    p.sway = 5.0 * ArtMath::SinDeg(a + 90.0);
    p.flicker = i;
    return p;
}

// Knocked back by a spell, the eye's fire guttering under the flash.
Pose Hit(int i)
{
    static constexpr int white[] = {220, 0, 120, 0};
    static constexpr int red[] = {0, 170, 90, 40};
    static constexpr double tilt[] = {14, 11, 7, 3};
    static constexpr double jaw[] = {30, 26, 18, 10};
    static constexpr double back[] = {10, 8, 5, 2};
    static constexpr double eye[] = {0.0, 0.3, 0.6, 0.9};
    Pose p;
    p.x += back[i];
    p.tilt = tilt[i];
    p.jaw = jaw[i];
    p.eye = eye[i];
    p.flames = 1.1 - 0.04 * i;
    p.flicker = i + 2;
    p.sway = -6.0 + 3.0 * i;
    p.white = white[i];
    p.red = red[i];
    return p;
}

Pose Death(int k)
{
    Pose p;
    if (k <= 2) {  // struck: a last red flash, the jaw gaping
        static constexpr int red[] = {200, 130, 70};
        p.x += 8.0 - 2.0 * k;
        p.tilt = 14.0 - 2.0 * k;
        p.jaw = 30.0 + 4.0 * k;
        p.flames = 1.15 - 0.1 * k;
        p.flicker = k;
        p.eye = 0.8 - 0.2 * k;
        p.sway = -6.0;
        p.cracks = k >= 1 ? 1 : 0;
        p.red = red[k];
        return p;
    }
    // The jaw breaks off and falls ahead; the flames and the eye go out and
    // the skull drops after it, rolling nose down onto the floor.
    const int t = k - 3;
    const double u = std::min(1.0, (t + 1) / 7.0);
    const double v = std::min(1.0, (t + 1) / 5.0);
    const Pose struck = Death(2);
    const Point hinge = SkullFrame(struck).At(4, 30);
    const Point jawRest{RestX - 36.0, SkullyArt::GroundY - 25.0};
    p.x = struck.x + (RestX - struck.x) * u;
    p.y = struck.y + (RestY - struck.y) * u * u;
    p.tilt = struck.tilt + (RestTilt - struck.tilt) * u;
    p.jawLoose = true;
    p.jawAt = {hinge.x + (jawRest.x - hinge.x) * v, hinge.y + (jawRest.y - hinge.y) * v * v};
    p.jawTurn = -30.0 + 30.0 * v;
    p.flames = std::max(0.0, 0.9 - 0.25 * t);
    p.flicker = k;
    p.eye = std::max(0.0, 0.4 - 0.1 * t);
    p.tailDrop = std::min(1.0, (t + 1) / 6.0);
    p.cracks = 2;
    if (k >= 11) {  // lying still, then crumbling to dust
        static constexpr int dissolve[] = {12, 32, 54, 76, 98, 120, 142, 164, 186, 208, 230, 250};
        static constexpr int fade[] = {100, 97, 92, 86, 78, 69, 59, 48, 37, 26, 16, 8};
        p.dissolve = dissolve[k - 11];
        p.fade = fade[k - 11];
        p.ash = k >= 14 ? k - 13 : 0;
    }
    return p;
}

} // namespace

Canvas SkullyArt::Sheet()
{
    Canvas sheet(Columns * Cell, Rows * Cell);
    const auto put = [&](int frame, const Canvas& cell) { sheet.Paste(cell, (frame % Columns) * Cell, (frame / Columns) * Cell); };
    for (int i = 0; i < 6; ++i) put(i, DrawCell(Hover(i)));
    for (int i = 0; i < 4; ++i) put(48 + i, DrawCell(Hit(i)));
    for (int k = 0; k < 23; ++k) put(72 + k, DrawCell(Death(k)));
    return sheet;
}
