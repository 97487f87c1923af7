#pragma once

// The note value of tempo sync: a picture of the current subdivision with a
// caption under it. Clicking the picture re-selects the same value (sending
// nothing); the editor listens to the picture to open the menu.

#include "controls/DrawableSwitch.h"
#include "controls/LatestValue.h"

namespace mirevault
{

class SubdivisionTile : public juce::Component, private juce::AudioProcessorValueTreeState::Listener
{
public:
    static constexpr int noteValues = 15;

    SubdivisionTile (juce::AudioProcessorValueTreeState& tree, const juce::String& captionText);
    ~SubdivisionTile() override;

    // Shows the picture of subdivision value key; values outside 0 … 14 change nothing.
    void setKey (int key);
    int getKey() const { return tileSwitch.getValue(); }

    void resized() override;

    DrawableSwitch& getTileSwitch() { return tileSwitch; }
    juce::Label& getCaption() { return caption; }

    float switchScale = 0.7f;
    float captionScale = 0.285f;

private:
    void parameterChanged (const juce::String&, float newValue) override;

    juce::AudioProcessorValueTreeState* parameters;
    juce::String parameterID { "subdivision" };
    std::array<DrawableSet, noteValues> pictureSets;
    DrawableSwitch tileSwitch;
    juce::Label caption;
    LatestValue latest;
};

} // namespace mirevault
