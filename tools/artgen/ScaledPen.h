#pragma once

#include <vector>

#include "Canvas.h"

// Draws on a canvas kept at `scale` times the picture's final size, taking
// every position and length in final pixels; shrinking the canvas afterwards
// (Canvas::Downsampled) gives the shapes smooth edges.
struct ScaledPen {
    Canvas& c;
    int scale = 2;

    Point P(double x, double y) const { return {x * scale, y * scale}; }
    void Circle(double x, double y, double r, Color col) const { c.Circle(x * scale, y * scale, r * scale, col); }
    void Ellipse(double x, double y, double rx, double ry, Color col) const
    {
        c.Ellipse(x * scale, y * scale, rx * scale, ry * scale, col);
    }
    void Ring(double x, double y, double inner, double outer, Color col) const
    {
        c.Ring(x * scale, y * scale, inner * scale, outer * scale, col);
    }
    void Line(double x0, double y0, double x1, double y1, double thickness, Color col) const
    {
        c.Line(P(x0, y0), P(x1, y1), thickness * scale, col);
    }
    void Polygon(std::vector<Point> points, Color col) const
    {
        for (Point& p : points) p = P(p.x, p.y);
        c.Polygon(points, col);
    }
    void Glow(double x, double y, double r, Color col, int steps = 8) const
    {
        c.Glow(x * scale, y * scale, r * scale, col, steps);
    }
    void Sparkle(double x, double y, double r, Color col) const { c.Sparkle(x * scale, y * scale, r * scale, col); }
};
