/*
 * Gives the health bar its copy; its behaviour comes from UIBarBehavior.
 */
#include "UIHealthBehavior.h"

std::unique_ptr<Component> UIHealthBehavior::Clone() const
{
    return std::make_unique<UIHealthBehavior>(*this);
}
