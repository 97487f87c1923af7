#pragma once

// State blocks as the plug-in stores them, made from their XML text, and a
// check that a saved block holds only what the plug-in writes.

#include "processor/StateXmlReader.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <string_view>

// The magic, the text's length, the text and a zero byte.
inline juce::MemoryBlock blockWithText (std::string_view xml)
{
    juce::MemoryBlock block (xml.size() + 9, true);
    auto* bytes = static_cast<char*> (block.getData());
    const std::uint32_t header[] { juce::ByteOrder::swapIfBigEndian (0x21324356u),
                                   juce::ByteOrder::swapIfBigEndian (static_cast<std::uint32_t> (xml.size())) };
    std::memcpy (bytes, header, sizeof (header));
    std::memcpy (bytes + 8, xml.data(), xml.size());
    return block;
}

inline juce::MemoryBlock blockWithText (const juce::String& xml)
{
    return blockWithText (std::string_view (xml.toRawUTF8(), xml.getNumBytesAsUTF8()));
}

inline juce::MemoryBlock blockWithText (const char* xml)
{
    return blockWithText (std::string_view (xml));
}

inline juce::MemoryBlock blockWithText (const std::string& xml)
{
    return blockWithText (std::string_view (xml));
}

inline std::string declaredDocument (std::string_view root, std::string_view children)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <" + std::string (root) + ">" + std::string (children) + "</"
           + std::string (root) + ">";
}

// The block's text holds the root "Parameters" with each of the parameters
// once, given the id and value attributes only, and the editor's settings at
// most once each: nothing a restore could have kept from elsewhere.
inline bool holdsOnlyWhatThePluginWrites (const juce::MemoryBlock& block, size_t parameterCount)
{
    std::uint32_t length = 0;
    if (block.getSize() >= 9)
        std::memcpy (&length, static_cast<const char*> (block.getData()) + 4, 4);
    length = juce::ByteOrder::swapIfBigEndian (length);
    if (block.getSize() < 9 || length != block.getSize() - 9)
        return false;

    const auto document = mirevault::readStateXml (std::string_view (static_cast<const char*> (block.getData()) + 8, length));
    if (! document || document->rootName != "Parameters")
        return false;

    std::set<std::string> ids, settings;
    for (const auto& child : document->children)
    {
        if (child.name == "PARAM")
        {
            if (child.attributes.size() != 2 || child.attributes[0].first != "id" || child.attributes[1].first != "value"
                || ! ids.insert (child.attributes[0].second).second)
                return false;
        }
        else if ((child.name != "editor" && child.name != "editorSize") || ! settings.insert (child.name).second)
            return false;
    }
    return ids.size() == parameterCount;
}
