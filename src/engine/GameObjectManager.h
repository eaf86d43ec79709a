#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GameObject.h"
#include "ISystem.h"
#include "WriteWatch.h"

class CircleCollider;
class Collider;
class GraphicsSystem;
class Transform;

// Owns every game object: the live ones in creation order and one archetype
// per name. Nothing it creates is freed before the program ends, because
// render layers and behaviours keep plain pointers to removed objects.
class GameObjectManager : public ISystem {
public:
    GameObjectManager();
    ~GameObjectManager() override;

    void Init() override {}
    // Updates the live objects, removes destroyed active ones, then collides.
    void Update(float dt) override;
    void Draw() override {}
    // Finalises the components of every live object.
    void Shutdown() override;

    // A clone of the cached archetype, or the object read from
    // "../data/" + name + ".json"; null when that file cannot be opened.
    GameObject* CreateObject(std::string name);
    GameObject* FindObject(std::string name) const;
    GameObject* FindArchetype(std::string name) const;
    void AddObject(GameObject* object);
    void LoadArchetype(std::string name);
    void PreloadList(std::string group);
    void CheckCollisions();

    std::vector<GameObject*> objects;
    std::vector<GameObject*> archetypes;
    GraphicsSystem* graphics = nullptr;

private:
    // Reads the object file and caches its archetype; null when the file
    // cannot be opened. The object read is owned but not yet live.
    GameObject* ReadAndCache(const std::string& name);
    GameObject* Own(std::unique_ptr<GameObject> object);

    std::vector<std::unique_ptr<GameObject>> store;

    // Scratch state of the collision pass, kept to avoid reallocating every
    // frame: who takes part, and the circles as flat values for the pair loop.
    struct CollisionPass {
        static constexpr unsigned char kNone = 0;
        static constexpr unsigned char kCircle = 1;
        static constexpr unsigned char kOther = 2;
        void Resize(std::size_t n);
        // Copies the centre and radius of circle k into the flat values.
        void Read(std::size_t k);
        // Re-reads the circles from `from` on that were written since the last call.
        void RefreshWritten(std::size_t from);

        // For its lifetime the circles' records report their writes to
        // `writes`. It starts by reading every circle, and gives the other
        // entries a NaN radius so that the flat test never passes for them.
        class Watching {
        public:
            explicit Watching(CollisionPass& watched);
            ~Watching();
            Watching(const Watching&) = delete;
            Watching& operator=(const Watching&) = delete;

        private:
            CollisionPass& pass;
        };

        std::vector<Collider*> colliders;
        std::vector<CircleCollider*> circles;
        std::vector<Transform*> transforms;
        std::vector<unsigned char> kinds;
        std::vector<float> xs;
        std::vector<float> ys;
        std::vector<float> radii;
        // nextOther[k]: the first entry from k on that is neither empty nor
        // a circle, or n; n + 1 entries.
        std::vector<std::size_t> nextOther;
        WriteLog writes;
    };
    CollisionPass pass;
};

// Member names of the JSON object in the file, in file order; empty on any failure.
std::vector<std::string> ReadNameList(std::string path);
