#pragma once

// A prepared processor with its own editor open, as a host shows it.

#include "ControlFixture.h"

#include "editor/PluginEditor.h"

struct EditorFixture : ControlFixture
{
    EditorFixture() { open(); }
    ~EditorFixture() override { editor.reset(); }

    void open() { editor.reset (dynamic_cast<MirevaultAudioProcessorEditor*> (processor->createEditorIfNeeded())); }

    juce::ValueTree editorChild() { return processor->parameters.state.getChildWithName ("editor"); }
    juce::ValueTree sizeChild() { return processor->parameters.state.getChildWithName ("editorSize"); }

    // The theme switch of the settings window writes this property.
    void setTheme (int theme) { editorChild().setProperty ("theme", theme, nullptr); }

    std::unique_ptr<MirevaultAudioProcessorEditor> editor;
};
