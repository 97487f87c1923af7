#pragma once

// The support e-mail the settings window's help button starts.

#include <juce_core/juce_core.h>

namespace mirevault::support
{

constexpr const char* address = "support@varnock-pedals.com";
constexpr const char* body = "<please insert issue here>\n\n";

// "Plugin Support :: Varnock Pedals :: Mirevault :: v<version>"
juce::String subjectFor (const juce::String& version);

// A mailto: URL for the message, every part percent-encoded, so that nothing
// but letters, digits and "-._~%:@?=&" reaches whatever opens it.
juce::String mailtoUrl (const juce::String& recipient, const juce::String& subject, const juce::String& text);

// Hands the support message to the system's mail program.
void startSupportMail (const juce::String& version);

} // namespace mirevault::support
