#pragma once

// The editor's own settings, kept in the plug-in's state so that they travel
// with the project: the theme ("editor"/"theme") and the window width of each
// theme ("editorSize"). Every read and write holds the state lock, which the
// processor's save and restore hold too, so a host saving on another thread
// never sees the tree half-changed.

#include <juce_audio_processors/juce_audio_processors.h>

namespace mirevault
{

class EditorSettings
{
public:
    enum Theme
    {
        rack = 0,
        pedal = 1
    };

    static constexpr int defaultWidth = 800, minimumWidth = 400, maximumWidth = 3840;

    EditorSettings (juce::AudioProcessorValueTreeState& parameters, juce::CriticalSection& lock,
                    const juce::String& themeID);

    // The "editor" child of the state, created if missing.
    juce::ValueTree editorChild();

    // The stored theme; a missing or unknown value reads as the pedal.
    Theme theme() const;
    bool hasTheme() const;
    void setTheme (int theme);

    // The width last used in a theme, held to the allowed range; 800 when
    // none was stored.
    int widthOf (Theme) const;

    // Stores a theme's window size; sizes of 0 or less are not stored.
    void storeSize (Theme, int width, int height);

    static int heldWidth (double width);

    // The window's height at a width for a width-over-height ratio, rounded
    // to the nearest pixel as the window's resizing rounds it, so that a
    // window sized by the host opens again at the very same size.
    static int heightFor (int width, float aspectRatio);

private:
    juce::ValueTree child (const juce::Identifier& type) const;

    juce::AudioProcessorValueTreeState& parameters;
    juce::CriticalSection& lock;
    juce::Identifier themeProperty;
};

} // namespace mirevault
