// The plug-in's own editor opened by a host from the built bundle, in a
// window on the (virtual) desktop.

#include "MessagePump.h"
#include "PluginHost.h"

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<juce::AudioPluginInstance> loadPlugin()
{
    juce::String error;
    auto plugin = PluginHost::loadVst3 (juce::File (MIREVAULT_BUILT_VST3), 48000.0, 512, error);
    EXPECT_NE (plugin, nullptr) << error;
    return plugin;
}

// A host's plug-in window: the editor as the only content of a desktop window.
struct HostWindow : juce::Component
{
    explicit HostWindow (juce::AudioProcessorEditor* created) : editor (created)
    {
        addAndMakeVisible (*editor);
        setSize (editor->getWidth(), editor->getHeight());
        addToDesktop (0);
        setVisible (true);
    }

    ~HostWindow() override { editor.reset(); }

    void childBoundsChanged (juce::Component* child) override { setSize (child->getWidth(), child->getHeight()); }

    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
} // namespace

TEST (HostEditor, OpensResizesAtItsRatioAndReopensAtTheRememberedSize)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->hasEditor());

    const auto pedalRatio = 3840.0 / 3208.0;
    int resizedWidth = 0;
    {
        HostWindow window (plugin->createEditorIfNeeded());
        pumpMessages (200);
        EXPECT_EQ (window.editor->getWidth(), 800);
        EXPECT_EQ (window.editor->getHeight(), 668);

        // The host offers a size of another shape; the plug-in keeps its own.
        window.editor->setSize (1000, 600);
        pumpMessages (200);
        resizedWidth = window.editor->getWidth();
        EXPECT_NE (resizedWidth, 800);
        EXPECT_NEAR ((double) window.editor->getWidth() / window.editor->getHeight(), pedalRatio,
                     pedalRatio / window.editor->getHeight() * 1.01);
    }
    pumpMessages (100);

    HostWindow reopened (plugin->createEditorIfNeeded());
    pumpMessages (200);
    EXPECT_EQ (reopened.editor->getWidth(), resizedWidth);
}
