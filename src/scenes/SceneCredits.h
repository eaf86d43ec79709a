#pragma once

#include "Scene.h"

// The credits page shown, 0 to 3; 4 ends the credits. Raised by the
// "CreditsNext" button action.
extern int CreditsPage;

// The credits pages. Its own logic comes later; for now it has
// only the shared scene bodies, and nothing calls its Load yet, so it is
// entered without objects.
class SceneCredits : public Scene {
public:
    SceneCredits(SceneManager* owner, int sceneIndex);
    void Load() override;
    void Exit() override;
};
