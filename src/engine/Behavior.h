#pragma once

#include "Component.h"

// Base of all per-object game logic. Update is the state driver: a pending
// change runs OnExit (old state), then OnEnter (new state), then OnUpdate.
class Behavior : public Component {
public:
    Behavior(int initialState, int initialNextState)
        : Component(ComponentType::Behavior), state(initialState), nextState(initialNextState)
    {
    }

    void Update(float dt) final;

    virtual void OnEnter() = 0;
    virtual void OnUpdate(float dt) = 0;
    virtual void OnExit() = 0;
    virtual void OnCollision(GameObject* other) = 0;

    int prevState = -1;
    int state;
    int nextState;
};
