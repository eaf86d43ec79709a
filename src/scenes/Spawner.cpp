/*
 * Runs a two-state switch that creates enemies on a countdown. Entering the off state finds the
 * systems and reads the stats file named after the owner; updates then watch the switch key and
 * the active flag, and ask for the other state through nextState. While on, each expiry of the
 * timer creates one object and moves it to a world point computed from the current camera.
 */
#include "Spawner.h"

#include <string>
#include <string_view>

#include "Camera.h"
#include "DesignJson.h"
#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "KeyState.h"
#include "Mat4.h"
#include "Transform.h"

namespace {

struct KindRow {
    std::string_view type;
    const char* archetype;
};

constexpr KindRow kKinds[] = {
    {"EyeBall", "eye_object"},
    {"Dog", "ENEMY_Dog"},
    {"HoC", "ENEMY_HoC"},
};

}  // namespace

std::unique_ptr<Component> Spawner::Clone() const
{
    return std::make_unique<Spawner>(*this);
}

const char* Spawner::ArchetypeFor(const std::string& type)
{
    for (const KindRow& row : kKinds) {
        if (row.type == type) {
            return row.archetype;
        }
    }
    return nullptr;
}

void Spawner::Read(const JsonValue& root)
{
    const std::vector<const JsonValue*> point = JsonRead::Elements(JsonRead::Find(&root, "Location"));
    // A missing or malformed point leaves the previous location as it was. The w of 1 lets the
    // camera's position take part in the later transform.
    if (point.size() >= 2 && JsonRead::IsNumber(point[0]) && JsonRead::IsNumber(point[1])) {
        location = Vec4{JsonRead::ToFloat(point[0]), JsonRead::ToFloat(point[1]), 0.0f, 1.0f};
    }
    std::string type;
    if (JsonRead::ReadString(&root, "Type", type)) {
        // An unknown type stores null, which turns Spawn into a no-op; a missing one keeps the
        // earlier archetype.
        archetype = ArchetypeFor(type);
    }
    JsonRead::ReadFloat(&root, "SpawnRate", spawnRate);
}

void Spawner::OnEnter()
{
    if (state != kOff) {
        return;
    }
    Engine* engine = Engine::GetInstance();
    objectManager = engine->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
    camera = GraphicsSystem::GetInstance()->camera.get();
    if (owner) {
        const std::string_view name = owner->name;
        // Split at the first underscore: "./design/Objects/Spawner_3" reads "Stats/Stats_3". Any
        // other prefix reads no file.
        const std::size_t cut = name.find('_');
        if (cut != std::string_view::npos && name.substr(0, cut) == kNamePrefix) {
            ReadDesignFile(*this, "Stats/Stats_" + std::string(name.substr(cut + 1)));
        }
    }
    input = engine->GetSystem<Input>(SystemType::Input);
}

void Spawner::OnUpdate(float dt)
{
    const bool switched = input && input->GetKey(kSwitchKey) == KeyState::Released;
    if (state == kOff) {
        if (switched) {
            active = true;
        }
        if (active) {
            nextState = kOn;
        }
        return;
    }
    if (state != kOn) {
        return;
    }
    if (switched) {
        active = false;
    }
    if (!active) {
        nextState = kOff;
    }
    // The update that switches off still counts down and may spawn once more.
    if (timer < 0.0f) {
        // At most one spawn an update. The timer is kept while off, so switching on again resumes
        // the old countdown.
        Spawn();
        timer = spawnRate;
    }
    timer -= dt;
}

void Spawner::Spawn() const
{
    // Without a camera there is no view to place the enemy in.
    if (!archetype || !objectManager || !camera) {
        return;
    }
    GameObject* spawned = objectManager->CreateObject(archetype);
    if (!spawned) {
        return;
    }
    if (auto* transform = spawned->GetComponent<Transform>(ComponentType::Transform)) {
        // Clip units to world units: the view's axes and centre, scaled by
        // half the view size, so a shaken (turned) camera turns the point too.
        const Mat4 view = Mat4::FromColumns(camera->right, camera->up, Vec4{0, 0, 1, 0}, camera->position);
        // A location of (0, 0) lands on the view's centre, and (1, 0) on the middle of its right
        // edge.
        const Mat4 toWorld = Mat4Mul(view, Mat4InverseAffine2D(camera->ProjectionMatrix()));
        transform->SetPosition(Mat4MulVec4(toWorld, location));
    }
}
