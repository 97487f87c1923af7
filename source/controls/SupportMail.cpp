#include "controls/SupportMail.h"

namespace mirevault::support
{
namespace
{
// Keeps only unreserved characters; everything else, line breaks as CR LF,
// becomes %XX of its UTF-8 bytes.
juce::String percentEncoded (const juce::String& text)
{
    const auto withCrLf = text.replace ("\r\n", "\n").replace ("\n", "\r\n");
    juce::String encoded;
    for (const auto* byte = withCrLf.toRawUTF8(); *byte != 0; ++byte)
    {
        const auto c = (unsigned char) *byte;
        if (juce::CharacterFunctions::isLetterOrDigit ((char) c) && c < 0x80)
            encoded << (char) c;
        else if (c == '-' || c == '.' || c == '_' || c == '~')
            encoded << (char) c;
        else
            encoded << '%' << juce::String::toHexString ((int) c).paddedLeft ('0', 2).toUpperCase();
    }
    return encoded;
}
} // namespace

juce::String subjectFor (const juce::String& version)
{
    return "Plugin Support :: Varnock Pedals :: Mirevault :: v" + version;
}

juce::String mailtoUrl (const juce::String& recipient, const juce::String& subject, const juce::String& text)
{
    const auto at = recipient.indexOfChar ('@');
    const auto mailbox = at < 0 ? percentEncoded (recipient)
                                : percentEncoded (recipient.substring (0, at)) + "@"
                                      + percentEncoded (recipient.substring (at + 1));
    return "mailto:" + mailbox + "?subject=" + percentEncoded (subject) + "&body=" + percentEncoded (text);
}

void startSupportMail (const juce::String& version)
{
    const auto subject = subjectFor (version);
#if JUCE_LINUX || JUCE_BSD
    // The framework's e-mail call does nothing here; the desktop's mail handler opens mailto: links.
    juce::URL (mailtoUrl (address, subject, body)).launchInDefaultBrowser();
#else
    juce::Process::openEmailWithAttachments (address, subject, body, {});
#endif
}

} // namespace mirevault::support
