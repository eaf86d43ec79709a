#include "Spell.h"

#include "Engine.h"
#include "GameObject.h"

Spell::Spell() : Behavior(-1, 0)
{
    prevState = 0;
}

// A copy keeps what to cast and from where; flight values start afresh.
Spell::Spell(const Spell& other)
    : Behavior(-1, 0), Stats(other), origin(other.origin), casterId(other.casterId), type(other.type),
      element(other.element)
{
    prevState = 0;
}

std::unique_ptr<Component> Spell::Clone() const
{
    return std::make_unique<Spell>(*this);
}

Spell* Spell::Cast()
{
    if (casterId == -1 || !origin || type == -1) {
        return nullptr;
    }
    GameObject* object = Engine::GetInstance()->CreateGameObject("Spell");
    Spell* spell = object ? object->GetComponent<Spell>(ComponentType::Behavior) : nullptr;
    if (!spell) {
        return nullptr;
    }
    spell->type = type;
    spell->casterId = casterId;
    spell->origin = origin;
    return spell;
}
