/*
 * Lights or dims one spell icon according to the last spell key released. Each icon reads the same
 * four keys by itself, so the icons need no contact with each other. OnUpdate picks the state and
 * OnEnter writes the matching sheet frame.
 */
#include "UISpellIconBehavior.h"

#include <cstddef>

#include "Engine.h"
#include "GameObject.h"
#include "Input.h"
#include "KeyState.h"
#include "Sprite.h"

namespace {

// The order in which the player takes the spell keys released on one update:
// the last of them picks the spell, so it alone lights its icon.
constexpr std::array<int, 4> kSelectionOrder = {'U', 'I', 'J', 'K'};

// Keeps the table lookup in range: -1 or 4 becomes 0.
int ValidIndex(int element)
{
    return element >= 0 && element < static_cast<int>(SpellIconKeys.size()) ? element : 0;
}

}  // namespace

UISpellIconBehavior::UISpellIconBehavior(int element)
    : Behavior(-1, kStart), key(SpellIconKeys[static_cast<std::size_t>(ValidIndex(element))]),
      iconIndex(ValidIndex(element))
{
}

std::unique_ptr<Component> UISpellIconBehavior::Clone() const
{
    return std::make_unique<UISpellIconBehavior>(*this);
}

void UISpellIconBehavior::Finalize()
{
    sprite = nullptr;
    input = nullptr;
}

void UISpellIconBehavior::OnEnter()
{
    if (state == kStart) {
        sprite = owner ? owner->GetComponent<Sprite>(ComponentType::Sprite) : nullptr;
        input = Engine::GetInstance()->GetSystem<Input>(SystemType::Input);
        nextState = kNormal;
    } else if (state == kNormal && sprite) {
        sprite->frame = iconIndex;
    } else if (state == kHighlighted && sprite) {
        // Icon 2 shows frame 2 when normal and frame 6 here.
        sprite->frame = iconIndex + kHighlightOffset;
    }
}

void UISpellIconBehavior::OnUpdate(float)
{
    if (!input) {
        return;
    }
    int selecting = 0;
    for (const int spellKey : kSelectionOrder) {
        // No early exit: with U and K released on one update, K overwrites U.
        if (input->GetKey(spellKey) == KeyState::Released) {
            selecting = spellKey;
        }
    }
    // Without a release the state is left alone, which keeps a highlight lit between keys.
    if (selecting != 0) {
        nextState = selecting == key ? kHighlighted : kNormal;
    }
}
