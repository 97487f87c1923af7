/*
 * Maps Processor's effect numbers to new AudioEffect instances and to display names. The names
 * array is read at effect − 1, so its entries follow the same order as the switch, from analog
 * through hall. A new algorithm needs a case in the switch and a name in the array, in the same
 * position.
 */
#include "EffectFactory.h"

#include "Processor.h"
#include "delays/AnalogDelay.h"
#include "delays/BbdAnalogDelay.h"
#include "delays/Corvelle2.h"
#include "delays/EchoSpaceDelay.h"
#include "delays/MultiheadDelay.h"
#include "reverbs/Hall1.h"
#include "reverbs/Plate2.h"
#include "reverbs/Room1.h"
#include "reverbs/ShimmerHall1.h"
#include "reverbs/Spring2.h"
#include "delays/DigitalDelay.h"

std::unique_ptr<AudioEffect> createEffect (int effect)
{
    switch (effect)
    {
        case Processor::analog: return std::make_unique<AnalogDelay>();
        case Processor::bbdAnalog: return std::make_unique<BbdAnalogDelay>();
        case Processor::corvelle: return std::make_unique<Corvelle2>();
        case Processor::echoSpace: return std::make_unique<EchoSpaceDelay>();
        case Processor::multiheadTape: return std::make_unique<MultiheadDelay>();
        case Processor::digital: return std::make_unique<DigitalDelay>();
        case Processor::shimmer: return std::make_unique<ShimmerHall1>();
        case Processor::plate: return std::make_unique<Plate2>();
        case Processor::spring: return std::make_unique<Spring2>();
        case Processor::room: return std::make_unique<Room1>();
        case Processor::hall: return std::make_unique<Hall1>();
        default:
            // Any other number gives a null pointer, which the caller must check.
            return nullptr;
    }
}

const char* effectName (int effect)
{
    static const char* const names[] = { "Analog", "BBD Analog", "Corvelle", "Echo-Space", "Multihead Tape", "Digital",
                                         "Shimmer", "Plate", "Spring", "Room", "Hall" };
    // Example: effect 6 reads names[5], "Digital"; 0 or 12 fall outside the range and give "".
    return (effect >= Processor::analog && effect <= Processor::hall) ? names[effect - 1] : "";
}
