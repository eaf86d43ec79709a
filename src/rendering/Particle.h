#pragma once

#include "Vec4.h"

class QuadMesh;

// One live particle of an emitter layer, held by value in the layer's list.
// Time is counted in 1/50 s units so the tuning in the files is frame-rate free.
class Particle {
public:
    // Moves along the curve, jitters, fades and shrinks; sets lifetime to 0
    // once the particle has faded out or shrunk away.
    void Update(float dt);
    // Uploads "OPACITY" and "world" and draws the quad; the caller has made
    // the program current and bound the quad's vertex array.
    void Draw(unsigned int program, const QuadMesh* quad) const;

    float opacity = 0.0f;
    Vec4 size{0, 0, 0, 1};
    float lifetime = 0.0f;
    int rotation = 0;
    Vec4 position{0, 0, 0, 1};
    Vec4 origin{0, 0, 0, 1};
    bool movesRight = false;
    float speed = 0.0f;
    // (distance travelled along x, offset along y)
    Vec4 path{0, 0, 0, 1};
    int fullRand = 0;
    float alphaFactor = 0.0f;
    float sizeDec = 0.0f;
    float slope = 0.0f;
    int power = 0;
    // (x on the curve, constant term of the path)
    Vec4 curve{0, 0, 0, 1};
};
