/*
 * Unit tests for readStateXml, which returns an optional document: empty when the text leaves the
 * grammar the plug-in writes, otherwise the root's name and its direct children with their
 * attribute values decoded. The limits deepestStateNesting and mostStateAttributes are each tried
 * at their value and one past it.
 */
#include "processor/StateXmlReader.h"

#include <gtest/gtest.h>

#include <string>

using mirevault::deepestStateNesting;
using mirevault::mostStateAttributes;
using mirevault::readStateXml;

namespace
{
// Gives a nesting depth of exactly levels, with the closing tags balanced.
std::string nested (size_t levels)
{
    std::string text;
    for (size_t i = 0; i < levels; ++i)
        text += "<a>";
    for (size_t i = 0; i < levels; ++i)
        text += "</a>";
    return text;
}

// One element with count empty attributes, named n0, n1 and so on.
std::string withAttributes (size_t count)
{
    std::string text = "<a";
    for (size_t i = 0; i < count; ++i)
        text += " n" + std::to_string (i) + "=\"\"";
    return text + "/>";
}
} // namespace

TEST (StateXmlReader, AcceptsOnlyTheGrammarThePluginWrites)
{
    struct Case
    {
        std::string text;
        bool accepted;
    };

    // A declaration needs version first and no unknown pseudo-attributes; other processing
    // instructions are refused. Whitespace may follow the name in a closing tag but not precede
    // it. References above 0x10FFFF, to control characters, or that are empty or unterminated are
    // refused. Whitespace after the root is fine.
    const Case cases[] = {
        { "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <P/>", true },
        { "<?xml version='1.0' encoding='utf-8' standalone='yes'?><P/>", true },
        { "<P/>", true },
        { "<?xml encoding=\"UTF-8\"?><P/>", false },
        { "<?xml version=\"1.0\" other=\"1\"?><P/>", false },
        { "<?xml-stylesheet href=\"x\"?><P/>", false },
        { "", false },
        { "just text", false },
        { nested (deepestStateNesting), true },
        { nested (deepestStateNesting + 1), false },
        { withAttributes (mostStateAttributes), true },
        { withAttributes (mostStateAttributes + 1), false },
        { "<P><a v=\"</a>\"/></P>", true },
        { "<P></P >", true },
        { "<P></ P>", false },
        { "<P></P\n>", true },
        { "<P v=\"&#x10FFFF;&#9;&#65;\"/>", true },
        { "<P v=\"&#x110000;\"/>", false },
        { "<P v=\"&#x1;\"/>", false },
        { "<P v=\"&#;\"/>", false },
        { "<P v=\"&amp\"/>", false },
        { "<P>\x01</P>", false },
        { "<P/>\n\t ", true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (readStateXml (c.text).has_value(), c.accepted) << c.text;
}

TEST (StateXmlReader, KeepsTheRootsChildrenWithTheirValuesDecoded)
{
    // Root attributes, text and grandchildren are dropped. Attribute order is kept, and the value
    // decodes to 12<"'>.
    const auto document = readStateXml ("<Root skipped=\"1\">text<PARAM id=\"a&amp;b\" value='&#x31;&#50;&lt;&quot;&apos;&gt;'/>"
                                        "<outer k=\"v\"><inner dropped=\"1\"/></outer><last/></Root>");
    ASSERT_TRUE (document.has_value());
    EXPECT_EQ (document->rootName, "Root");
    ASSERT_EQ (document->children.size(), 3u);

    const auto& param = document->children[0];
    EXPECT_EQ (param.name, "PARAM");
    ASSERT_EQ (param.attributes.size(), 2u);
    EXPECT_EQ (param.attributes[0], (std::pair<std::string, std::string> ("id", "a&b")));
    EXPECT_EQ (param.attributes[1], (std::pair<std::string, std::string> ("value", "12<\"'>")));
    EXPECT_EQ (document->children[1].name, "outer");
    EXPECT_EQ (document->children[1].attributes.size(), 1u);
    EXPECT_EQ (document->children[2].name, "last");
}
