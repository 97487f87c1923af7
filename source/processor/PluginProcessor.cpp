#include "PluginProcessor.h"

#include "../dsp/EffectParam.h"
#include "EffectFactory.h"

#include <cmath>

namespace
{
enum ParameterIndex
{
    delayProgram,
    delayState,
    delayTime,
    delayFeedback,
    delayTone,
    delayModDepth,
    delayModRate,
    delayLevel,
    subdivision,
    tempoSync,
    reverbProgram,
    reverbState,
    reverbFeedback,
    reverbTone,
    reverbModDepth,
    reverbModRate,
    reverbShimmer,
    reverbLevel,
    dryState,
    routingMode,
    trails
};

std::array<juce::String, 11> allEffectNames()
{
    std::array<juce::String, 11> names;
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = effectName (static_cast<int> (i) + 1);
    return names;
}

float onOff (float value) { return value >= 0.5f ? 1.0f : 0.0f; }

// Copies a mono input into the second output channel.
template <typename Sample>
void spreadMonoInput (juce::AudioBuffer<Sample>& buffer, int numInputs, int numOutputs)
{
    if (numInputs == 1 && numOutputs == 2 && buffer.getNumChannels() >= 2)
        buffer.copyFrom (1, 0, buffer, 0, 0, buffer.getNumSamples());
}

// Clears the output channels that have no input, then spreads a mono input.
template <typename Sample>
void spreadInput (juce::AudioBuffer<Sample>& buffer, int numInputs, int numOutputs)
{
    for (int ch = numInputs; ch < numOutputs && ch < buffer.getNumChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());

    spreadMonoInput (buffer, numInputs, numOutputs);
}
} // namespace

MirevaultAudioProcessor::MirevaultAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      effectNames (allEffectNames()),
      parameters (*this, nullptr, "Parameters", createParameterLayout()),
      tempoSyncValue (parameters.getRawParameterValue ("tempoSync")),
      delayTimeValue (parameters.getRawParameterValue ("delayTime")),
      delayTimeParameter (parameters.getParameter ("delayTime")),
      lifetime (std::make_shared<Lifetime>())
{
    lifetime->owner = this;

    for (const auto& id : parameterIDs)
        parameters.addParameterListener (id, this);
}

MirevaultAudioProcessor::~MirevaultAudioProcessor()
{
    for (const auto& id : parameterIDs)
        parameters.removeParameterListener (id, this);

    const std::lock_guard<std::mutex> guard (lifetime->mutex);
    lifetime->owner = nullptr;
}

const juce::String MirevaultAudioProcessor::getProgramName (int index)
{
    // VST3 hosts list the single program, and a program must have a name.
    return index == 0 ? "Default" : juce::String();
}

bool MirevaultAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto input = layouts.getMainInputChannelSet();
    const auto output = layouts.getMainOutputChannelSet();

    if (input.isDisabled() || output.isDisabled())
        return false;

    if (input == juce::AudioChannelSet::mono())
        return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();

    return input == juce::AudioChannelSet::stereo() && output == juce::AudioChannelSet::stereo();
}

void MirevaultAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    preparedBlockSize = juce::jmax (1, samplesPerBlock);

    for (auto& chain : processors)
        chain.prepare (sampleRate, preparedBlockSize);

    doubleBuffer.setSize (static_cast<int> (processors.size()), preparedBlockSize);

    setAndInitEffect (Processor::delaySlot, static_cast<Processor::Effect> (juce::roundToInt (readParameter ("delayProgram"))));
    setAndInitEffect (Processor::reverbSlot, static_cast<Processor::Effect> (juce::roundToInt (readParameter ("reverbProgram"))));
}

void MirevaultAudioProcessor::releaseResources()
{
    for (auto& chain : processors)
        chain.releaseResources();
}

juce::AudioProcessorEditor* MirevaultAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

float MirevaultAudioProcessor::readParameter (const juce::String& id) const
{
    return parameters.getRawParameterValue (id)->load();
}

//==============================================================================
void MirevaultAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    processInPieces (buffer);
}

void MirevaultAudioProcessor::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    processInPieces (buffer);
}

template <typename Sample>
void MirevaultAudioProcessor::processInPieces (juce::AudioBuffer<Sample>& buffer)
{
    const juce::ScopedNoDenormals noDenormals;
    spreadInput (buffer, getTotalNumInputChannels(), getTotalNumOutputChannels());
    hostSync();

    if (preparedBlockSize == 0)
        return;

    const int numChannels = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels(), static_cast<int> (processors.size()));
    const int numSamples = buffer.getNumSamples();

    // The chains hold scratch blocks of the prepared size: longer blocks go through in pieces.
    for (int start = 0; start < numSamples; start += preparedBlockSize)
    {
        const int length = juce::jmin (preparedBlockSize, numSamples - start);

        for (int ch = 0; ch < numChannels; ++ch)
        {
            if constexpr (std::is_same_v<Sample, double>)
            {
                processors[static_cast<size_t> (ch)].process (buffer.getWritePointer (ch, start), length);
            }
            else
            {
                double* const widened = doubleBuffer.getWritePointer (ch);
                const float* const source = buffer.getReadPointer (ch, start);
                std::copy (source, source + length, widened);
                processors[static_cast<size_t> (ch)].process (widened, length);
                std::transform (widened, widened + length, buffer.getWritePointer (ch, start),
                                [] (double x) { return static_cast<float> (x); });
            }
        }
    }
}

// Bypassed, a mono input still reaches both outputs; nothing else is touched.
void MirevaultAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    spreadMonoInput (buffer, getTotalNumInputChannels(), getTotalNumOutputChannels());
}

void MirevaultAudioProcessor::processBlockBypassed (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    spreadMonoInput (buffer, getTotalNumInputChannels(), getTotalNumOutputChannels());
}

//==============================================================================
void MirevaultAudioProcessor::setAndInitEffect (int slot, Processor::Effect effect)
{
    for (size_t chainIndex = 0; chainIndex < processors.size(); ++chainIndex)
    {
        auto& chain = processors[chainIndex];

        if (chain.replaceEffect (slot, [effect] { return createEffect (effect); }))
        {
            sendCurrentValues (chain, slot);
            chain.forward (slot, EffectParam::internalDry, 0.0f);
            chain.forward (slot, EffectParam::trails, onOff (readParameter ("trails")));
        }

        chain.setDryOn (readParameter ("dryState") >= 0.5f);
        chain.setRoutingMode (juce::roundToInt (readParameter ("routingMode")));

        if (chainIndex == 1)
            chain.forward (slot, EffectParam::channel, 1.0f);

        chain.forward (Processor::delaySlot, EffectParam::lfoPhase, 0.0f);
        chain.forward (Processor::reverbSlot, EffectParam::lfoPhase, 0.0f);
    }
}

void MirevaultAudioProcessor::sendCurrentValues (Processor& chain, int slot)
{
    const auto send = [&] (int index, const char* id, float divisor)
    { chain.forward (slot, index, readParameter (id) / divisor); };

    if (slot == Processor::delaySlot)
    {
        chain.forward (slot, EffectParam::state, onOff (readParameter ("delayState")));
        send (EffectParam::timeImmediate, "delayTime", 1.0f);
        send (EffectParam::feedback, "delayFeedback", 100.0f);
        send (EffectParam::tone, "delayTone", 100.0f);
        send (EffectParam::modDepth, "delayModDepth", 100.0f);
        send (EffectParam::modRate, "delayModRate", 1.0f);
        send (EffectParam::level, "delayLevel", 100.0f);
    }
    else
    {
        chain.forward (slot, EffectParam::state, onOff (readParameter ("reverbState")));
        send (EffectParam::feedback, "reverbFeedback", 100.0f);
        send (EffectParam::tone, "reverbTone", 100.0f);
        send (EffectParam::modDepth, "reverbModDepth", 100.0f);
        send (EffectParam::modRate, "reverbModRate", 1.0f);
        send (EffectParam::shimmer, "reverbShimmer", 100.0f);
        send (EffectParam::level, "reverbLevel", 100.0f);
    }
}

void MirevaultAudioProcessor::forwardToBoth (int slot, int index, float value)
{
    for (auto& chain : processors)
        chain.forward (slot, index, value);
}

void MirevaultAudioProcessor::parameterChanged (const juce::String& parameterID, float value)
{
    const auto found = std::find (parameterIDs.begin(), parameterIDs.end(), parameterID);
    if (found == parameterIDs.end())
        return;

    constexpr int delay = Processor::delaySlot;
    constexpr int reverb = Processor::reverbSlot;

    switch (static_cast<int> (std::distance (parameterIDs.begin(), found)))
    {
        case delayProgram: setAndInitEffect (delay, static_cast<Processor::Effect> (static_cast<int> (value))); break;
        case delayState: forwardToBoth (delay, EffectParam::state, value); break;
        case delayTime: forwardToBoth (delay, EffectParam::time, value); break;
        case delayFeedback: forwardToBoth (delay, EffectParam::feedback, value / 100.0f); break;
        case delayTone: forwardToBoth (delay, EffectParam::tone, value / 100.0f); break;
        case delayModDepth: forwardToBoth (delay, EffectParam::modDepth, value / 100.0f); break;
        case delayModRate: forwardToBoth (delay, EffectParam::modRate, value); break;
        case delayLevel: forwardToBoth (delay, EffectParam::level, value / 100.0f); break;
        case subdivision:
        {
            const auto i = static_cast<int> (value);
            currentSubdivision = (i >= 0 && i < static_cast<int> (subdivisions.size())) ? subdivisions[static_cast<size_t> (i)] : subdivisions[0];
            break;
        }
        case tempoSync: break;
        case reverbProgram: setAndInitEffect (reverb, static_cast<Processor::Effect> (static_cast<int> (value))); break;
        case reverbState: forwardToBoth (reverb, EffectParam::state, value); break;
        case reverbFeedback: forwardToBoth (reverb, EffectParam::feedback, value / 100.0f); break;
        case reverbTone: forwardToBoth (reverb, EffectParam::tone, value / 100.0f); break;
        case reverbModDepth: forwardToBoth (reverb, EffectParam::modDepth, value / 100.0f); break;
        case reverbModRate: forwardToBoth (reverb, EffectParam::modRate, value); break;
        case reverbShimmer: forwardToBoth (reverb, EffectParam::shimmer, value / 100.0f); break;
        case reverbLevel: forwardToBoth (reverb, EffectParam::level, value / 100.0f); break;
        case dryState:
            for (auto& chain : processors)
                chain.setDryOn (value != 0.0f);
            break;
        case routingMode:
            for (auto& chain : processors)
                chain.setRoutingMode (static_cast<int> (value));
            break;
        case trails:
            forwardToBoth (delay, EffectParam::trails, value);
            forwardToBoth (reverb, EffectParam::trails, value);
            break;
        default: break;
    }
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new MirevaultAudioProcessor();
}
