#pragma once

// Reads the XML text of a stored state, and no more of XML than the plug-in
// writes: an optional declaration, one root element, elements with attributes,
// character data, the five predefined entities and numeric character
// references (attribute values may also hold a plain "<", as the framework's
// own parser allows). Comments, processing instructions, document types and CDATA
// sections are refused, as are text that is not valid UTF-8, elements nested
// deeper than deepestStateNesting and elements with more than
// mostStateAttributes attributes. The reader never recurses; its time and
// memory grow linearly with the text.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mirevault
{

// Well past the root and its children that the plug-in writes.
constexpr size_t deepestStateNesting = 8;
// The plug-in writes at most four attributes to an element.
constexpr size_t mostStateAttributes = 32;

struct StoredElement
{
    std::string name;
    // In the order written, references replaced by the characters they name.
    std::vector<std::pair<std::string, std::string>> attributes;
};

struct StoredDocument
{
    std::string rootName;
    // The root's own children, in order; elements nested deeper are checked
    // and dropped.
    std::vector<StoredElement> children;
};

// The document the text holds, or nothing when the reader refuses the text.
std::optional<StoredDocument> readStateXml (std::string_view text);

} // namespace mirevault
