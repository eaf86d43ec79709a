#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Color.h"
#include "Point.h"

// An RGBA picture in memory with the few drawing helpers placeholder art
// needs. Every shape is blended over what is already there ("over"
// compositing with integer arithmetic, so results are exact and repeatable).
// Coordinates are pixel centres: (0, 0) is the top-left pixel.
class Canvas {
public:
    Canvas(int width, int height, Color background = Transparent);

    int Width() const { return width; }
    int Height() const { return height; }
    Color At(int x, int y) const;

    // Blends one pixel; positions outside the canvas are ignored.
    void Blend(int x, int y, Color color);
    // Replaces one pixel without blending.
    void Set(int x, int y, Color color);

    void Fill(Color color);
    void Rect(int x, int y, int w, int h, Color color);
    // A rectangle outline drawn inside the given bounds.
    void RectOutline(int x, int y, int w, int h, int thickness, Color color);
    void RoundedRect(int x, int y, int w, int h, int radius, Color color);
    void Circle(double cx, double cy, double radius, Color color);
    void Ellipse(double cx, double cy, double rx, double ry, Color color);
    // A ring between two radii; with fromDeg < toDeg only the part whose
    // angle (degrees, 0 = right, 90 = down) lies in that range.
    void Ring(double cx, double cy, double inner, double outer, Color color,
              double fromDeg = 0.0, double toDeg = 360.0);
    // A line with round caps.
    void Line(Point from, Point to, double thickness, Color color);
    // A filled polygon (even-odd rule on pixel centres).
    void Polygon(const std::vector<Point>& corners, Color color);
    // A closed outline through the corners.
    void PolygonOutline(const std::vector<Point>& corners, double thickness, Color color);
    // A regular hexagon with corners to the left and right.
    void Hexagon(double cx, double cy, double radius, Color color);
    void HexagonOutline(double cx, double cy, double radius, double thickness, Color color);
    // A four-pointed sparkle.
    void Sparkle(double cx, double cy, double radius, Color color);
    // Soft light: stacked translucent discs fading outward.
    void Glow(double cx, double cy, double radius, Color color, int steps = 8);
    // A vertical gradient in a number of flat bands (bands compress far
    // better than a smooth ramp and still read as a gradient).
    void VerticalGradient(int x, int y, int w, int h, Color top, Color bottom, int bands);

    // Text in the bitmap font, top-left at (x, y), each font pixel scale x scale.
    void Text(int x, int y, std::string_view text, int scale, Color color);
    // Text centred horizontally on cx.
    void TextCentered(int cx, int y, std::string_view text, int scale, Color color);
    // Centred text with a small drop shadow down and to the right.
    void TextShadowed(int cx, int y, std::string_view text, int scale, Color color, Color shadow);

    // Mirrors the rows (top row becomes bottom row).
    void FlipVertical();
    // Turns the picture half a turn (a flip of both rows and columns).
    void Rotate180();

    // Colours every clear pixel within `thickness` pixels of a solid one
    // (alpha 128 or more): a drawn outline around everything drawn so far.
    void Outline(int thickness, Color color);
    // Mixes the colour's rgb into every pixel by its alpha, keeping each
    // pixel's own alpha (a flash or tint that stays inside the shapes).
    void Tint(Color color);
    // Multiplies every alpha by percent / 100.
    void FadeTo(int percent);

    // Clears a band of this many pixels along every edge.
    void ClearBorder(int thickness);
    // Copies the other picture's pixels in, top-left at (x, y), unblended.
    void Paste(const Canvas& other, int x, int y);
    // The picture shrunk by a whole factor, each pixel the average of a
    // factor x factor block (weighted by alpha, so edges do not darken):
    // drawing large and shrinking gives smooth edges.
    Canvas Downsampled(int factor) const;
    // The picture shrunk to a size that need not divide it: each pixel the
    // alpha-weighted average of the source area it covers, partly covered
    // source pixels counting by the part covered.
    Canvas ShrunkTo(int newWidth, int newHeight) const;
    // The picture scaled by (scaleX, scaleY) and turned by angleDeg
    // (clockwise on screen, since y grows downward) about `from`, which lands
    // on `to`; each pixel takes the nearest source pixel.
    Canvas Transformed(Point from, Point to, double angleDeg, double scaleX, double scaleY) const;
    // Where Transformed with the same arguments puts the point p.
    static Point TransformedPoint(Point p, Point from, Point to, double angleDeg, double scaleX, double scaleY);

    // True when every pixel is opaque (the picture can be stored without alpha).
    bool IsOpaque() const;

    // Writes the picture as PNG (RGB when opaque, else RGBA); false on failure.
    bool WritePng(const std::string& path) const;

private:
    // Blends the colour into every pixel of the bounding box (clamped to the
    // canvas) whose centre passes inside(x, y).
    template <typename Inside>
    void FillWhere(double minX, double minY, double maxX, double maxY, Color color, Inside inside);

    int width;
    int height;
    std::vector<std::uint8_t> pixels; // RGBA, rows top first
};
