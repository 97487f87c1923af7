#include "PluginProcessor.h"

#include <cmath>
#include <cstdlib>

namespace
{
bool isFiniteNumber (const juce::var& value)
{
    const auto text = value.toString().trim();
    if (text.isEmpty())
        return false;

    const auto utf8 = text.toStdString();
    char* end = nullptr;
    const double number = std::strtod (utf8.c_str(), &end);
    return end == utf8.c_str() + utf8.size() && std::isfinite (number);
}

// A stored value that is not a finite number leaves its parameter as it is;
// finite values out of range are clamped by the parameter itself.
void keepCurrentValueWhereUnreadable (juce::ValueTree& state, const juce::AudioProcessorValueTreeState& parameters)
{
    static const juce::Identifier id ("id"), value ("value");

    for (auto child : state)
    {
        if (! child.hasProperty (value) || isFiniteNumber (child[value]))
            continue;

        if (auto* current = parameters.getRawParameterValue (child[id].toString()))
            child.setProperty (value, current->load(), nullptr);
    }
}
// The container's XML, as the framework's reader takes it, but refusing text
// that is not valid UTF-8: the framework's parser would read past the end of a
// truncated multi-byte character.
std::unique_ptr<juce::XmlElement> readStateXml (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 magic = 0x21324356;
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magic)
        return nullptr;

    const juce::uint32 storedLength = juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    const int length = static_cast<int> (juce::jmin (storedLength, static_cast<juce::uint32> (sizeInBytes - 8)));
    const auto* text = static_cast<const char*> (data) + 8;

    if (length <= 0 || ! juce::CharPointer_UTF8::isValidString (text, length))
        return nullptr;

    return juce::parseXML (juce::String::fromUTF8 (text, length));
}
} // namespace

void MirevaultAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = parameters.copyState();
    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void MirevaultAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        setStateInfo (data, sizeInBytes);
        return;
    }

    const juce::MemoryBlock copy (data, data != nullptr ? static_cast<size_t> (juce::jmax (0, sizeInBytes)) : 0);
    juce::MessageManager::callAsync ([weak = std::weak_ptr<Lifetime> (lifetime), copy]
    {
        if (const auto alive = weak.lock())
        {
            const std::lock_guard<std::mutex> guard (alive->mutex);
            if (alive->owner != nullptr)
                alive->owner->setStateInfo (copy.getData(), static_cast<int> (copy.getSize()));
        }
    });
}

void MirevaultAudioProcessor::setStateInfo (const void* data, int sizeInBytes)
{
    const auto xml = readStateXml (data, sizeInBytes);
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (parameters.state.getType().toString()))
        return;

    auto state = juce::ValueTree::fromXml (*xml);
    keepCurrentValueWhereUnreadable (state, parameters);
    parameters.replaceState (state);
}
