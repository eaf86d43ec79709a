#pragma once

#include "ParticleEmitter.h"

// The menu-style scenes let the scene emitter's layers 0 and 1 follow the
// mouse; without a scene emitter there is no trail.
inline void TrailCursor()
{
    if (SceneEmitter) {
        SceneEmitter->SetLayerToMouse(0);
        SceneEmitter->SetLayerToMouse(1);
    }
}
