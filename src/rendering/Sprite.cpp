/*
 * Copies a sprite into a fresh component, sharing its source, and frees its text.
 */
#include "Sprite.h"

std::unique_ptr<Component> Sprite::Clone() const
{
    auto copy = std::make_unique<Sprite>();
    copy->frame = frame;
    copy->alpha = alpha;
    copy->source = source;
    copy->text = text;
    return copy;
}

void Sprite::Finalize()
{
    text.clear();
    text.shrink_to_fit();
}
