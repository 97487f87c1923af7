#include "PluginProcessor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace
{
// Deeper than anything this plug-in writes (a root and its children), with
// room to grow; the framework's parser recurses once per level.
constexpr int deepestNesting = 8;

// Reads a stored number the way it was written: plain decimal with an
// optional exponent, a point as the decimal separator whatever the locale.
bool isFiniteNumber (const juce::var& value)
{
    const auto text = value.toString().trim().toStdString();
    double number = 0.0;
    const auto [end, error] = std::from_chars (text.data(), text.data() + text.size(), number, std::chars_format::general);
    return ! text.empty() && error == std::errc() && end == text.data() + text.size() && std::isfinite (number);
}

bool holdsAt (const char* text, int length, int at, const char* token)
{
    const auto tokenLength = std::strlen (token);
    return at + static_cast<int> (tokenLength) <= length && std::memcmp (text + at, token, tokenLength) == 0;
}

// Where the text next holds `token`, at or after `from`; `length` if nowhere.
int find (const char* text, int length, int from, const char* token)
{
    for (int i = from; i < length; ++i)
        if (holdsAt (text, length, i, token))
            return i;
    return length;
}

// Whether elements in the text nest deeper than `limit`. Counts tags without
// parsing them: comments, character data and declarations are skipped whole,
// and quoted attribute values may hold any character.
bool nestsDeeperThan (const char* text, int length, int limit)
{
    int depth = 0;

    for (int i = 0; i < length; ++i)
    {
        if (text[i] != '<' || i + 1 == length)
            continue;

        if (holdsAt (text, length, i, "<!--"))
        {
            i = find (text, length, i + 4, "-->") + 2;
            continue;
        }
        if (holdsAt (text, length, i, "<![CDATA["))
        {
            i = find (text, length, i + 9, "]]>") + 2;
            continue;
        }

        const char next = text[i + 1];
        if (next == '/')
        {
            depth = std::max (0, depth - 1);
            continue;
        }
        if (next == '?' || next == '!')
            continue;

        char quote = 0;
        int end = i + 1;
        for (; end < length; ++end)
        {
            if (quote != 0)
                quote = text[end] == quote ? 0 : quote;
            else if (text[end] == '"' || text[end] == '\'')
                quote = text[end];
            else if (text[end] == '>')
                break;
        }

        const bool selfClosing = end < length && text[end - 1] == '/';
        if (! selfClosing && ++depth > limit)
            return true;
        i = end;
    }

    return false;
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
// that is not valid UTF-8 (the framework's parser would read past the end of a
// truncated multi-byte character) or that nests too deeply (it would run out
// of stack).
std::unique_ptr<juce::XmlElement> readStateXml (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 magic = 0x21324356;
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magic)
        return nullptr;

    const juce::uint32 storedLength = juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    const int length = static_cast<int> (juce::jmin (storedLength, static_cast<juce::uint32> (sizeInBytes - 8)));
    const auto* text = static_cast<const char*> (data) + 8;

    if (length <= 0 || ! juce::CharPointer_UTF8::isValidString (text, length) || nestsDeeperThan (text, length, deepestNesting))
        return nullptr;

    return juce::parseXML (juce::String::fromUTF8 (text, length));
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

void MirevaultAudioProcessor::setStateInfo (const void* data, int sizeInBytes)
{
    const auto xml = readStateXml (data, sizeInBytes);
    // The tree itself is only read under its lock: another thread may be
    // replacing it at this moment.
    if (xml != nullptr && xml->getTagName().equalsIgnoreCase (stateType))
    {
        auto state = juce::ValueTree::fromXml (*xml);
        keepCurrentValueWhereUnreadable (state, parameters);
        {
            const juce::ScopedLock held (stateLock);
            parameters.replaceState (state);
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
