#include "EffectFactory.h"

#include "Processor.h"

std::unique_ptr<AudioEffect> createEffect (int effect)
{
    switch (effect)
    {
        default:
            return nullptr;
    }
}
