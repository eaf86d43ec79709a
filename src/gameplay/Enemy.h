#pragma once

#include "SpellElement.h"

class GameObject;

// What every enemy shares: the damage the player takes on touching it and
// its element, by which spells hurt it.
class Enemy {
public:
    // Applies the damage of the spell `other` by the element rule, never
    // below 0; true when at least one point was dealt.
    bool TakeSpellDamage(int& health, const GameObject* other) const;

    // The points a spell of element `spell` and damage `damage` deals to an
    // enemy of element `enemy`; 0 when it deals none.
    static int SpellDamage(int spell, int enemy, float damage);

    int damage = 1;
    int element = SpellElement::None;
};
