#include "PluginProcessor.h"

#include "processor/StateTree.h"

#include <algorithm>
#include <string_view>

namespace
{
// Far above any state the plug-in writes (under 2 KB).
constexpr size_t largestStateText = 256 * 1024;

// The XML text of a state block: four bytes of magic, the text's length, the
// text and a zero byte. A stored length past the end of the block takes the
// bytes present, up to the zero byte. Nothing when the magic is wrong or the
// text is empty or larger than any state.
std::optional<std::string_view> stateText (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 magic = 0x21324356;
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magic)
        return std::nullopt;

    const auto* text = static_cast<const char*> (data) + 8;
    const size_t stored = juce::ByteOrder::littleEndianInt (text - 4);
    const auto present = std::min (static_cast<size_t> (sizeInBytes) - 8, largestStateText + 1);
    const auto length = stored <= present ? stored : static_cast<size_t> (std::find (text, text + present, '\0') - text);

    if (length == 0 || length > largestStateText)
        return std::nullopt;
    return std::string_view (text, length);
}
} // namespace

void MirevaultAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = [this] {
        const juce::ScopedLock held (stateLock);
        return parameters.copyState();
    }();
    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

// Restores at once, on whatever thread the host calls from: a host may read
// the parameters or save the project as soon as this returns.
void MirevaultAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    setStateInfo (data, sizeInBytes);
}

// A block the reader refuses changes nothing. The framework's own XML parser
// never sees the stored bytes: the tree is built from what the reader kept.
void MirevaultAudioProcessor::setStateInfo (const void* data, int sizeInBytes)
{
    const auto text = stateText (data, sizeInBytes);
    const auto document = text ? mirevault::readStateXml (*text) : std::nullopt;
    // The tree itself is only read under its lock: another thread may be
    // replacing it at this moment.
    if (const auto state = document ? mirevault::stateTreeFrom (*document, stateType, parameters) : std::nullopt)
    {
        {
            const juce::ScopedLock held (stateLock);
            parameters.replaceState (*state);
        }
        settleOnRestoredValues();
    }

    // An open editor takes the restored theme and size, even when nothing
    // was restored.
    if (juce::MessageManager::existsAndIsCurrentThread())
        handleAsyncUpdate();
    else
        triggerAsyncUpdate();
}
