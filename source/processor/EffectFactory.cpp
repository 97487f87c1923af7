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

const char* effectName (int effect)
{
    static const char* const names[] = { "Analog", "BBD Analog", "Corvelle", "Echo-Space", "Multihead Tape", "Digital",
                                         "Shimmer", "Plate", "Spring", "Room", "Hall" };
    return (effect >= Processor::analog && effect <= Processor::hall) ? names[effect - 1] : "";
}
