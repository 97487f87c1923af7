#pragma once

#include "ParameterTable.h"
#include "Processor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>
#include <vector>

class MirevaultAudioProcessor : public juce::AudioProcessor,
                                private juce::AudioProcessorValueTreeState::Listener,
                                private juce::AsyncUpdater
{
public:
    MirevaultAudioProcessor();
    ~MirevaultAudioProcessor() override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    const juce::String getName() const override { return "Mirevault"; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override;

    // The factory presets, as the host's program list.
    int getNumPrograms() override;
    int getCurrentProgram() override { return currentPreset.load(); }
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    // Restores a state block, on any thread.
    void setStateInfo (const void* data, int sizeInBytes);

    // Held while the state tree's own children (the editor's settings) are read
    // or written, by saving and restoring too; never on the audio thread.
    juce::CriticalSection& getStateLock() { return stateLock; }

    // Replaces the algorithm in one slot (0 delay, 1 reverb) of both chains and
    // sends it the current parameter values; never on the audio thread.
    void setAndInitEffect (int slot, Processor::Effect effect, Processor::Change change = Processor::Change::handOver);

    // Builds the programs asked for since the last call, on the calling thread
    // (never the audio thread); the program builder calls it every few ms.
    void buildRequestedPrograms (Processor::Change change = Processor::Change::handOver);

    // Writes the tempo-synced delay time into "delayTime" when tempo sync is on.
    void hostSync();

    const std::array<juce::String, 11> effectNames;
    // In the order hosts list them (see parameterTable()).
    const std::array<juce::String, numParameters> parameterIDs;
    const juce::String themeID { "theme" };
    // The type of the state tree's root, and so the tag of a stored state.
    static constexpr const char* stateType = "Parameters";
    std::atomic<int> currentSubdivision { 0 };
    const std::vector<int> subdivisions { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 };

    juce::AudioProcessorValueTreeState parameters;

    // Length of each subdivision in beats (quarter notes).
    static double subdivisionMultiplier (int subdivision);

protected:
    // Builds the algorithm with the given number (see Processor::Effect).
    virtual std::unique_ptr<AudioEffect> buildEffect (int effect) const;

private:
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    // An open editor takes the restored settings on the message thread.
    void handleAsyncUpdate() override;

    float readParameter (const juce::String& id) const;
    void forwardToBoth (int slot, int index, float value);

    // Sends the slot's parameter values, the delay time with the given index
    // (at once or gliding), through send (index, value).
    template <typename Send>
    void sendCurrentValues (int slot, int timeIndex, Send&& send) const;

    template <typename Sample>
    void processInPieces (juce::AudioBuffer<Sample>& buffer);
    void runChains (juce::AudioBuffer<double>& buffer, int start, int numSamples);

    void requestProgram (int slot, int program);

    // Every value restored goes to the algorithms as it is, at once: the
    // first block after a restore plays the restored settings.
    void settleOnRestoredValues();

    // Builds the programs the host asks for away from the audio thread, which
    // only notes the request: it polls, so asking never signals or waits.
    class ProgramBuilder : public juce::Thread
    {
    public:
        explicit ProgramBuilder (MirevaultAudioProcessor& owner);
        ~ProgramBuilder() override;
        void run() override;

    private:
        MirevaultAudioProcessor& processor;
    };

    // Looked up once, so the audio thread never builds an ID string.
    std::atomic<float>* const tempoSyncValue;
    std::atomic<float>* const delayTimeValue;
    juce::RangedAudioParameter* const delayTimeParameter;

    juce::CriticalSection stateLock;
    // The editor's large pictures, decoded when the first editor opens and kept
    // while any processor of the process lives, so reopening costs little.
    std::shared_ptr<void> editorArtwork;
    std::array<Processor, 2> processors;
    std::atomic<int> currentPreset { 0 };
    // The program each slot should change to, 0 for none.
    std::array<std::atomic<int>, 2> requestedPrograms {};
    // One build at a time, so the last request is the one that plays.
    juce::CriticalSection buildLock;
    juce::AudioBuffer<double> doubleBuffer;
    int preparedBlockSize = 0;

    // Last: it stops before anything it builds for goes.
    ProgramBuilder programBuilder { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MirevaultAudioProcessor)
};
