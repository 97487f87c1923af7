/*
 * Checks and reads a stored state's XML in one forward pass, with a single cursor `at` that every
 * Reader method moves forward. document() first checks the whole text as UTF-8 and reads an
 * optional declaration. It then alternates characterData() with start and end tags, keeping the
 * names of open elements on a vector instead of recursing. Only elements whose parent is the root
 * are kept; the root's own attributes are parsed and then dropped. Any step that fails ends the
 * read with nothing, never a partial document.
 */
#include "processor/StateXmlReader.h"

#include <algorithm>

namespace mirevault
{
namespace
{
bool isSpace (char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isNameStart (unsigned char c)
{
    // Every byte from 0x80 up counts. The whole text is checked as UTF-8 before any name is read,
    // so such bytes always arrive as whole characters.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

bool isNameCharacter (unsigned char c) { return isNameStart (c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// The characters an XML document may hold.
bool isXmlCharacter (char32_t c)
{
    return c == 0x9 || c == 0xa || c == 0xd || (c >= 0x20 && c <= 0xd7ff) || (c >= 0xe000 && c <= 0xfffd)
           || (c >= 0x10000 && c <= 0x10ffff);
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF, and
// only characters XML allows.
bool isXmlUtf8 (std::string_view text)
{
    // The smallest code point each count of continuation bytes may carry; a value below it is an
    // overlong form.
    constexpr char32_t smallestOfLength[] { 0, 0x80, 0x800, 0x10000 };

    for (size_t i = 0; i < text.size();)
    {
        const auto lead = static_cast<unsigned char> (text[i]);
        // Continuation bytes used as a lead, the overlong leads 0xc0 and 0xc1, and leads from 0xf5
        // up all map to 4, which the next check refuses.
        const size_t extra = lead < 0x80 ? 0 : lead < 0xc2 ? 4 : lead < 0xe0 ? 1 : lead < 0xf0 ? 2 : lead < 0xf5 ? 3 : 4;
        // The character needs `extra` bytes after its lead, so a sequence cut off by the end of
        // the text is refused.
        if (extra > 3 || text.size() - i <= extra)
            return false;

        // The lead keeps only its payload bits. For C3 A9, c starts at 3 and becomes (3 << 6) |
        // 0x29 = 0xe9.
        auto c = static_cast<char32_t> (extra == 0 ? lead : lead & (0x3f >> extra));
        for (size_t k = 1; k <= extra; ++k)
        {
            const auto next = static_cast<unsigned char> (text[i + k]);
            if ((next & 0xc0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3f);
        }

        // isXmlCharacter also refuses surrogates and FFFE and FFFF. F4 90 80 80 decodes to
        // 0x110000 and fails here.
        if (c < smallestOfLength[extra] || ! isXmlCharacter (c))
            return false;
        i += extra + 1;
    }
    return true;
}

void appendUtf8 (std::string& out, char32_t c)
{
    if (c < 0x80)
    {
        out += static_cast<char> (c);
        return;
    }
    const int extra = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    out += static_cast<char> ((0xf00 >> extra) | (c >> (6 * extra)));
    for (int k = extra - 1; k >= 0; --k)
        out += static_cast<char> (0x80 | ((c >> (6 * k)) & 0x3f));
}

int digitValue (char c, int base)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool equalsIgnoringCase (std::string_view a, std::string_view b)
{
    const auto lower = [] (char c) { return c >= 'A' && c <= 'Z' ? static_cast<char> (c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal (a.begin(), a.end(), b.begin(), [&] (char x, char y) { return lower (x) == lower (y); });
}

class Reader
{
public:
    explicit Reader (std::string_view textToRead) : text (textToRead) {}

    std::optional<StoredDocument> document()
    {
        // The declaration is read only when "<?xml" opens the text. Nothing may come before it,
        // and a byte-order mark makes the following tag fail.
        if (! isXmlUtf8 (text) || (skip ("<?xml") && ! declaration()))
            return std::nullopt;
        skipSpace();

        StoredDocument read;
        StoredElement root;
        bool closed = false;
        if (! startTag (root, closed))
            return std::nullopt;
        read.rootName = std::move (root.name);

        std::vector<std::string> open;
        if (! closed)
            open.push_back (read.rootName);

        while (! open.empty())
        {
            if (! characterData())
                return std::nullopt;

            if (skip ("</"))
            {
                if (! endTag (open.back()))
                    return std::nullopt;
                open.pop_back();
                continue;
            }

            StoredElement element;
            if (! startTag (element, closed))
                return std::nullopt;
            // Measured before the new element is pushed: a size of 1 means only the root is open,
            // so this element is its direct child.
            const bool childOfRoot = open.size() == 1;
            if (! closed)
            {
                // Only elements that stay open count toward the limit, so with eight open, a
                // self-closing element one level deeper is still accepted.
                if (open.size() == deepestStateNesting)
                    return std::nullopt;
                open.push_back (element.name);
            }
            if (childOfRoot)
                read.children.push_back (std::move (element));
        }

        skipSpace();
        // Anything but whitespace after the root's end tag, such as a second root, refuses the
        // whole document.
        return at == text.size() ? std::optional<StoredDocument> (std::move (read)) : std::nullopt;
    }

private:
    bool skip (std::string_view token)
    {
        if (text.substr (at, token.size()) != token)
            return false;
        at += token.size();
        return true;
    }

    bool skipSpace()
    {
        const auto from = at;
        while (at < text.size() && isSpace (text[at]))
            ++at;
        return at > from;
    }

    // After "<?xml": the version 1.0, optionally the encoding UTF-8 and
    // whether the document stands alone.
    bool declaration()
    {
        StoredElement declared;
        // A space must follow "<?xml", so "<?xml-stylesheet" is refused. The pseudo-attributes use
        // the tag parser, so they must end in "?>" and may not repeat.
        if (! isSpace (peek()) || attributes (declared) != TagEnd::declaration)
            return false;

        bool hasVersion = false;
        for (const auto& [name, value] : declared.attributes)
        {
            // Version must be present and exactly "1.0", in any order. Encoding may differ from
            // "UTF-8" only in letter case, and any other name refuses the declaration.
            if (name == "version")
                hasVersion = value == "1.0";
            else if (! ((name == "encoding" && equalsIgnoringCase (value, "UTF-8"))
                        || (name == "standalone" && (value == "yes" || value == "no"))))
                return false;
        }
        return hasVersion;
    }

    // "<name attributes>" or "<name attributes/>"; whether it was the latter
    // goes to closed.
    bool startTag (StoredElement& element, bool& closed)
    {
        if (! skip ("<") || ! name (element.name))
            return false;
        const auto end = attributes (element);
        closed = end == TagEnd::closed;
        return end == TagEnd::open || end == TagEnd::closed;
    }

    // After "</": the name of the element it closes.
    bool endTag (const std::string& opened)
    {
        std::string closing;
        if (! name (closing))
            return false;
        skipSpace();
        // Space may come before ">" but not after "</". A name that differs from the innermost
        // open element, even by case, refuses the document.
        return skip (">") && closing == opened;
    }

    enum class TagEnd
    {
        open,        // ">"
        closed,      // "/>"
        declaration, // "?>"
        malformed
    };

    // The attributes of a tag, up to its end.
    TagEnd attributes (StoredElement& element)
    {
        for (;;)
        {
            // Space must come before each attribute, so one written right after the tag name or a
            // closing quote is refused.
            const bool spaced = skipSpace();
            if (skip (">"))
                return TagEnd::open;
            if (skip ("/>"))
                return TagEnd::closed;
            if (skip ("?>"))
                return TagEnd::declaration;

            std::string attributeName, value;
            // The limit is checked before the name is read, so a thirty-third attribute refuses
            // the tag. The comma expressions allow space on either side of "=".
            const bool wellFormed = spaced && element.attributes.size() < mostStateAttributes && name (attributeName)
                                    && (skipSpace(), skip ("=")) && (skipSpace(), quoted (value));
            const auto sameName = [&] (const auto& attribute) { return attribute.first == attributeName; };
            if (! wellFormed || std::any_of (element.attributes.begin(), element.attributes.end(), sameName))
                return TagEnd::malformed;
            element.attributes.emplace_back (std::move (attributeName), std::move (value));
        }
    }

    bool name (std::string& out)
    {
        if (at == text.size() || ! isNameStart (static_cast<unsigned char> (text[at])))
            return false;
        const auto from = at;
        while (at < text.size() && isNameCharacter (static_cast<unsigned char> (text[at])))
            ++at;
        out.assign (text.substr (from, at - from));
        return true;
    }

    bool quoted (std::string& out)
    {
        // At the end of the text, peek gives '\0'. The UTF-8 check refuses that byte inside the
        // text, so it can never be mistaken for a quote.
        const char quote = peek();
        if (quote != '"' && quote != '\'')
            return false;
        ++at;

        // Bytes are copied as they stand, line breaks and '<' included; only '&' starts a
        // reference, and a missing closing quote refuses the value.
        while (at < text.size())
        {
            const char c = text[at];
            if (c == quote)
            {
                ++at;
                return true;
            }
            if (c == '&')
            {
                if (! reference (out))
                    return false;
            }
            else
            {
                out += c;
                ++at;
            }
        }
        return false;
    }

    // Text between tags: checked, then dropped.
    bool characterData()
    {
        std::string named;
        while (at < text.size() && text[at] != '<')
        {
            if (text[at] != '&')
                ++at;
            else if (! reference (named))
                return false;
            // Cleared after every step, so the scratch string holds at most one reference's
            // characters.
            named.clear();
        }
        return true;
    }

    // At "&": one of the five predefined entities or a character reference,
    // appended to out as the character it names.
    bool reference (std::string& out)
    {
        ++at;
        // The predefined names are case-sensitive and need their ';'.
        constexpr std::pair<std::string_view, char> predefined[] {
            { "lt;", '<' }, { "gt;", '>' }, { "amp;", '&' }, { "quot;", '"' }, { "apos;", '\'' },
        };
        for (const auto& [entity, character] : predefined)
            if (skip (entity))
            {
                out += character;
                return true;
            }

        if (! skip ("#"))
            return false;
        // Only a lowercase 'x' selects hex. "&#X41;" finds no decimal digit at 'X' and is refused.
        const int base = skip ("x") ? 16 : 10;
        char32_t c = 0;
        const auto from = at;
        for (int digit; at < text.size() && (digit = digitValue (text[at], base)) >= 0; ++at)
        {
            c = c * static_cast<char32_t> (base) + static_cast<char32_t> (digit);
            // Checked after every digit, so the value never exceeds 0x10ffff * 16 + 15 before it
            // returns, well inside char32_t.
            if (c > 0x10ffff)
                return false;
        }
        // At least one digit and a ';' are needed, and the character must be one XML allows:
        // "&#65;" gives 65, while "&#0;" is refused.
        if (at == from || ! skip (";") || ! isXmlCharacter (c))
            return false;
        appendUtf8 (out, c);
        return true;
    }

    char peek() const { return at < text.size() ? text[at] : '\0'; }

    std::string_view text;
    size_t at = 0;
};
} // namespace

std::optional<StoredDocument> readStateXml (std::string_view text)
{
    // The Reader only views the caller's text and lives for this call alone; the returned document
    // holds its own strings.
    return Reader (text).document();
}

} // namespace mirevault
