/*
 * Lists the effect codes the factory can build and splits them into delays and reverbs. It also
 * turns each code into a name fragment for value-parameterised tests.
 */
#pragma once

#include "processor/EffectFactory.h"
#include "processor/Processor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

// The algorithm numbers the factory builds, for tables over every model.
inline std::vector<int> builtAlgorithms()
{
    std::vector<int> effects;
    // Codes are probed in order from analog to hall. Any code for which createEffect returns null
    // is left out, so the list holds only buildable models.
    for (int effect = Processor::analog; effect <= Processor::hall; ++effect)
        if (createEffect (effect) != nullptr)
            effects.push_back (effect);
    return effects;
}

inline bool isDelay (int effect) { return effect >= Processor::analog && effect <= Processor::digital; }

inline std::vector<int> builtDelays()
{
    auto effects = builtAlgorithms();
    effects.erase (std::remove_if (effects.begin(), effects.end(), [] (int e) { return ! isDelay (e); }), effects.end());
    return effects;
}

inline std::vector<int> builtReverbs()
{
    auto effects = builtAlgorithms();
    // isDelay serves directly as the predicate here; every built code outside analog..digital
    // counts as a reverb.
    effects.erase (std::remove_if (effects.begin(), effects.end(), isDelay), effects.end());
    return effects;
}

// "Multihead Tape" becomes "MultiheadTape" in a test name.
inline std::string algorithmName (const ::testing::TestParamInfo<int>& info)
{
    std::string name = effectName (info.param);
    // Test names may hold only letters, digits and underscores. The cast to unsigned char keeps
    // std::isalnum defined for negative char values.
    name.erase (std::remove_if (name.begin(), name.end(), [] (char c) { return ! std::isalnum (static_cast<unsigned char> (c)); }), name.end());
    return name;
}
