#pragma once

#include "Scene.h"

class AudioSystem;
class Camera;
class Engine;
class GameObject;
class GameObjectManager;
class Input;

// The stand-alone level's program-wide state. Only this scene uses it; the
// moon clock, the icon, the music layer and the two cue flags outlive the
// scene, so a restart carries on where the last visit stopped.
extern int SceneLevelZone;            // zone the camera shows; 0 at each Load
extern int SceneLevelDecoratedZone;   // zone decorated last; -1 at each Load
extern float SceneLevelMoonTime;      // seconds on the scene's own moon clock; never reset
extern bool SceneLevelShopSlide;      // the shop banner slides; cleared by Init
extern int SceneLevelSelectedIcon;    // 0 light, 1 fire, 2 water, 3 electric
extern bool SceneLevelMusicPending;   // the music event is still to be posted (once a run)
extern int SceneLevelMusicLayer;      // 0 or 1
extern bool SceneLevelLayerCuePending;  // the music-layer event is to be posted

// Place a zone's tree or grass patch (frame look or look + 3 by the choice)
// and a zone's rock (frame 3 x look + choice mod 3), the look taken from
// SceneLevelZone. A missing Transform or Sprite leaves that part out.
void PlaceZoneTree(GameObject* object, int choice, float x, float y);
void PlaceZoneRock(GameObject* object, int choice, float x, float y);

// Scene 1, the endless level: no waves and no end of its own. The player
// walks right zone after zone, each new zone gets its own scattered trees,
// rocks and grass, and a handful of development keys jump to other scenes.
// The scene runs its own moon clock on the "UI_moontimer" display.
class SceneLevel : public Scene {
public:
    static constexpr int kZoneStride = 1368;  // world units between zones' first columns
    static constexpr int kColumns = 4;
    static constexpr int kColumnGap = 330;

    SceneLevel(SceneManager* owner, int sceneIndex);
    void Init() override;
    void Load() override;
    void Update(float dt) override;
    void Exit() override;

    // The moon display's frame for `timeLeft` seconds on the scene's clock.
    static int MoonFrameFor(float timeLeft);
    // The decoration look of a zone: 0 for zones 0 to 2, 1 for 3 and 4, then 2.
    static int LookOf(int zone);

    Engine* engine = nullptr;
    Input* input = nullptr;
    GameObjectManager* objectManager = nullptr;
    AudioSystem* audioSystem = nullptr;
    // The "player" found by Init, null when it has no PlayerBehavior; not owned.
    GameObject* player = nullptr;

private:
    void FindSystems();
    int Key(int virtualKey) const;
    // True when the update ends here (SPACE left for the splash).
    bool DevelopmentKeys();
    void WalkOff(Camera* camera) const;
    void KeepPlayerInView(const Camera* camera) const;
    void SceneKeys();
    void RunMoonClock(float dt) const;
    void DecorateZone() const;
    void ShowSpellIcons() const;
    void PlayMusic() const;
    void SlideShopBanner() const;
};
