/*
 * Sets the delay time from the host's tempo while tempo sync is on, scaling one beat by the chosen
 * subdivision's multiplier.
 */
#include "PluginProcessor.h"

#include <cmath>

double MirevaultAudioProcessor::subdivisionMultiplier (int subdivision)
{
    static constexpr double beats[] = { 1.0, 0.5, 0.25, 2.0, 4.0, 1.5, 0.75, 0.375, 3.0, 6.0,
                                        2.0 / 3.0, 1.0 / 3.0, 1.0 / 6.0, 4.0 / 3.0, 8.0 / 3.0 };
    // Subdivision 0 and anything outside 1 to 14 give one beat.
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
    // Without a finite, positive tempo from the host, the delay time is left as it is.
    if (! bpm.hasValue() || ! std::isfinite (*bpm) || *bpm <= 0.0)
        return;

    // At 120 bpm a beat lasts 500 ms; subdivision 2 multiplies it by 0.25, giving 125 ms.
    const double beatMs = 60000.0 / *bpm;
    const auto time = static_cast<float> (beatMs * subdivisionMultiplier (currentSubdivision.load()));

    // The parameter keeps whole milliseconds within its range: the host hears
    // of a change only when what it stores would change.
    const float normalised = delayTimeParameter->convertTo0to1 (time);
    if (delayTimeParameter->convertFrom0to1 (normalised) == delayTimeValue->load())
        return;

    delayTimeParameter->setValueNotifyingHost (normalised);
}
