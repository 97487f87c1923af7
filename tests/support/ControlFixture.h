#pragma once

// A processor with its parameter tree for controls to bind to, and a record
// of what the host hears from it.

#include "MessagePump.h"
#include "ProcessorHelpers.h"

#include <gtest/gtest.h>

#include <map>

// Counts what a host is told: changed values and touch gestures, by parameter.
class HostRecorder : public juce::AudioProcessorListener
{
public:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { ++changes[index]; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { ++begins[index]; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { ++ends[index]; }

    std::map<int, int> changes, begins, ends;
};

// The editor a knob hands its modifier keys to.
struct EditorStandIn : juce::Component
{
    void modifierKeysChanged (const juce::ModifierKeys& mods) override
    {
        ++modifierChanges;
        lastModifiers = mods;
    }

    int modifierChanges = 0;
    juce::ModifierKeys lastModifiers;
};

struct ControlFixture : ::testing::Test
{
    ControlFixture() { processor->addListener (&host); }
    ~ControlFixture() override { processor->removeListener (&host); }

    juce::AudioProcessorValueTreeState& tree() { return processor->parameters; }

    juce::RangedAudioParameter& parameter (const juce::String& id) { return *tree().getParameter (id); }

    int indexOf (const juce::String& id) { return parameter (id).getParameterIndex(); }
    int changesOf (const juce::String& id) { return host.changes[indexOf (id)]; }
    int gesturesOf (const juce::String& id)
    {
        EXPECT_EQ (host.begins[indexOf (id)], host.ends[indexOf (id)]) << id << ": every gesture ends";
        return host.begins[indexOf (id)];
    }

    float value (const juce::String& id) { return valueOf (*processor, id); }
    void set (const juce::String& id, float v) { setValue (*processor, id, v); }

    // Sets a parameter from another thread, as automation does, and waits for it.
    void setFromAnotherThread (const juce::String& id, float v)
    {
        std::thread automation ([this, id, v] { set (id, v); });
        automation.join();
    }

    std::unique_ptr<MirevaultAudioProcessor> processor = makePreparedProcessor();
    HostRecorder host;
    EditorStandIn editor;
};

// A bitmap picture set whose three pictures are solid squares of three shades
// of one colour.
inline std::array<std::shared_ptr<juce::Image>, 3> solidImageSet (juce::Colour colour)
{
    std::array<std::shared_ptr<juce::Image>, 3> set;
    for (size_t i = 0; i < set.size(); ++i)
    {
        auto image = std::make_shared<juce::Image> (juce::Image::ARGB, 40, 40, true);
        juce::Graphics (*image).fillAll (colour.darker (0.3f * (float) i));
        set[i] = image;
    }
    return set;
}

// A vector picture set of three rectangles of the given aspect ratio.
inline std::array<std::shared_ptr<juce::Drawable>, 3> rectangleSet (juce::Colour colour, float aspectRatio = 1.0f)
{
    std::array<std::shared_ptr<juce::Drawable>, 3> set;
    for (auto& drawable : set)
    {
        auto rectangle = std::make_shared<juce::DrawableRectangle>();
        rectangle->setRectangle ({ { 0.0f, 0.0f }, { 10.0f * aspectRatio, 0.0f }, { 0.0f, 10.0f } });
        rectangle->setFill (colour);
        drawable = rectangle;
    }
    return set;
}
