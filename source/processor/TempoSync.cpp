#include "PluginProcessor.h"

#include <cmath>
#include <limits>

namespace
{
// Equal within float precision; non-finite values only when identical.
bool sameTime (float a, float b)
{
    if (! std::isfinite (a) || ! std::isfinite (b))
        return a == b;

    const float difference = std::abs (a - b);
    return difference <= std::numeric_limits<float>::min()
        || difference < std::max (std::abs (a), std::abs (b)) * std::numeric_limits<float>::epsilon();
}
} // namespace

double MirevaultAudioProcessor::subdivisionMultiplier (int subdivision)
{
    static constexpr double beats[] = { 1.0, 0.5, 0.25, 2.0, 4.0, 1.5, 0.75, 0.375, 3.0, 6.0,
                                        2.0 / 3.0, 1.0 / 3.0, 1.0 / 6.0, 4.0 / 3.0, 8.0 / 3.0 };
    return (subdivision >= 1 && subdivision < 15) ? beats[subdivision] : 1.0;
}

void MirevaultAudioProcessor::hostSync()
{
    if (tempoSyncValue->load() < 0.5f)
        return;

    auto* host = getPlayHead();
    if (host == nullptr)
        return;

    const auto position = host->getPosition();
    if (! position.hasValue())
        return;

    const auto bpm = position->getBpm();
    if (! bpm.hasValue())
        return;

    const double beatMs = 60000.0 / *bpm;
    const auto time = static_cast<float> (beatMs * subdivisionMultiplier (currentSubdivision.load()));

    if (sameTime (time, delayTimeValue->load()))
        return;

    delayTimeParameter->setValueNotifyingHost (delayTimeParameter->convertTo0to1 (time));
}
