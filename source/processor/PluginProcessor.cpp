/*
 * The host-facing side of the plugin: it builds the host parameters from the parameter table,
 * listens to every one of them, and drives two chains, one per output channel, that run a delay
 * slot and a reverb slot. Values an algorithm takes are forwarded to both chains as they change. A
 * change of program in a slot is only noted by the listener and built later, either by the program
 * builder thread every few ms or at once when rendering offline, always under buildLock. Audio is
 * widened to double where needed and runs through the chains in pieces no longer than the prepared
 * block size.
 */
#include "PluginProcessor.h"

#include "editor/PluginEditor.h"

#include "../dsp/EffectParam.h"
#include "EffectFactory.h"
#include "FactoryPresets.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Kept in table order, so parameterIDs[i] names the same parameter as parameterTable()[i] and the
// preset values indexed by i.
std::array<juce::String, numParameters> allParameterIDs()
{
    std::array<juce::String, numParameters> ids;
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = parameterTable()[i].id;
    return ids;
}

// Names are numbered from 1: entry 0 holds effectName (1), entry 10 holds effectName (11).
std::array<juce::String, 11> allEffectNames()
{
    std::array<juce::String, 11> names;
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = effectName (static_cast<int> (i) + 1);
    return names;
}

// The switch point is half way: 0.49 reads as off, while 0.5 and 0.7 read as on.
float onOff (float value) { return value >= 0.5f ? 1.0f : 0.0f; }

// Copies a mono input into the second output channel.
template <typename Sample>
void spreadMonoInput (juce::AudioBuffer<Sample>& buffer, int numInputs, int numOutputs)
{
    // Acts only on a mono input feeding a stereo output, copying channel 0 over channel 1.
    if (numInputs == 1 && numOutputs == 2 && buffer.getNumChannels() >= 2)
        buffer.copyFrom (1, 0, buffer, 0, 0, buffer.getNumSamples());
}

// Clears the output channels that have no input, then spreads a mono input.
template <typename Sample>
void spreadInput (juce::AudioBuffer<Sample>& buffer, int numInputs, int numOutputs)
{
    // A host may leave stale data in output channels that have no input, so they are cleared
    // before anything reads them.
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
      parameterIDs (allParameterIDs()),
      parameters (*this, nullptr, stateType, createParameterLayout()),
      tempoSyncValue (parameters.getRawParameterValue ("tempoSync")),
      delayTimeValue (parameters.getRawParameterValue ("delayTime")),
      delayTimeParameter (parameters.getParameter ("delayTime"))
{
    // One listener serves all 21 IDs, and parameterChanged tells them apart by ID.
    for (const auto& id : parameterIDs)
        parameters.addParameterListener (id, this);
}

MirevaultAudioProcessor::~MirevaultAudioProcessor()
{
    // Stops a pending handleAsyncUpdate from running on a processor being destroyed. The program
    // builder is declared last, so it is destroyed and stopped first.
    cancelPendingUpdate();
    for (const auto& id : parameterIDs)
        parameters.removeParameterListener (id, this);
}

int MirevaultAudioProcessor::getNumPrograms()
{
    // Reports at least one program even when the preset list is empty.
    return juce::jmax (1, static_cast<int> (factoryPresets().size()));
}

const juce::String MirevaultAudioProcessor::getProgramName (int index)
{
    const auto& presets = factoryPresets();
    // An index outside the list gets an empty name.
    return juce::isPositiveAndBelow (index, static_cast<int> (presets.size())) ? presets[static_cast<size_t> (index)].name : juce::String();
}

// Every parameter takes the preset's value at once; the programs among them
// are built once, and heard as any program change is.
void MirevaultAudioProcessor::setCurrentProgram (int index)
{
    const auto& presets = factoryPresets();
    if (! juce::isPositiveAndBelow (index, static_cast<int> (presets.size())))
        return;

    // Stored before the values are set, so getCurrentProgram already answers the new index while
    // listeners react to each value.
    currentPreset.store (index);
    const auto& table = parameterTable();
    for (size_t i = 0; i < table.size(); ++i)
    {
        auto* parameter = parameters.getParameter (table[i].id);
        // Preset values are plain values in table order; convertTo0to1 maps each onto the
        // normalised range the host works in.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (presets[static_cast<size_t> (index)].values[i]));
    }
    // Hosts read every value again (a VST3 host hears "parameter values changed").
    updateHostDisplay (ChangeDetails().withProgramChanged (true));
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
    // Clamped to at least 1: a host passing 0 would otherwise stop processInPieces from ever
    // advancing.
    preparedBlockSize = juce::jmax (1, samplesPerBlock);

    for (auto& chain : processors)
        chain.prepare (sampleRate, preparedBlockSize);

    // One double channel per chain, used to widen float blocks.
    doubleBuffer.setSize (static_cast<int> (processors.size()), preparedBlockSize);

    // buildLock is reentrant, so setAndInitEffect can take it again below. Pending requests are
    // cleared so the builder thread does not replay a stale one after these builds.
    const juce::ScopedLock building (buildLock);
    for (auto& request : requestedPrograms)
        request.store (0);
    // Both slots are rebuilt from their current program parameters, with a cut rather than a
    // handover.
    for (const auto [slot, id] : { std::pair (Processor::delaySlot, "delayProgram"), std::pair (Processor::reverbSlot, "reverbProgram") })
        setAndInitEffect (slot, static_cast<Processor::Effect> (juce::roundToInt (readParameter (id))), Processor::Change::cut);
}

void MirevaultAudioProcessor::releaseResources()
{
    for (auto& chain : processors)
        chain.releaseResources();
}

// A tail longer than an hour is as good as endless to a host, and the VST3
// wrapper turns seconds into a 32-bit sample count.
double MirevaultAudioProcessor::getTailLengthSeconds() const
{
    constexpr double endless = 3600.0;
    double longest = 0.0;
    for (const auto& chain : processors)
        longest = std::max (longest, chain.getTailSeconds());
    // For example, a longest tail of 5000 s is reported as infinity, while 12 s is reported as 12.
    return longest > endless ? std::numeric_limits<double>::infinity() : longest;
}

juce::AudioProcessorEditor* MirevaultAudioProcessor::createEditor()
{
    // The artwork is created only for the first editor this processor opens, and later editors
    // reuse it.
    if (editorArtwork == nullptr)
        editorArtwork = std::make_shared<juce::SharedResourcePointer<mirevault::EditorArtwork>>();
    return new MirevaultAudioProcessorEditor (*this, parameters);
}

void MirevaultAudioProcessor::handleAsyncUpdate()
{
    // Does nothing when no editor is open or the open one is of another type.
    if (auto* editor = dynamic_cast<MirevaultAudioProcessorEditor*> (getActiveEditor()))
        editor->stateRestored();
}

float MirevaultAudioProcessor::readParameter (const juce::String& id) const
{
    // Reads the plain, unnormalised value through the tree's atomic, with no lock taken.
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
    // Input spreading and tempo sync happen even before prepareToPlay, so an unprepared processor
    // still passes its input through.
    spreadInput (buffer, getTotalNumInputChannels(), getTotalNumOutputChannels());
    hostSync();

    if (preparedBlockSize == 0)
        return;

    // For example, with a mono output only chain 0 runs, and chain 1 stays untouched.
    const int numChannels = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels(), static_cast<int> (processors.size()));
    const int numSamples = buffer.getNumSamples();

    // The chains hold scratch blocks of the prepared size: longer blocks go through in pieces.
    for (int start = 0; start < numSamples; start += preparedBlockSize)
    {
        // A block of 1000 samples with 512 prepared runs as a piece of 512 followed by a piece of
        // 488.
        const int length = juce::jmin (preparedBlockSize, numSamples - start);

        for (int ch = 0; ch < numChannels; ++ch)
        {
            if constexpr (std::is_same_v<Sample, double>)
            {
                // Double buffers are processed in place, with no copy.
                processors[static_cast<size_t> (ch)].process (buffer.getWritePointer (ch, start), length);
            }
            else
            {
                // Float samples are widened into this chain's scratch channel, processed there,
                // then narrowed back into the host buffer at the same offset.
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
std::unique_ptr<AudioEffect> MirevaultAudioProcessor::buildEffect (int effect) const
{
    // Kept virtual so a subclass can supply other algorithms for the same numbers.
    return createEffect (effect);
}

// A value on its way to an algorithm: switches as 0 or 1, the rest scaled.
static float forAlgorithm (const ParameterFacts& facts, float value)
{
    // For example, a divisor of 1000 turns 400 into 0.4, and a toggle at 0.7 is sent as 1.
    return facts.kind == ParameterFacts::Kind::toggle ? onOff (value) : value / facts.divisor;
}

template <typename Send>
void MirevaultAudioProcessor::sendCurrentValues (int slot, int timeIndex, Send&& send) const
{
    // Only entries for this slot that have an algorithm index are sent. The time parameter's index
    // is swapped for timeIndex, so the caller chooses between setting it at once and gliding to
    // it.
    for (const auto& facts : parameterTable())
        if (facts.slot == slot && facts.effectIndex >= 0)
            send (facts.effectIndex == EffectParam::time ? timeIndex : facts.effectIndex, forAlgorithm (facts, readParameter (facts.id)));
}

// The new algorithm gets every current value before it is offered, its
// smoothing settled, so it plays its first block exactly as set; the chain
// hands over to it from the one it replaces. Its modulation starts at the
// channel's phase; the other slot's runs on untouched.
void MirevaultAudioProcessor::setAndInitEffect (int slot, Processor::Effect effect, Processor::Change change)
{
    const juce::ScopedLock building (buildLock);
    // Read once, so every chain's new algorithm and every chain's own trails setting agree.
    const float trailsOn = onOff (readParameter ("trails"));

    for (size_t chainIndex = 0; chainIndex < processors.size(); ++chainIndex)
    {
        auto& chain = processors[chainIndex];
        const auto setUp = [&] (AudioEffect& fresh)
        {
            const auto send = [&fresh] (int index, float value) { fresh.setParam (index, value); };
            sendCurrentValues (slot, EffectParam::timeImmediate, send);
            // The chain adds the dry signal itself in Processor::process, so the algorithm's own
            // dry share is set to 0.
            send (EffectParam::internalDry, 0.0f);
            send (EffectParam::trails, trailsOn);
            // Only the second chain is told it is channel 1; the first keeps the algorithm's
            // default.
            if (chainIndex == 1)
                send (EffectParam::channel, 1.0f);
            send (EffectParam::lfoPhase, 0.0f);
        };

        // Set before the replacement, so the handover that follows already knows the current
        // trails setting.
        chain.setTrails (trailsOn != 0.0f);
        // filled tells whether the slot actually received a new algorithm; only then are values
        // forwarded a second time.
        const bool filled = chain.replaceEffect (slot, [this, effect] { return buildEffect (effect); }, setUp, change);

        chain.setDryOn (readParameter ("dryState") >= 0.5f);
        chain.setRoutingMode (juce::roundToInt (readParameter ("routingMode")));

        // A value changed on another thread while the algorithm was being
        // built went to its predecessor; unchanged values change nothing.
        if (filled)
        {
            const auto forward = [&chain, slot] (int index, float value) { chain.forward (slot, index, value); };
            // Here the time uses the gliding index, because the algorithm may already be playing.
            sendCurrentValues (slot, EffectParam::time, forward);
            forward (EffectParam::trails, onOff (readParameter ("trails")));
        }
    }
}

void MirevaultAudioProcessor::buildRequestedPrograms (Processor::Change change)
{
    const juce::ScopedLock building (buildLock);
    for (int slot : { Processor::delaySlot, Processor::reverbSlot })
        if (const int program = requestedPrograms[static_cast<size_t> (slot)].exchange (0); program != 0)
            setAndInitEffect (slot, static_cast<Processor::Effect> (program), change);

    // Frees the algorithms the audio thread has finished with, while buildLock is still held.
    for (auto& chain : processors)
        chain.freeFinished();
}

// Playing, the request waits for the program builder, a few ms at most.
// Rendering offline, the host waits for every block anyway: the program is
// built at once, so a render hears the change exactly where it was asked for.
void MirevaultAudioProcessor::requestProgram (int slot, int program)
{
    // A new request overwrites an unbuilt one: asking for 2 and then 3 before the builder runs
    // builds only 3.
    requestedPrograms[static_cast<size_t> (slot)].store (program);
    if (isNonRealtime())
        buildRequestedPrograms();
}

void MirevaultAudioProcessor::settleOnRestoredValues()
{
    // Pending programs are built with a cut first, so the values that follow reach the algorithms
    // that will actually play.
    buildRequestedPrograms (Processor::Change::cut);

    for (auto& chain : processors)
        for (int slot : { Processor::delaySlot, Processor::reverbSlot })
        {
            // Each chain and slot gets every current value at once and is told to snap its
            // smoothing at the next block.
            sendCurrentValues (slot, EffectParam::timeImmediate, [&chain, slot] (int index, float value) { chain.forward (slot, index, value); });
            chain.snapAtNextBlock (slot);
        }
}

MirevaultAudioProcessor::ProgramBuilder::ProgramBuilder (MirevaultAudioProcessor& owner)
    : juce::Thread ("Mirevault program builder"), processor (owner)
{
    // The thread starts here, and because programBuilder is the last member, every member it uses
    // already exists.
    startThread();
}

// Waits up to two seconds for the polling loop to notice that it should exit.
MirevaultAudioProcessor::ProgramBuilder::~ProgramBuilder() { stopThread (2000); }

void MirevaultAudioProcessor::ProgramBuilder::run()
{
    constexpr int pollMilliseconds = 5;
    while (! threadShouldExit())
    {
        // Each pass takes buildLock, so a pass cannot overlap a build started on another thread.
        processor.buildRequestedPrograms();
        wait (pollMilliseconds);
    }
}

void MirevaultAudioProcessor::forwardToBoth (int slot, int index, float value)
{
    for (auto& chain : processors)
        chain.forward (slot, index, value);
}

// Values an algorithm takes go to both chains' algorithms in their slot;
// the rest act on the chains or the processor.
void MirevaultAudioProcessor::parameterChanged (const juce::String& parameterID, float value)
{
    const auto& table = parameterTable();
    // A linear search over the table on every change; an unknown ID is ignored.
    const auto facts = std::find_if (table.begin(), table.end(), [&parameterID] (const ParameterFacts& s) { return parameterID == s.id; });
    if (facts == table.end())
        return;

    // Values an algorithm takes return early, and every parameter left is handled by its ID below.
    if (facts->slot >= 0 && facts->effectIndex >= 0)
    {
        forwardToBoth (facts->slot, facts->effectIndex, forAlgorithm (*facts, value));
        return;
    }

    // The cast truncates, so a whole-numbered choice value maps straight to a program number.
    if (parameterID == "delayProgram")
        requestProgram (Processor::delaySlot, static_cast<int> (value));
    else if (parameterID == "reverbProgram")
        requestProgram (Processor::reverbSlot, static_cast<int> (value));
    else if (parameterID == "subdivision")
    {
        const auto i = static_cast<int> (value);
        // An index outside the list falls back to the first subdivision: 20 becomes
        // subdivisions[0].
        currentSubdivision = (i >= 0 && i < static_cast<int> (subdivisions.size())) ? subdivisions[static_cast<size_t> (i)] : subdivisions[0];
    }
    else if (parameterID == "dryState")
    {
        for (auto& chain : processors)
            chain.setDryOn (value != 0.0f);
    }
    else if (parameterID == "routingMode")
    {
        for (auto& chain : processors)
            chain.setRoutingMode (static_cast<int> (value));
    }
    else if (parameterID == "trails")
    {
        for (auto& chain : processors)
            chain.setTrails (value >= 0.5f);
        // Trails also goes to the algorithms in both slots of both chains, in addition to the
        // chains themselves.
        for (const int slot : { Processor::delaySlot, Processor::reverbSlot })
            forwardToBoth (slot, EffectParam::trails, value);
    }
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The entry point the plugin wrappers call to create a processor instance.
    return new MirevaultAudioProcessor();
}
