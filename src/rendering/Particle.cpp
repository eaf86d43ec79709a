#include "Particle.h"

#include <glad/gl.h>

#include <cmath>

#include "GLErrorReport.h"
#include "Mat4.h"
#include "QuadMesh.h"
#include "Random.h"
#include "ShaderUniforms.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
// Above this the power is applied in one call instead of multiplication by
// multiplication, so a wild "Power" in a file cannot stall the frame.
constexpr int kMaxMultipliedPower = 64;

// Jitter term: 0 to n - 1. Callers only pass n > 0.
int Jitter(int n)
{
    return Rand() % n;
}

float CurveValue(float x, int power)
{
    if (power == 0) {
        return 1.0f;
    }
    if (power < 2) {
        return x;  // power 1 and negative powers
    }
    if (power > kMaxMultipliedPower) {
        return static_cast<float>(std::pow(static_cast<double>(x), power));
    }
    float g = x;
    for (int i = 1; i < power; ++i) {
        g *= x;
    }
    return g;
}

}  // namespace

void Particle::Update(float dt)
{
    const float k = 50.0f * dt;

    if (fullRand > 0) {
        path.x += static_cast<float>(Jitter(fullRand)) * k;
        curve.y += static_cast<float>(Jitter(fullRand)) * k;
    }

    const float step = k * speed;
    curve.x += step;
    path.x += step;

    path.y = CurveValue(curve.x, power) * slope + curve.y;

    position.x = movesRight ? origin.x + path.x : origin.x - path.x;
    position.y = origin.y + path.y;

    if (fullRand > 1) {
        // Shows from the next update, like a nudge along the direction.
        path.x += static_cast<float>(Jitter(fullRand) / 6) * k;
    }

    opacity = opacity * alphaFactor * (1.0f - k / 100.0f);
    size.x -= k * sizeDec;
    size.y -= k * sizeDec;

    if (opacity < 0.001f || size.x <= 0.0f) {
        lifetime = 0.0f;
    } else {
        lifetime -= k;
    }
}

void Particle::Draw(unsigned int program, const QuadMesh* quad) const
{
    if (program == 0 || !quad) {
        return;
    }
    ShaderUniforms::UploadFloat(program, "OPACITY", opacity);

    const Mat4 t = Mat4::Translation(position.x, position.y, 0.0f);
    const Mat4 r = Mat4Rotate(Mat4::Identity(), static_cast<float>(rotation) * kDegreesToRadians, {0, 0, 1, 0});
    const Mat4 s = Mat4::Scale(size.x, size.y, 1.0f);
    const Mat4 world = Mat4Mul(t, Mat4Mul(r, s));
    ShaderUniforms::UploadMatrix(program, "world", world);

    glDrawArrays(GL_TRIANGLES, 0, quad->vertexCount);
    ReportGLError();
}
