#include "UIMoveIndicator.h"

std::unique_ptr<Component> UIMoveIndicator::Clone() const
{
    return std::make_unique<UIMoveIndicator>(*this);
}
