#include "Enemy.h"

#include <cmath>
#include <limits>

#include "GameObject.h"
#include "Spell.h"

namespace {
// Truncated toward zero; below one point counts as no damage.
int Points(float amount)
{
    if (!(amount >= 1.0f)) {
        return 0;  // also NaN
    }
    if (amount >= static_cast<float>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(std::trunc(amount));
}
}  // namespace

int Enemy::SpellDamage(int spell, int enemy, float damage)
{
    using namespace SpellElement;
    if (spell == Light || enemy == Light) {
        return Points(damage);
    }
    if (spell == enemy) {
        return Points(-damage);
    }
    // Each element beats one other (double damage) and grazes the one that beats it.
    int beats = None;
    int grazes = None;
    switch (spell) {
    case Fire:
        beats = Lightning;
        grazes = Water;
        break;
    case Lightning:
        beats = Water;
        grazes = Fire;
        break;
    case Water:
        beats = Fire;
        grazes = Lightning;
        break;
    default:
        return 0;
    }
    if (enemy == beats) {
        return Points(2.0f * damage);
    }
    return enemy == grazes ? 1 : 0;
}

bool Enemy::TakeSpellDamage(int& health, const GameObject* other) const
{
    const Spell* spell = other ? other->GetComponent<Spell>(ComponentType::Behavior) : nullptr;
    if (!spell) {
        return false;
    }
    const int amount = SpellDamage(spell->element, element, spell->damage);
    if (amount < 1) {
        return false;
    }
    // Subtracting in 64 bits keeps a huge hit from overflowing.
    const long long left = static_cast<long long>(health) - amount;
    health = left < 0 ? 0 : static_cast<int>(left);
    return true;
}
