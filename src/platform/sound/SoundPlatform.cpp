/*
 * Builds the single sound state on the first call and returns it afterwards.
 */
#include "SoundPlatform.h"

SoundPlatform& SoundPlatform::Get()
{
    static SoundPlatform platform;
    return platform;
}
