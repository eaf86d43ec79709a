#include "Behavior.h"

void Behavior::Update(float dt)
{
    if (nextState != state) {
        OnExit();
        // read after OnExit, so a state it asks for is the one entered
        prevState = state;
        state = nextState;
        OnEnter();
    }
    OnUpdate(dt);
}
