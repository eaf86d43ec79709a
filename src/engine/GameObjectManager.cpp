#include "GameObjectManager.h"

#include "Behavior.h"
#include "CircleCollider.h"
#include "Collider.h"
#include "Transform.h"
#include "GraphicsSystem.h"
#include "JsonFile.h"
#include "JsonRead.h"
#include "ObjectReader.h"

#include <limits>

GameObjectManager::GameObjectManager() : ISystem(SystemType::GameObjectManager), graphics(GraphicsSystem::GetInstance())
{
}

GameObjectManager::~GameObjectManager() = default;

GameObject* GameObjectManager::Own(std::unique_ptr<GameObject> object)
{
    store.push_back(std::move(object));
    return store.back().get();
}

void GameObjectManager::Update(float dt)
{
    for (std::size_t i = 0; i < objects.size();) {
        GameObject* object = objects[i];
        if (object->destroyed && object->active) {
            object->FinalizeComponents();
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Components added during this turn wait for the next frame.
        const std::size_t count = object->components.size();
        for (std::size_t c = 0; c < count && c < object->components.size(); ++c) {
            object->components[c]->Update(dt);
        }
        ++i;
    }
    CheckCollisions();
}

void GameObjectManager::CheckCollisions()
{
    // Objects created by a handler join next frame, so the pass works on a
    // snapshot of who is present and which collider each has.
    const std::size_t n = objects.size();
    pass.Resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The type id names the class (and shape 0 the circle), so no
        // dynamic casts in this per-frame loop.
        auto* collider = static_cast<Collider*>(objects[i]->GetComponent(ComponentType::Collider));
        pass.colliders[i] = collider;
        pass.circles[i] = nullptr;
        pass.transforms[i] = nullptr;
        pass.kinds[i] = collider ? CollisionPass::kOther : CollisionPass::kNone;
        if (collider && collider->shape == 0 && collider->owner) {
            pass.circles[i] = static_cast<CircleCollider*>(collider);
            pass.transforms[i] = static_cast<Transform*>(collider->owner->GetComponent(ComponentType::Transform));
            if (pass.transforms[i]) {
                pass.kinds[i] = CollisionPass::kCircle;
            }
        }
    }
    pass.nextOther[n] = n;
    for (std::size_t k = n; k-- > 0;) {
        pass.nextOther[k] = pass.kinds[k] == CollisionPass::kOther ? k : pass.nextOther[k + 1];
    }
    // From here on every write to a copied position, offset or radius lands in
    // the pass's log, whoever makes it.
    const CollisionPass::Watching watching(pass);

    // Plain pointers so the pair loop keeps them in registers; handlers never
    // resize the pass.
    const unsigned char* kinds = pass.kinds.data();
    const float* xs = pass.xs.data();
    const float* ys = pass.ys.data();
    const float* radii = pass.radii.data();
    const std::size_t* nextOther = pass.nextOther.data();
    Collider* const* colliders = pass.colliders.data();

    const auto handle = [&](std::size_t i, std::size_t j) {
        Collider* ci = colliders[i];
        Collider* cj = colliders[j];
        if (!ci->owner || !cj->owner) {
            return;
        }
        // Both fetched before either handler can change anything.
        auto* bi = ci->owner->GetComponent<Behavior>(ComponentType::Behavior);
        auto* bj = cj->owner->GetComponent<Behavior>(ComponentType::Behavior);
        if (bi) {
            bi->OnCollision(objects[j]);
        }
        if (bj) {
            bj->OnCollision(objects[i]);
        }
        // Later pairs see what the handlers moved or resized.
        pass.RefreshWritten(i);
    };

    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char kindI = kinds[i];
        if (kindI == CollisionPass::kCircle) {
            // Circle against circle is CircleCollider::IsColliding's test on
            // the flat copies; entries that are not circles fail it (NaN
            // radius), and the other colliders are asked themselves, in
            // index order, between runs of circles.
            std::size_t j = i + 1;
            while (j < n) {
                const std::size_t stop = nextOther[j];
                for (; j < stop; ++j) {
                    if (CirclesTouch(xs[i], ys[i], radii[i], xs[j], ys[j], radii[j])) {
                        handle(i, j);
                    }
                }
                if (stop < n) {
                    if (colliders[i]->IsColliding(colliders[stop])) {
                        handle(i, stop);
                    }
                    j = stop + 1;
                }
            }
        } else if (kindI == CollisionPass::kOther) {
            for (std::size_t j = i + 1; j < n; ++j) {
                if (kinds[j] != CollisionPass::kNone && colliders[i]->IsColliding(colliders[j])) {
                    handle(i, j);
                }
            }
        }
    }
}

void GameObjectManager::CollisionPass::Resize(std::size_t n)
{
    colliders.resize(n);
    circles.resize(n);
    transforms.resize(n);
    kinds.resize(n);
    xs.resize(n);
    ys.resize(n);
    radii.resize(n);
    nextOther.resize(n + 1);
}

void GameObjectManager::CollisionPass::Read(std::size_t k)
{
    xs[k] = transforms[k]->position().x + circles[k]->offset().x;
    ys[k] = transforms[k]->position().y + circles[k]->offset().y;
    radii[k] = circles[k]->radius();
}

void GameObjectManager::CollisionPass::RefreshWritten(std::size_t from)
{
    if (writes.Empty()) {
        return;
    }
    if (writes.Everything()) {
        for (std::size_t k = from; k < kinds.size(); ++k) {
            if (kinds[k] == kCircle) {
                Read(k);
            }
        }
    } else {
        // Entries before `from` are done with; only circles are watched.
        for (const std::size_t k : writes.Written()) {
            if (k >= from) {
                Read(k);
            }
        }
    }
    writes.Clear();
}

GameObjectManager::CollisionPass::Watching::Watching(CollisionPass& watched) : pass(watched)
{
    pass.writes.Reset(pass.kinds.size());
    for (std::size_t k = 0; k < pass.kinds.size(); ++k) {
        if (pass.kinds[k] == kCircle) {
            pass.transforms[k]->watch.Watch(pass.writes, k);
            pass.circles[k]->watch.Watch(pass.writes, k);
            pass.Read(k);
        } else {
            pass.xs[k] = 0.0f;
            pass.ys[k] = 0.0f;
            pass.radii[k] = std::numeric_limits<float>::quiet_NaN();
        }
    }
}

GameObjectManager::CollisionPass::Watching::~Watching()
{
    for (std::size_t k = 0; k < pass.kinds.size(); ++k) {
        if (pass.kinds[k] == kCircle) {
            pass.transforms[k]->watch.Unwatch();
            pass.circles[k]->watch.Unwatch();
        }
    }
}

void GameObjectManager::Shutdown()
{
    for (GameObject* object : objects) {
        object->FinalizeComponents();
    }
}

GameObject* GameObjectManager::FindObject(std::string name) const
{
    for (GameObject* object : objects) {
        if (!object->destroyed && object->name == name) {
            return object;
        }
    }
    return nullptr;
}

GameObject* GameObjectManager::FindArchetype(std::string name) const
{
    for (GameObject* archetype : archetypes) {
        if (archetype->name == name) {
            return archetype;
        }
    }
    return nullptr;
}

void GameObjectManager::AddObject(GameObject* object)
{
    if (!object) {
        return;
    }
    const int layer = (object->layer >= 0 && object->layer <= 4) ? object->layer : 1;
    // Before (or without) a working graphics start-up there are no layers.
    if (graphics && static_cast<std::size_t>(layer) < graphics->layers.size()) {
        graphics->layers[static_cast<std::size_t>(layer)].objects.push_back(object);
    }
    objects.push_back(object);
}

GameObject* GameObjectManager::ReadAndCache(const std::string& name)
{
    JsonFile file = JsonFile::Read("../data/" + name + ".json");
    if (!file.opened) {
        return nullptr;  // nothing cached: the next request tries again
    }
    GameObject* object = Own(std::make_unique<GameObject>(name));
    if (file.parsed) {
        ReadObject(file.document, *object);
    }
    archetypes.push_back(Own(std::make_unique<GameObject>(*object)));
    return object;
}

GameObject* GameObjectManager::CreateObject(std::string name)
{
    GameObject* object = nullptr;
    if (GameObject* archetype = FindArchetype(name)) {
        object = Own(std::make_unique<GameObject>(*archetype));
    } else {
        object = ReadAndCache(name);
        if (!object) {
            return nullptr;
        }
    }
    AddObject(object);
    return object;
}

void GameObjectManager::LoadArchetype(std::string name)
{
    if (!FindArchetype(name)) {
        ReadAndCache(name);
    }
}

void GameObjectManager::PreloadList(std::string group)
{
    for (const std::string& name : ReadNameList("../data/" + group + ".json")) {
        LoadArchetype(name);
    }
}

std::vector<std::string> ReadNameList(std::string path)
{
    const JsonFile file = JsonFile::Read(path);
    if (!file.parsed) {
        return {};
    }
    return JsonRead::MemberNames(&file.document);
}
