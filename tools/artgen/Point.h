#pragma once

// A position on a canvas in pixels; (x, y) names the centre of pixel (x, y),
// y grows downward.
struct Point {
    double x = 0.0;
    double y = 0.0;
};
