// Level 4, end to end: the shipped game in a real window on the test's fixed
// clock, entered by scene index, with the real enemies. A small spell bot
// plays the mage through the platform layer's keys only (no damage taken,
// F5): it lines up with each dog, eye and then the boss, faces it and casts
// the element that hurts it most, never through a skully. What comes out is
// read as a player would see it, plus each enemy's health: every kind dying
// and removed, the dogs and the boss by spells, the skullies with the boss;
// the unicorn crossing; the cues; the winning slideshow requested; and one
// frame in which every kind is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AkCallRecorder.h"
#include "Behavior.h"
#include "Camera.h"
#include "DogBehavior.h"
#include "Enemy.h"
#include "Engine.h"
#include "EngineTestEnvironment.h"
#include "EyeBehavior.h"
#include "FramePixels.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "HoCBehavior.h"
#include "JsonFile.h"
#include "JsonRead.h"
#include "ObjectLayer.h"
#include "PlatformInput.h"
#include "RecordedGame.h"
#include "PlayerBehavior.h"
#include "SceneManager.h"
#include "ShippedGame.h"
#include "SkullyBehavior.h"
#include "SoundIds.h"
#include "SpellElement.h"
#include "TempGameTree.h"
#include "Transform.h"
#include "VirtualKeys.h"
#include "WindowTestSupport.h"

namespace {

constexpr std::int64_t kSixtiethOfASecond = 1'000'000'000 / 60;
constexpr int kLevel4 = 11;
constexpr int kWinning = 14;
constexpr int kKeyF5 = platform::VK_F1 + 4;

enum class Kind { Dog, Eye, Skully, Shot, Boss, Other };

Kind KindOf(const std::string& name)
{
    if (name == "ENEMY_Dog") return Kind::Dog;
    if (name == "eye_object") return Kind::Eye;
    if (name == "ENEMY_SkullyShot") return Kind::Shot;
    if (name == "ENEMY_HoC") return Kind::Boss;
    if (name.starts_with("ENEMY_Skully")) return Kind::Skully;
    return Kind::Other;
}

// The health an enemy's behaviour holds; -1 for anything else.
int HealthOf(const GameObject* object)
{
    const Component* behavior = object->GetComponent(ComponentType::Behavior);
    if (const auto* dog = dynamic_cast<const DogBehavior*>(behavior)) return dog->health;
    if (const auto* eye = dynamic_cast<const EyeBehavior*>(behavior)) return eye->health;
    if (const auto* skully = dynamic_cast<const SkullyBehavior*>(behavior)) return skully->health;
    if (const auto* boss = dynamic_cast<const HoCBehavior*>(behavior)) return boss->health;
    return -1;
}

int ElementOf(const GameObject* object)
{
    const auto* enemy = dynamic_cast<const Enemy*>(object->GetComponent(ComponentType::Behavior));
    return enemy ? enemy->element : SpellElement::None;
}

// The spell key that hurts an enemy of `element` most: Light hurts all
// alike, and each other element beats one.
int BestSpellKey(int element)
{
    switch (element) {
    case SpellElement::Fire: return 'K';       // Water
    case SpellElement::Lightning: return 'I';  // Fire
    case SpellElement::Water: return 'J';      // Lightning
    case SpellElement::Light: return 'I';      // plain damage; Fire's is the highest
    default: return 'U';                       // Light hurts anything
    }
}

// One enemy's life as the frames showed it.
struct EnemyLife {
    Kind kind = Kind::Other;
    int firstHealth = -1;
    int lowestHealth = -1;
    bool dying = false;       // seen on layer -1
    std::int64_t dyingFrame = -1;
    bool destroyed = false;
    std::int64_t removed = -1;  // level frame it left the live list
};

// What a target looks like to the bot.
struct Target {
    GameObject* object = nullptr;
    Vec4 at;
    int element = SpellElement::None;
    float aimY = 0.0f;   // the height to cast from
    bool clear = true;   // no skully in the way at that height
};

// Plays the mage with keys alone: up or down until level with the target,
// a tap of A or D to face it, then a short charge of the best spell and its
// release, and a pause while the cast plays.
class SpellBot {
public:
    void Frame(const Vec4& mage, bool facingRight, const Target* target)
    {
        if (phase == Phase::Casting) {
            if (--wait <= 0) {
                Set(spellKey, false);
                phase = Phase::Recovering;
                wait = 28;
            }
            return;
        }
        if (phase == Phase::Recovering) {
            if (--wait <= 0) {
                phase = Phase::Aiming;
            }
            return;
        }
        Set('A', false);
        Set('D', false);
        if (!target) {
            Set('W', false);
            Set('S', false);
            return;
        }
        const float dy = target->aimY - mage.y;
        Set('W', dy > 10.0f);
        Set('S', dy < -10.0f);
        if (std::abs(dy) > 10.0f) {
            return;
        }
        const bool wantRight = target->at.x > mage.x;
        if (wantRight != facingRight) {
            Set(wantRight ? 'D' : 'A', true);
            return;
        }
        if (!target->clear) {
            return;  // wait for the skullies to move out of the line
        }
        spellKey = BestSpellKey(target->element);
        Set(spellKey, true);
        phase = Phase::Casting;
        wait = 8;
    }

    void ReleaseAll()
    {
        for (auto& [key, held] : heldKeys) {
            if (held) {
                PlatformInput::Get().KeyUp(key);
                held = false;
            }
        }
    }

private:
    enum class Phase { Aiming, Casting, Recovering };

    void Set(int key, bool down)
    {
        bool& held = heldKeys[key];
        if (down != held) {
            down ? PlatformInput::Get().KeyDown(key) : PlatformInput::Get().KeyUp(key);
            held = down;
        }
    }

    std::map<int, bool> heldKeys;
    Phase phase = Phase::Aiming;
    int wait = 0;
    int spellKey = 'U';
};

// Pixels of a frame inside a world box, for the look at every kind.
struct BoxColours {
    int drawn = 0;  // pixels that are not the level's dark ground
    int sclera = 0;
    double scleraY = 0.0;  // mean, world units above the object's position
};

BoxColours LookInBox(const FramePixels& frame, const Camera& camera, const Vec4& centre, float halfSize)
{
    const float unitsPerPixelX = camera.width / static_cast<float>(frame.width);
    const float unitsPerPixelY = camera.height / static_cast<float>(frame.height);
    const auto px = [&](float x) { return static_cast<int>((x - camera.position.x) / unitsPerPixelX + frame.width / 2.0f); };
    const auto py = [&](float y) { return static_cast<int>((y - camera.position.y) / unitsPerPixelY + frame.height / 2.0f); };
    BoxColours colours;
    for (int y = std::max(0, py(centre.y - halfSize)); y < std::min(frame.height, py(centre.y + halfSize)); ++y) {
        for (int x = std::max(0, px(centre.x - halfSize)); x < std::min(frame.width, px(centre.x + halfSize)); ++x) {
            int r = 0;
            int g = 0;
            int b = 0;
            frame.Pixel(x, y, r, g, b);
            const bool ground = r < 70 && g < 65 && b < 80 && std::abs(r - g) < 20;
            colours.drawn += ground ? 0 : 1;
            if (r > 215 && g > 205 && b > 190) {
                ++colours.sclera;
                colours.scleraY += (y - frame.height / 2.0f) * unitsPerPixelY + camera.position.y - centre.y;
            }
        }
    }
    if (colours.sclera > 0) {
        colours.scleraY /= colours.sclera;
    }
    return colours;
}

struct KindLook {
    Kind kind;
    BoxColours colours;
};

struct Level4Record {
    std::vector<int> scenes;
    std::map<GameObject*, EnemyLife> enemies;
    std::vector<float> unicornXs;
    std::int64_t bossDestroyed = -1;  // level frame the boss was first seen destroyed
    std::int64_t bossRemoved = -1;
    std::vector<KindLook> looks;
    std::string output;
    std::vector<std::string> calls;
    std::vector<std::string> problems;
};

// The shipped level 4, with a unicorn placed should the shipped one have none.
void PrepareLevel4(const TempGameTree& tree)
{
    CopyShippedGame(tree);
    const JsonFile scene = JsonFile::Read((tree.Root() / "data" / "Scene_Level4.json").string());
    std::vector<std::string> names = JsonRead::MemberNames(&scene.document);
    if (std::find(names.begin(), names.end(), "unicorn") == names.end()) {
        names.push_back("unicorn");
    }
    std::string text = "{";
    for (const std::string& name : names) {
        text += (text.size() > 1 ? ", \"" : "\"") + name + "\": 0";
    }
    tree.Write("data/Scene_Level4.json", text + "}");
}

// A spell flies level from the mage: it meets whatever stands in its line
// first, and flies on when it misses. The skullies are left for the boss to
// take along, so the bot casts only past them: at the boss from the height
// within its reach farthest from every skully in front of it, at the others
// once no skully stands anywhere ahead at that height.
void AimPastSkullies(Target& target, const Vec4& mage, const std::vector<Vec4>& skullies)
{
    constexpr float kLine = 70.0f;  // a skully's reach plus a spell's, and some
    const bool boss = KindOf(target.object->name) == Kind::Boss;
    const auto inTheWay = [&](const Vec4& skully) {
        const float ahead = (skully.x - mage.x) * (target.at.x - mage.x);
        // The boss stops the spell; anything else may let it by.
        return boss ? ahead > 0.0f && (target.at.x - skully.x) * (target.at.x - mage.x) > 0.0f : ahead > 0.0f;
    };
    const auto nearestSkully = [&](float y) {
        float nearest = 1e9f;
        for (const Vec4& skully : skullies) {
            if (inTheWay(skully)) {
                nearest = std::min(nearest, std::abs(skully.y - y));
            }
        }
        return nearest;
    };
    if (boss) {
        float bestGap = -1.0f;
        for (float d = -90.0f; d <= 90.0f; d += 10.0f) {
            const float gap = nearestSkully(target.at.y + d);
            if (gap > bestGap) {
                bestGap = gap;
                target.aimY = target.at.y + d;
            }
        }
    }
    target.clear = nearestSkully(target.aimY) >= kLine;
}

Level4Record PlayLevel4()
{
    Level4Record record;
    RecordedGame game;
    Engine* engine = game.engine;
    SceneManager* manager = game.manager;
    GameObjectManager* objects = game.objects;
    GraphicsSystem* graphics = game.graphics;
    if (!game.Started()) {
        record.problems.push_back("the engine did not start");
        record.output = game.Finish().output;
        return record;
    }

    SpellBot bot;
    std::int64_t levelStart = -1;
    bool noDamageAsked = false;
    std::set<Kind> looked;
    std::int64_t now = 0;
    FrameLoopOptions loop;
    loop.clock = [&now] { return now += kSixtiethOfASecond; };
    loop.frameLimit = 60 * 60 * 4;
    loop.afterFrame = [&](std::int64_t frame) {
        if (frame == 0) {
            manager->RequestScene(kLevel4);
            return;
        }
        const int index = manager->current ? manager->current->index : -1;
        if (record.scenes.empty() || record.scenes.back() != index) {
            record.scenes.push_back(index);
        }
        if (index == kWinning) {
            engine->running = false;
            return;
        }
        if (index != kLevel4 || (levelStart < 0 && manager->fadingIn)) {
            bot.ReleaseAll();
            return;
        }
        if (levelStart < 0) {
            levelStart = frame;
        }
        const std::int64_t k = frame - levelStart;
        if (!noDamageAsked) {
            PlatformInput::Get().KeyDown(kKeyF5);  // read as pressed by the next update
            noDamageAsked = true;
            return;
        }
        if (k == 2) {
            PlatformInput::Get().KeyUp(kKeyF5);
        }

        GameObject* player = objects->FindObject("player");
        const auto* mage = player ? player->GetComponent<Transform>(ComponentType::Transform) : nullptr;
        const auto* behavior = player ? player->GetComponent<PlayerBehavior>(ComponentType::Behavior) : nullptr;
        if (!mage || !behavior) {
            record.problems.push_back("no mage in level 4 at frame " + std::to_string(k));
            engine->running = false;
            return;
        }

        // Every enemy: its life, and the bot's choice of target.
        std::set<GameObject*> live;
        const Target* choice = nullptr;
        Target best;
        std::vector<Vec4> skullies;  // the live ones, which a spell must not meet on its way
        float bestScore = 1e30f;
        for (GameObject* object : objects->objects) {
            if (object->name == "unicorn") {
                if (const auto* t = object->GetComponent<Transform>(ComponentType::Transform)) {
                    record.unicornXs.push_back(t->position().x);
                }
                continue;
            }
            const Kind kind = KindOf(object->name);
            if (kind == Kind::Other) {
                continue;
            }
            live.insert(object);
            EnemyLife& life = record.enemies[object];
            const int health = HealthOf(object);
            if (life.firstHealth < 0) {
                life.kind = kind;
                life.firstHealth = health;
                life.lowestHealth = health;
            }
            life.lowestHealth = std::min(life.lowestHealth, health);
            if (object->layer == ObjectLayer::Unset && !life.dying) {
                life.dying = true;
                life.dyingFrame = k;
            }
            life.destroyed = life.destroyed || object->destroyed;
            if (kind == Kind::Boss && object->destroyed && record.bossDestroyed < 0) {
                record.bossDestroyed = k;
            }
            if (object->layer != ObjectLayer::Enemy || object->destroyed || kind == Kind::Shot) {
                continue;
            }
            if (kind == Kind::Skully) {
                if (const auto* t = object->GetComponent<Transform>(ComponentType::Transform)) {
                    skullies.push_back(t->position());
                }
            }
            // Dogs and eyes first, then the boss; the skullies are left for
            // the boss to take along.
            const auto* t = object->GetComponent<Transform>(ComponentType::Transform);
            if (!t) {
                continue;
            }
            float score = std::abs(t->position().x - mage->position().x) + 4.0f * std::abs(t->position().y - mage->position().y);
            if (kind == Kind::Skully) {
                continue;
            }
            if (kind == Kind::Boss) {
                score += 1e7f;
            }
            if (score < bestScore) {
                bestScore = score;
                best = {object, t->position(), ElementOf(object), t->position().y, true};
                choice = &best;
            }
        }
        if (choice) {
            AimPastSkullies(best, mage->position(), skullies);
        }
        for (auto& [object, life] : record.enemies) {
            if (!live.count(object) && life.removed < 0) {
                life.removed = k;
                if (life.kind == Kind::Boss) {
                    record.bossRemoved = k;
                }
            }
        }

        // One look at each kind while it is whole and in view.
        const Camera& camera = *graphics->camera;
        for (GameObject* object : live) {
            const EnemyLife& life = record.enemies[object];
            const auto* t = object->GetComponent<Transform>(ComponentType::Transform);
            if (!t || life.dying || looked.count(life.kind) || life.kind == Kind::Shot ||
                std::abs(t->position().x - camera.position.x) > 400.0f ||
                std::abs(t->position().y - camera.position.y) > 250.0f) {
                continue;
            }
            looked.insert(life.kind);
            const FramePixels pixels = ReadFrame(*graphics);
            const float half = life.kind == Kind::Boss ? 150.0f : 50.0f;
            record.looks.push_back({life.kind, LookInBox(pixels, camera, t->position(), half)});
            // The last kind's first frame, for a person to look at.
            if (const char* path = std::getenv("HEXFORGE_SCREENSHOT"); path && *path) {
                WriteScreenshot(pixels, path);
            }
        }

        bot.Frame(mage->position(), behavior->facingRight, choice);
    };
    engine->RunLoop(loop);
    bot.ReleaseAll();
    RecordedGame::Result result = game.Finish();
    record.output = std::move(result.output);
    record.calls = std::move(result.calls);
    return record;
}

std::string Post(std::uint32_t id) { return "SoundEngine::PostEvent(" + AkCallRecorder::Hex(id) + ", 0)"; }

}  // namespace

TEST(EnemyEndToEnd, SpellsClearLevel4AndTheBossTakesTheSkulliesAlong)
{
    if (!CanOpenWindow()) {
        GTEST_SKIP() << "no display: the game does not start without its window";
    }
    TempGameTree tree;
    PrepareLevel4(tree);
    const Level4Record run = PlayLevel4();
    ASSERT_TRUE(run.problems.empty()) << run.problems.front();
    EXPECT_EQ(run.output.find("Error: "), std::string::npos) << run.output;
    ASSERT_FALSE(run.scenes.empty());
    EXPECT_EQ(run.scenes.back(), kWinning) << "level 4 never ended";

    // Every kind came: the spawners' dogs and eyes, the placed boss and skullies.
    std::map<Kind, int> seen;
    for (const auto& [object, life] : run.enemies) {
        ++seen[life.kind];
    }
    for (const Kind kind : {Kind::Dog, Kind::Eye, Kind::Skully, Kind::Boss}) {
        EXPECT_GT(seen[kind], 0) << static_cast<int>(kind);
    }
    EXPECT_EQ(seen[Kind::Boss], 1);

    // Each died: off the enemy layer, marked destroyed, gone from the list.
    // Dogs and the boss only die by spells; eyes may also die on touching the
    // mage; the skullies, which the bot never aims at, die with the boss.
    for (const auto& [object, life] : run.enemies) {
        const int kind = static_cast<int>(life.kind);
        if (life.kind == Kind::Shot) {
            EXPECT_GE(life.removed, 0) << "a shot outlived the level";
            continue;
        }
        EXPECT_TRUE(life.dying) << kind;
        if (life.kind == Kind::Skully) {
            continue;  // the level may end while they still crumble
        }
        EXPECT_TRUE(life.destroyed) << kind;
        EXPECT_GE(life.removed, 0) << kind;
        if (life.kind == Kind::Dog || life.kind == Kind::Boss) {
            EXPECT_EQ(life.lowestHealth, 0) << kind;
        }
    }
    // The skullies went down with the boss; one that a stray spell met on
    // its way to a dog died of it before.
    ASSERT_GE(run.bossDestroyed, 0);
    EXPECT_GE(run.bossRemoved, run.bossDestroyed);
    int withTheBoss = 0;
    for (const auto& [object, life] : run.enemies) {
        if (life.kind != Kind::Skully) {
            continue;
        }
        ASSERT_GE(life.dyingFrame, 0);
        if (life.dyingFrame >= run.bossDestroyed) {
            ++withTheBoss;
        } else {
            EXPECT_EQ(life.lowestHealth, 0) << "a skully died early, not of spells";
        }
    }
    EXPECT_GE(withTheBoss, 1);

    // The unicorn crossed to the left and came back in on the right.
    ASSERT_GE(run.unicornXs.size(), 2u);
    int leftSteps = 0;
    int wraps = 0;
    for (std::size_t i = 1; i < run.unicornXs.size(); ++i) {
        const float step = run.unicornXs[i] - run.unicornXs[i - 1];
        leftSteps += step < 0.0f ? 1 : 0;
        wraps += step > 500.0f ? 1 : 0;
    }
    EXPECT_GT(leftSteps, static_cast<int>(run.unicornXs.size()) / 2);
    EXPECT_GE(wraps, 1);

    // The cues: a dog's, a skully's or the boss's death, an eye's, the boss's hits.
    const auto posted = [&](std::uint32_t id) {
        return std::count(run.calls.begin(), run.calls.end(), Post(id));
    };
    EXPECT_GT(posted(SoundIds::Event::Hover), 0);
    EXPECT_GT(posted(SoundIds::Event::Hit), 0);
    EXPECT_GT(posted(SoundIds::Event::ElementalCast), 0);

    // A frame showed each kind drawn where it stood, the eye right way up:
    // its ball sits below the middle of the picture, under the wings.
    std::set<Kind> drawn;
    for (const KindLook& look : run.looks) {
        EXPECT_GT(look.colours.drawn, 400) << static_cast<int>(look.kind);
        drawn.insert(look.kind);
        if (look.kind == Kind::Eye) {
            ASSERT_GT(look.colours.sclera, 30);
            EXPECT_LT(look.colours.scleraY, -4.0);
        }
    }
    for (const Kind kind : {Kind::Dog, Kind::Eye, Kind::Skully, Kind::Boss}) {
        EXPECT_TRUE(drawn.count(kind)) << static_cast<int>(kind);
    }
}
