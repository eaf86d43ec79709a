/*
 * Turns each of the four behaviour hooks into a log line followed by an optional callback, so a
 * test can check the order of calls and change what happens inside them. The line is written
 * first, so it shows the state before the callback could alter it.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Behavior.h"
#include "GameObject.h"

// A behaviour whose hooks tests can observe and script.
class TestBehavior : public Behavior {
public:
    TestBehavior(int initialState = 0, int initialNextState = 0) : Behavior(initialState, initialNextState) {}

    // A clone shares the log through the copied pointer, but gets its own copies of the updates so
    // far and of the callbacks.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TestBehavior>(*this); }
    void OnEnter() override
    {
        log->push_back("enter " + std::to_string(state) + " prev " + std::to_string(prevState));
        if (onEnter) onEnter(*this);
    }
    void OnUpdate(float dt) override
    {
        log->push_back("update " + std::to_string(state));
        updates.push_back(dt);
        if (onUpdate) onUpdate(*this, dt);
    }
    void OnExit() override
    {
        log->push_back("exit " + std::to_string(state));
        if (onExit) onExit(*this);
    }
    void OnCollision(GameObject* other) override
    {
        // A null owner or partner is logged as "?", for example "Mage hits ?".
        log->push_back((owner ? owner->name : std::string("?")) + " hits " + (other ? other->name : std::string("?")));
        if (onCollision) onCollision(*this, other);
    }

    // Shared so that several behaviours can write one ordered log.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::vector<float> updates;
    std::function<void(TestBehavior&)> onEnter;
    std::function<void(TestBehavior&, float)> onUpdate;
    std::function<void(TestBehavior&)> onExit;
    std::function<void(TestBehavior&, GameObject*)> onCollision;
};
