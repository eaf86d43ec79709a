/*
 * Paints a horned, winged boss in five cells: a four-frame breathing loop and one hit cell. Sheet
 * builds a Pose for each cell, and DrawCell turns its breath into a lift in pixels that the
 * body-part painters share. They run from back to front on a double-size canvas, each covering the
 * joins of the one before. The ink outline follows, then fire and glows that must not be outlined,
 * and after shrinking a soft halo. Most shapes are written once as offsets from the middle column
 * and mirrored through X.
 */
#include "HocArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ArtMath.h"
#include "CreatureKit.h"

namespace {

using CreatureKit::Capsule;
using CreatureKit::EllipsePoints;
using CreatureKit::Pen;

constexpr int Scale = 2;   // drawn at twice the cell size and shrunk, for smooth edges
constexpr int Margin = 2;  // clear pixels along each cell edge (nearest-texel sampling)
constexpr double X0 = HocArt::BodyX;  // the boss is mirrored about this column

constexpr Color Ink{24, 14, 18};
constexpr Color Skin{138, 60, 54};
constexpr Color SkinShade{98, 40, 42};
constexpr Color SkinLight{180, 96, 76};
constexpr Color Horn{230, 216, 190};
constexpr Color HornShade{170, 150, 124};
constexpr Color WingSkin{98, 56, 62};
constexpr Color WingBone{62, 34, 40};
constexpr Color Hoof{58, 48, 52};
constexpr Color Claw{238, 228, 206};
constexpr Color Leather{72, 46, 40};
constexpr Color Metal{156, 146, 134};
constexpr Color Cloth{70, 44, 58};
constexpr Color Maw{70, 16, 14};
constexpr Color EyeHot{255, 178, 52};
constexpr Color EyeCore{255, 246, 190};
constexpr Color Ember{255, 110, 36};

// Sheet fills this by position, so the order of the fields matters. The frame number affects the
// flames alone; the body follows breath and hit.
struct Pose {
    double breath = 0.0;  // 0 breathed out .. 1 chest full
    int frame = 0;        // which flicker of the flames
    bool hit = false;
};

// x mirrored to the given side of the middle: side -1 is the boss's right,
// on the viewer's left.
double X(double side, double dx) { return X0 + side * dx; }

// Flames that flicker frame to frame: each tongue's height and lean follow
// its own slow wave.
void FlameCluster(const Pen& pen, const std::vector<Point>& bases, double height, double width, const Pose& pose, int seed)
{
    const double grow = pose.hit ? 1.2 : 1.0;
    for (std::size_t j = 0; j < bases.size(); ++j) {
        // Neighbouring tongues are 97 degrees apart, so they do not rise together, and seed shifts
        // a whole cluster. Each frame adds 90 degrees, so the height wave closes after four
        // frames.
        const double phase = 97.0 * static_cast<double>(j + static_cast<std::size_t>(seed)) + 90.0 * pose.frame;
        // For the first tongue with seed 0 and height 90, frames 0 to 3 give 90, 108, 90 and 72.
        // Odd tongues are shorter and narrower to break up the row.
        const double h = height * grow * (1.0 + 0.2 * ArtMath::SinDeg(phase)) * (j % 2 == 0 ? 1.0 : 0.78);
        const double sway = 7.0 * ArtMath::SinDeg(phase * 1.3 + 45.0);
        CreatureKit::Flame(pen, bases[j].x, bases[j].y, h, width * (j % 2 == 0 ? 1.0 : 0.8), sway, Ember.WithAlpha(110));
    }
}

// The lift counts double at the top tip, 1.5 times at the wrist, once at the root and not at all
// at the two lowest tips, so the wings open upward with each breath instead of sliding as a block.
void DrawWings(const Pen& pen, double up)
{
    for (const double side : {-1.0, 1.0}) {
        const Point root{X(side, 70), 300 - up};
        const Point wrist{X(side, 196), 126 - up * 1.5};
        const Point tips[4] = {{X(side, 278), 68 - up * 2}, {X(side, 286), 196 - up}, {X(side, 266), 318}, {X(side, 210), 404}};
        // Takes the midpoint of two fingertips and pulls it a fifth of the way to the wrist. At
        // rest, offsets (278, 68) and (286, 196) give (264.8, 130.8), a hollow in the membrane's
        // edge.
        const auto sag = [&](Point a, Point b) {
            return Point{(a.x + b.x) * 0.5 * 0.8 + wrist.x * 0.2, (a.y + b.y) * 0.5 * 0.8 + wrist.y * 0.2};
        };
        const Point end{X(side, 110), 384};
        pen.Polygon({root, wrist, tips[0], sag(tips[0], tips[1]), tips[1], sag(tips[1], tips[2]), tips[2], sag(tips[2], tips[3]),
                     tips[3], sag(tips[3], end), end},
                    WingSkin);
        pen.Polygon(Capsule(root, wrist, 12, 9), WingBone);
        for (const Point& tip : tips) pen.Polygon(Capsule(wrist, tip, 6, 2.5), WingBone);
        pen.Polygon({{wrist.x, wrist.y - 6}, {X(side, 188), 96 - up * 1.5}, {X(side, 206), wrist.y - 2}}, Horn);
    }
}

// Takes no lift, so the hooves stay planted while the body breathes. The cloth is drawn last to
// cover the tops of the thighs.
void DrawLegs(const Pen& pen)
{
    for (const double side : {-1.0, 1.0}) {
        const Point hip{X(side, 58), 462}, knee{X(side, 96), 530}, ankle{X(side, 80), 590};
        pen.Polygon(Capsule(hip, knee, 42, 30), Skin);
        pen.Polygon(Capsule(knee, ankle, 26, 18), Skin);
        // Cloven hooves.
        pen.Polygon({{X(side, 58), 586}, {X(side, 104), 586}, {X(side, 112), 616}, {X(side, 50), 616}}, Hoof);
        pen.Polygon(Capsule({X(side, 81), 598}, {X(side, 81), 614}, 1.8, 1.8), Ink);
        // A spur of bone at the knee.
        pen.Polygon({{X(side, 106), 516}, {X(side, 140), 520}, {X(side, 110), 538}}, Horn);
    }
    pen.Polygon({{X(-1, 62), 452}, {X(1, 62), 452}, {X(1, 46), 566}, {X(1, 16), 544}, {X0, 580}, {X(-1, 16), 546}, {X(-1, 48), 568}},
                Cloth);
}

void DrawTorso(const Pen& pen, const Pose& pose, double up)
{
    const double w = 1.0 + 0.035 * pose.breath;
    // A full breath widens the chest by 3.5 percent, taking 112 to about 116. The upper points
    // take the whole lift, the ribs half and the hips none, so the torso stretches while its waist
    // stays joined to the legs and belt.
    pen.Polygon({{X(-1, 112 * w), 300 - up}, {X(1, 112 * w), 300 - up}, {X(1, 130 * w), 352 - up}, {X(1, 98 * w), 420 - up * 0.5},
                 {X(1, 68), 464}, {X(-1, 68), 464}, {X(-1, 98 * w), 420 - up * 0.5}, {X(-1, 130 * w), 352 - up}},
                Skin);
    // Chest and belly muscle.
    for (const double side : {-1.0, 1.0}) {
        pen.Polygon(EllipsePoints({X(side, 46 * w), 338 - up}, 42 * w, 26, side * -8.0), SkinLight);
        pen.Polygon(Capsule({X(side, 10), 366 - up}, {X(side, 84 * w), 354 - up}, 3, 2), SkinShade);
        for (int row = 0; row < 3; ++row) {
            // Lower rows rise less: with a lift of 5 they sit at 385, 408.5 and 432.
            const double y = 390 + 22.0 * row - up * (1.0 - 0.3 * row);
            pen.Polygon(EllipsePoints({X(side, 22), y}, 17, 9), SkinLight);
        }
    }
    pen.Polygon(Capsule({X0, 318 - up}, {X0, 452}, 2.2, 2.2), SkinShade);
    // Belt with a ringed buckle.
    pen.Polygon({{X(-1, 74), 446}, {X(1, 74), 446}, {X(1, 72), 474}, {X(-1, 72), 474}}, Leather);
    pen.Circle(X0, 460, 16, Metal);
    pen.Circle(X0, 460, 9, Leather);
}

// The shoulder takes the full lift, the elbow half and the wrist none. The hands therefore stay
// still, and DrawCell can place their flames at fixed heights.
void DrawArms(const Pen& pen, double up)
{
    for (const double side : {-1.0, 1.0}) {
        const Point shoulder{X(side, 142), 344 - up}, elbow{X(side, 182), 440 - up * 0.5}, wrist{X(side, 176), 522};
        // An ink line of their own parts the arms from the body behind them.
        pen.Polygon(Capsule(shoulder, elbow, 39, 31), Ink);
        pen.Polygon(Capsule(elbow, wrist, 33, 26), Ink);
        pen.Polygon(EllipsePoints({X(side, 176), 546}, 31, 27), Ink);
        // Skin goes on only after the arm's whole ink shape is down; inking each segment in turn
        // would leave a dark line across the elbow.
        pen.Polygon(Capsule(shoulder, elbow, 36, 28), Skin);
        pen.Polygon(Capsule(elbow, wrist, 30, 23), Skin);
        // A bracer, then the hand with its claws.
        pen.Polygon(Capsule({X(side, 181), 482 - up * 0.2}, {X(side, 178), 506}, 28, 26), Leather);
        pen.Polygon(Capsule({X(side, 150), 492}, {X(side, 212), 494}, 2.2, 2.2), Metal);
        pen.Polygon(EllipsePoints({X(side, 176), 546}, 28, 24), Skin);
        for (int k = 0; k < 4; ++k) {
            const double x = X(side, 156 + 13.0 * k);
            const double reach = k == 1 || k == 2 ? 590.0 : 586.0;
            pen.Polygon({{x - 5, 560}, {x + 5, 560}, {x + side * 3, reach}}, Claw);
        }
        // Shoulder muscle, armoured with bone spikes.
        pen.Polygon(EllipsePoints({X(side, 130), 330 - up}, 52, 44), Skin);
        pen.Polygon(EllipsePoints({X(side, 124), 318 - up}, 34, 20, side * 10.0), SkinLight);
        for (int k = 0; k < 3; ++k) {
            const double x = X(side, 104 + 26.0 * k);
            const double y = 292 - up + 6.0 * k;
            pen.Polygon({{x - 9 * side, y + 6}, {x + side * (10 + 6.0 * k), y - 34 + 4.0 * k}, {x + 11 * side, y + 8}}, Horn);
        }
    }
}

void DrawHead(const Pen& pen, const Pose& pose, double up)
{
    // The head moves as one piece, so each height below is its resting value plus y0.
    const double y0 = -up;
    pen.Polygon({{X(-1, 42), 268 + y0}, {X(1, 42), 268 + y0}, {X(1, 64), 314 + y0}, {X(-1, 64), 314 + y0}}, SkinShade);
    // Horns sweep out from the temples, then up; drawn before the head so
    // their roots tuck in behind it.
    for (const double side : {-1.0, 1.0}) {
        const std::vector<Point> horn =
            CreatureKit::Curve({X(side, 44), 178 + y0}, {X(side, 186), 196 + y0}, {X(side, 158), 34 + y0}, 14);
        CreatureKit::Strip(pen, horn, 25, 4, HornShade);
        // The light strip drops the tip point and shifts inward and up, leaving the darker horn
        // showing along its outer, lower side and at the point.
        std::vector<Point> inner(horn.begin(), horn.end() - 1);
        for (Point& p : inner) p.x -= side * 4.0, p.y -= 3.0;
        CreatureKit::Strip(pen, inner, 17, 3, Horn);
        for (std::size_t k = 2; k + 3 < horn.size(); k += 2) {
            const Point a = horn[k], b = horn[k + 1];
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double len = std::max(1.0, std::sqrt(dx * dx + dy * dy));
            // Follows the taper of the dark strip, from 25 at the root to 4 at the tip, so the
            // ridges fit the horn. Change both together.
            const double r = 25.0 - 21.0 * static_cast<double>(k) / (horn.size() - 1);
            pen.Polygon(Capsule({a.x - dy / len * r * 0.9, a.y + dx / len * r * 0.9}, {a.x + dy / len * r * 0.9, a.y - dx / len * r * 0.9}, 1.8, 1.4),
                        HornShade);
        }
        // Pointed ears.
        pen.Polygon({{X(side, 56), 206 + y0}, {X(side, 106), 176 + y0}, {X(side, 62), 242 + y0}}, Skin);
        pen.Polygon({{X(side, 62), 210 + y0}, {X(side, 94), 188 + y0}, {X(side, 64), 232 + y0}}, SkinShade);
    }
    pen.Polygon(EllipsePoints({X0, 206 + y0}, 66, 62), Skin);
    pen.Polygon({{X(-1, 62), 218 + y0}, {X(1, 62), 218 + y0}, {X(1, 56), 272 + y0}, {X(1, 30), 300 + y0}, {X(-1, 30), 300 + y0},
                 {X(-1, 56), 272 + y0}},
                Skin);
    // Cheekbones and a furrowed brow, its V pointing down between the eyes.
    for (const double side : {-1.0, 1.0}) {
        pen.Polygon(EllipsePoints({X(side, 44), 246 + y0}, 16, 9, side * -20.0), SkinShade);
        pen.Polygon({{X(side, 6), 214 + y0}, {X(side, 62), 186 + y0}, {X(side, 66), 200 + y0}, {X(side, 10), 226 + y0}}, SkinShade);
        pen.Polygon(Capsule({X(side, 6), 176 + y0}, {X(side, 22), 200 + y0}, 2.5, 2), SkinShade);
        // A hit squeezes the eyes to ink strokes. DrawCell skips the eye glow and bright cores on
        // the same flag, which would otherwise shine over closed eyes.
        if (pose.hit) {
            pen.Polygon(Capsule({X(side, 14), 222 + y0}, {X(side, 50), 212 + y0}, 3.2, 2.4), Ink);
        } else {
            pen.Polygon({{X(side, 12), 224 + y0}, {X(side, 32), 212 + y0}, {X(side, 54), 210 + y0}, {X(side, 38), 228 + y0}}, EyeHot);
        }
        pen.Polygon(Capsule({X(side, 6), 244 + y0}, {X(side, 12), 252 + y0}, 2.5, 2), Ink);
    }
    // The maw: fangs above, tusks rising from the jaw.
    const double open = pose.hit ? 18.0 : 4.0 * pose.breath;
    // The middle of the lower edge drops by the full opening and its corners by 0.6 of it, so the
    // jaw hangs in a point. The opening is 18 when hit and at most 4 while breathing.
    pen.Polygon({{X(-1, 42), 262 + y0}, {X(1, 42), 262 + y0}, {X(1, 34), 280 + y0 + open * 0.6}, {X0, 290 + y0 + open},
                 {X(-1, 34), 280 + y0 + open * 0.6}},
                Maw);
    for (int k = -3; k <= 3; ++k) {
        const double x = X0 + 11.0 * k;
        const double length = (k == -2 || k == 2) ? 16.0 : 9.0;
        pen.Polygon({{x - 4.5, 263 + y0}, {x + 4.5, 263 + y0}, {x, 263 + y0 + length}}, Claw);
    }
    for (const double side : {-1.0, 1.0}) {
        // The roots drop with the jaw but the tip does not, so the tusks lengthen as the mouth
        // opens.
        pen.Polygon({{X(side, 26), 294 + y0 + open}, {X(side, 40), 288 + y0 + open * 0.6}, {X(side, 44), 250 + y0}}, Claw);
    }
}

Canvas DrawCell(const Pose& pose)
{
    const int size = HocArt::Cell * Scale;
    Canvas c(size, size);
    const Pen pen{{c, Scale}};
    const double up = 5.0 * pose.breath;

    DrawWings(pen, up);
    DrawLegs(pen);
    DrawTorso(pen, pose, up);
    DrawArms(pen, up);
    DrawHead(pen, pose, up);

    // Tinting before the outline and fire keeps the flash on the body and leaves their colours
    // strong.
    if (pose.hit) c.Tint(Color{255, 255, 255, 150});
    CreatureKit::OutlineSilhouette(c, 6, Ink);

    // Fire and glowing eyes over the outline.
    const double y0 = -up;
    FlameCluster(pen, {{X0, 160 + y0}, {X0 - 26, 168 + y0}, {X0 + 26, 168 + y0}, {X0 - 46, 178 + y0}, {X0 + 46, 178 + y0}}, 90, 20,
                 pose, 0);
    for (const double side : {-1.0, 1.0}) {
        // The three tongues use phases 3 to 5 on one hand and 7 to 9 on the other, so the hands do
        // not flicker as mirror images.
        FlameCluster(pen, {{X(side, 176), 548}, {X(side, 158), 556}, {X(side, 196), 556}}, 70, 15, pose, side < 0 ? 3 : 7);
        if (!pose.hit) {
            const int glow = 130 + static_cast<int>(80 * pose.breath);
            pen.Glow(X(side, 33), 219 + y0, 24, EyeHot.WithAlpha(static_cast<std::uint8_t>(glow)), 6);
            pen.Polygon(EllipsePoints({X(side, 33), 218 + y0}, 9, 4.5, side * -18.0), EyeCore);
        }
    }
    // A brand on the chest, pulsing with the breath.
    const int brand = pose.hit ? 255 : 150 + static_cast<int>(90 * pose.breath);
    pen.Glow(X0, 396 - up * 0.7, 30, Ember.WithAlpha(static_cast<std::uint8_t>(brand * 2 / 3)), 6);
    pen.Ring(X0, 396 - up * 0.7, 12, 16, Color{255, 196, 90, static_cast<std::uint8_t>(brand)});
    pen.Polygon({{X0, 380 - up * 0.7}, {X0 + 9, 402 - up * 0.7}, {X0 - 9, 402 - up * 0.7}}, Color{255, 196, 90, static_cast<std::uint8_t>(brand)});
    if (!pose.hit) pen.Glow(X0, 278 + y0, 20, Ember.WithAlpha(120), 4);

    Canvas small = c.Downsampled(Scale);
    // A smouldering halo, so the boss stands out on the darkest ground
    // (soft anyway, so made at the final size).
    CreatureKit::OutlineSilhouette(small, 7, Ember.WithAlpha(pose.hit ? 150 : 90));
    // A wider, fainter second pass makes the halo fade outward instead of ending in one hard step.
    CreatureKit::OutlineSilhouette(small, 13, Ember.WithAlpha(pose.hit ? 70 : 36));
    // Comes last because the flames and halo may reach into the margin that has to stay clear.
    small.ClearBorder(Margin);
    return small;
}

} // namespace

Canvas HocArt::Sheet()
{
    // Rises and falls so that frame 3 leads back to frame 0 without a jump. Frames 1 and 3 share a
    // body but differ in their flames.
    static constexpr double breath[4] = {0.0, 0.5, 1.0, 0.5};
    Canvas sheet(Columns * Cell, Rows * Cell);
    for (int frame = 0; frame < 4; ++frame) sheet.Paste(DrawCell(Pose{breath[frame], frame, false}), frame * Cell, 0);
    // The hit cell holds a half breath and sits in column 4, right after the loop.
    sheet.Paste(DrawCell(Pose{0.5, 1, true}), 4 * Cell, 0);
    return sheet;
}
