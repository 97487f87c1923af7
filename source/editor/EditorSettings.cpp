/*
 * Keeps editor settings as properties of two children of the processor's state tree, each access
 * under the shared lock. child finds or appends a child and is called from methods that already
 * hold the lock, which the re-entrant juce::CriticalSection allows. Sizes are kept per theme,
 * indexed by the Theme value.
 */
#include "editor/EditorSettings.h"

namespace mirevault
{
namespace
{
const juce::Identifier editorType { "editor" }, sizeType { "editorSize" };
const juce::Identifier widthOfTheme[] { "rackWidth", "pedalWidth" };
const juce::Identifier heightOfTheme[] { "rackHeight", "pedalHeight" };
} // namespace

EditorSettings::EditorSettings (juce::AudioProcessorValueTreeState& tree, juce::CriticalSection& stateLock,
                                const juce::String& themeID)
    : parameters (tree),
      lock (stateLock),
      themeProperty (themeID)
{
}

juce::ValueTree EditorSettings::child (const juce::Identifier& type) const
{
    const juce::ScopedLock held (lock);
    auto found = parameters.state.getChildWithName (type);
    if (! found.isValid())
    {
        found = juce::ValueTree (type);
        parameters.state.appendChild (found, nullptr);
    }
    return found;
}

juce::ValueTree EditorSettings::editorChild()
{
    return child (editorType);
}

EditorSettings::Theme EditorSettings::theme() const
{
    const juce::ScopedLock held (lock);
    const auto stored = parameters.state.getChildWithName (editorType).getProperty (themeProperty, (int) pedal);
    // Any numeric or string value converts to int, and only one equal to rack gives rack: a stored
    // 5 reads as pedal.
    return stored.isInt() || stored.isInt64() || stored.isDouble() || stored.isString()
                   ? ((int) stored == (int) rack ? rack : pedal)
                   : pedal;
}

bool EditorSettings::hasTheme() const
{
    const juce::ScopedLock held (lock);
    return parameters.state.getChildWithName (editorType).hasProperty (themeProperty);
}

void EditorSettings::setTheme (int newTheme)
{
    const juce::ScopedLock held (lock);
    child (editorType).setProperty (themeProperty, newTheme, nullptr);
}

int EditorSettings::heldWidth (double width)
{
    if (! (width > 0.0))
        return defaultWidth;
    // Non-positive and NaN widths give 800. Others are held to [400, 3840] and truncated, so
    // 3000.7 gives 3000 and 100 gives 400.
    return (int) juce::jlimit ((double) minimumWidth, (double) maximumWidth, width);
}

int EditorSettings::heightFor (int width, float aspectRatio)
{
    // A width of 800 at a ratio of 1.6 gives 500. A ratio of 0, a negative ratio or NaN leaves the
    // height equal to the width.
    return aspectRatio > 0.0f ? juce::roundToInt ((double) width / (double) aspectRatio) : width;
}

int EditorSettings::widthOf (Theme which) const
{
    const juce::ScopedLock held (lock);
    // Unlike theme, this creates the editorSize child when it is missing.
    const auto stored = child (sizeType).getProperty (widthOfTheme[which], defaultWidth);
    return heldWidth ((double) stored);
}

void EditorSettings::storeSize (Theme which, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;

    const juce::ScopedLock held (lock);
    auto sizes = child (sizeType);
    // Only the width is held to range; the height is stored as given.
    sizes.setProperty (widthOfTheme[which], heldWidth (width), nullptr);
    sizes.setProperty (heightOfTheme[which], height, nullptr);
}

} // namespace mirevault
