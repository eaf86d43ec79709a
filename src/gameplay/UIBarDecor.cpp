/*
 * Clones the decor through its copy constructor; the caller owns the result.
 */
#include "UIBarDecor.h"

std::unique_ptr<Component> UIBarDecor::Clone() const
{
    return std::make_unique<UIBarDecor>(*this);
}
