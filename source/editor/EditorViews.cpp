// Which controls the editor shows, and where: a function of the theme, the
// two programs, host sync and the Shift key.

#include "editor/PanelLayout.h"
#include "editor/PluginEditor.h"

#include <cmath>

using namespace mirevault;

namespace
{
// Delay programs are 1 to 6 and reverb programs 7 to 11, with 7 the shimmer. Program values
// outside these ranges give no knob row.
constexpr int shimmerProgram = 7, firstReverbProgram = 7, lastReverbProgram = 11, lastDelayProgram = 6;

// A rectangle of fractional pixels to whole ones, by its edges, ties to even.
juce::Rectangle<int> edges (const layout::Rect& r)
{
    // Rounding the edges rather than the size keeps rectangles that share an edge meeting without
    // gap or overlap. An x of 10.5 with a width of 10.5 gives left 10 (ties to even) and right 21,
    // so the width is 11.
    const auto nearest = [] (float v) { return (int) std::nearbyint (v); };
    const auto left = nearest (r.x), top = nearest (r.y);
    return { left, top, nearest (r.x + r.w) - left, nearest (r.y + r.h) - top };
}

juce::Rectangle<int> truncated (const layout::Rect& r)
{
    // Each field is cut toward zero on its own, so the same rectangle gives left 10 and width 10.
    return { (int) r.x, (int) r.y, (int) r.w, (int) r.h };
}
} // namespace

std::vector<juce::Component*> MirevaultAudioProcessorEditor::getActiveRackSliders (int program)
{
    const auto k = [this] (int index) -> juce::Component* { return parameterKnobs[(size_t) index].get(); };
    // The order is the slot order layOutRack uses. Delay programs put group 0 first, then knobs 1
    // to 5; the shimmer takes six knobs including 10, and the other reverbs take five.
    if (program >= 1 && program <= lastDelayProgram)
        return { &knobGroups[0], k (1), k (2), k (3), k (4), k (5) };
    if (program == shimmerProgram)
        return { k (6), k (10), k (7), k (8), k (9), k (11) };
    if (program > shimmerProgram && program <= lastReverbProgram)
        return { k (6), k (7), k (8), k (9), k (11) };
    return {};
}

bool MirevaultAudioProcessorEditor::containsComponent (juce::Component* parent, juce::Component* component)
{
    // True for the parent itself or any of its descendants; false when either pointer is null.
    return parent != nullptr && component != nullptr && (parent == component || parent->isParentOf (component));
}

void MirevaultAudioProcessorEditor::setActiveUIElements()
{
    const auto theme = settings.theme();
    const auto d = roundedValueOf ("delayProgram"), r = roundedValueOf ("reverbProgram");
    const auto sync = roundedValueOf ("tempoSync") != 0;

    // Controls shown only in the pedal theme, then those shown only in the rack theme. Each branch
    // below shows one list and hides the other.
    std::vector<juce::Component*> pedalOnly { programKnobs[0].get(), programKnobs[1].get(), routingSwitch.get(),
                                              &presetSwitch, &presetLabel };
    for (auto* list : { &programLeds, &statusLeds })
        for (auto& c : *list)
            pedalOnly.push_back (c.get());
    for (auto* list : { &programLabels, &stateLabels })
        for (auto& c : *list)
            pedalOnly.push_back (c.get());
    for (auto& c : presetLeds)
        pedalOnly.push_back (&c);
    for (auto& c : pills)
        pedalOnly.push_back (&c);
    for (auto& c : jackLabels)
        pedalOnly.push_back (&c);
    const std::vector<juce::Component*> rackOnly { programSelectors[0].get(), programSelectors[1].get(),
                                                   rackHostSync.get(), &delayHeading, &reverbHeading };

    if (theme == EditorSettings::rack)
    {
        for (auto& group : knobGroups)
        {
            // Every group is cleared and hidden. Group 0, which setTimeComponent fills below, is
            // the only one shown again.
            group.clear();
            group.setVisible (false);
        }
        for (auto* c : pedalOnly)
            c->setVisible (false);
        for (auto* c : rackOnly)
            c->setVisible (true);
        knobGroups[0].setVisible (true);

        const auto showRow = [this] (size_t first, size_t last, int program) {
            for (auto i = first; i < last; ++i)
            {
                // A row's knobs become hidden children of the editor itself, and only those the
                // program uses are then shown. Indices 0 to 5 are the delay row and 6 to 11 the
                // reverb row.
                addChildComponent (*parameterKnobs[i]);
                parameterKnobs[i]->setVisible (false);
            }
            for (auto* c : getActiveRackSliders (program))
                c->setVisible (true);
        };
        // A delay row appears only for a program below the reverb range, and a reverb row only
        // from 7 up.
        if (d < firstReverbProgram)
            showRow (0, 6, d);
        if (r >= firstReverbProgram)
            showRow (6, 12, r);
    }
    else
    {
        // The knobs are taken off the editor; groups 1 to 4 are handed them through setComponents
        // below.
        for (auto& knob : parameterKnobs)
            removeChildComponent (knob.get());
        for (auto* c : rackOnly)
            c->setVisible (false);
        for (auto* c : pedalOnly)
            c->setVisible (true);
        for (auto& group : knobGroups)
            group.setVisible (true);
        showProgramKnobFor (juce::ModifierKeys::getCurrentModifiersRealtime());

        const auto k = [this] (int index) -> juce::Component* { return parameterKnobs[(size_t) index].get(); };
        // Fixed pairings for groups 1 to 4, with group 3 holding four knobs. Group 0 is filled by
        // setTimeComponent.
        knobGroups[1].setComponents ({ k (1), k (6) });
        knobGroups[2].setComponents ({ k (5), k (2) });
        knobGroups[3].setComponents ({ k (3), k (4), k (8), k (9) });
        knobGroups[4].setComponents ({ k (11), k (7) });
    }

    setTimeComponent (theme, sync, r);
    // Knobs added as children above sit in front of the menu and the settings window, so these are
    // raised again before the layout.
    if (subdivisionMenu->isVisible())
        subdivisionMenu->toFront (false);
    settingsWindow->toFront (false);
    resized();
}

void MirevaultAudioProcessorEditor::setTimeComponent (int theme, bool hostSync, int reverbProgram)
{
    auto* time = parameterKnobs[0].get();
    auto* tile = subdivisionTile.get();
    // With host sync the subdivision tile comes first and the time knob second; otherwise the knob
    // leads.
    auto* first = hostSync ? static_cast<juce::Component*> (tile) : time;
    auto* second = hostSync ? static_cast<juce::Component*> (time) : tile;

    std::vector<juce::Component*> list;
    // The rack shows only the first of the two. The pedal shows both, with knob 10 and the sync
    // switch for the shimmer, and leaves group 0 empty when the reverb program is outside 7 to 11.
    if (theme == EditorSettings::rack)
        list = { first };
    else if (theme == EditorSettings::pedal && reverbProgram == shimmerProgram)
        list = { first, second, parameterKnobs[10].get(), pedalHostSync.get() };
    else if (theme == EditorSettings::pedal && reverbProgram > shimmerProgram && reverbProgram <= lastReverbProgram)
        list = { first, second, pedalHostSync.get() };

    knobGroups[0].setComponents (list);
}

void MirevaultAudioProcessorEditor::showProgramKnobFor (const juce::ModifierKeys& mods)
{
    if (getViewTheme() != pedal)
        return;
    // Both program knobs share one spot, since layOutPedal gives them the same bounds; Shift shows
    // the second instead of the first.
    programKnobs[0]->setVisible (! mods.isShiftDown());
    programKnobs[1]->setVisible (mods.isShiftDown());
}

void MirevaultAudioProcessorEditor::modifierKeysChanged (const juce::ModifierKeys& mods)
{
    showProgramKnobFor (mods);
}

// Plug-in windows rarely get the keyboard focus that brings key changes, so
// the program knob also reads the keys while the pointer is over it.
void MirevaultAudioProcessorEditor::mouseMove (const juce::MouseEvent& e)
{
    for (auto& knob : programKnobs)
        if (containsComponent (knob.get(), e.eventComponent))
            showProgramKnobFor (juce::ModifierKeys::getCurrentModifiersRealtime());
}

void MirevaultAudioProcessorEditor::mouseEnter (const juce::MouseEvent& e)
{
    // Entering the program knob with Shift already held switches it at once.
    mouseMove (e);

    juce::Component* candidate = nullptr;
    // Groups with fewer than two children get no shade. If several groups contain the component,
    // the last one wins.
    for (auto& group : knobGroups)
        if (containsComponent (&group, e.eventComponent) && group.getNumChildComponents() >= 2)
            candidate = &group;

    if (candidate == nullptr)
        return;
    // The shade is raised first and the group after it, so the group sits above the shade and the
    // rest of the editor sits behind it. The settings window stays on top of both.
    shade.toFront (false);
    candidate->toFront (false);
    shade.setVisible (true);
    settingsWindow->toFront (false);
}

void MirevaultAudioProcessorEditor::mouseExit (const juce::MouseEvent& e)
{
    // Leaving any component inside a group hides the shade.
    for (auto& group : knobGroups)
        if (containsComponent (&group, e.eventComponent))
            shade.setVisible (false);
}

void MirevaultAudioProcessorEditor::resized()
{
    // A change of size after the first layout: the window is being dragged.
    if (! laidOutBounds.isEmpty() && laidOutBounds.getWidth() != getWidth())
    {
        // Only a change of width counts, so a change of height alone never sets the flag. Each
        // further change restarts the 200 ms timer.
        resizing = true;
        startTimer (200);
    }
    laidOutBounds = getBounds();

    const auto theme = getViewTheme();
    // Every layout stores the size under the theme shown; storeSize drops non-positive sizes.
    settings.storeSize (theme == pedal ? EditorSettings::pedal : EditorSettings::rack, getWidth(), getHeight());

    shade.setBounds (getLocalBounds());
    subdivisionMenu->setBounds (getLocalBounds());
    if (theme == pedal)
        layOutPedal();
    else
        layOutRack();
}

void MirevaultAudioProcessorEditor::layOutPedal()
{
    const layout::pedal::Face face { (float) getWidth(), (float) getHeight() };

    // The settings window is truncated, unlike the other controls, whose edges are rounded.
    settingsWindow->setBounds (truncated (face.settings()));
    for (int k = 0; k < 2; ++k)
    {
        bypassSwitches[(size_t) k]->setBounds (edges (face.bypassSwitch (k)));
        statusLeds[(size_t) k]->setBounds (edges (face.statusLed (k)));
        stateLabels[(size_t) k]->setBounds (edges (face.stateLabel (k)));
    }
    presetSwitch.setBounds (edges (face.presetSwitch()));
    presetLabel.setBounds (edges (face.presetLabel()));
    for (size_t i = 0; i < presetLeds.size(); ++i)
        presetLeds[i].setBounds (edges (face.presetLed ((int) i)));
    for (size_t i = 0; i < knobGroups.size(); ++i)
        knobGroups[i].setBounds (edges (face.knobGroup ((int) i)));
    for (auto& knob : programKnobs)
        knob->setBounds (edges (face.programKnob()));
    for (size_t i = 0; i < programLeds.size(); ++i)
    {
        programLeds[i]->setBounds (edges (face.programLed ((int) i)));
        programLabels[i]->setBounds (edges (face.programLabel ((int) i)));
    }
    for (size_t i = 0; i < jackLabels.size(); ++i)
        jackLabels[i].setBounds (edges (face.jackLabel ((int) i)));
    for (size_t i = 0; i < pills.size(); ++i)
        pills[i].setBounds (edges (face.pill ((int) i)));
    routingSwitch->setBounds (edges (face.routingSwitch()));
}

void MirevaultAudioProcessorEditor::layOutRack()
{
    const layout::rack::Face face { (float) getWidth(), (float) getHeight() };

    // The settings window's area depends on whether it is open, so opening or closing it needs a
    // new layout.
    settingsWindow->setBounds (truncated (settingsWindow->isOpen() ? face.settingsOpen() : face.settingsClosed()));
    for (int k = 0; k < 2; ++k)
    {
        bypassSwitches[(size_t) k]->setBounds (edges (face.bypassSwitch (k)));
        programSelectors[(size_t) k]->setBounds (edges (face.programSelector (k)));
    }
    delayHeading.setBounds (edges (face.delayHeading()));
    reverbHeading.setBounds (edges (face.reverbHeading()));
    rackHostSync->setBounds (edges (face.hostSync()));

    const auto d = roundedValueOf ("delayProgram"), r = roundedValueOf ("reverbProgram");
    for (int row = 0; row < 2; ++row)
    {
        // Row 0 holds the delay knobs and row 1 the reverb knobs, chosen as in
        // setActiveUIElements. Each of the n elements takes slot k of n in its row.
        const auto elements = row == 0 ? (d < firstReverbProgram ? getActiveRackSliders (d) : std::vector<juce::Component*>())
                                       : (r >= firstReverbProgram ? getActiveRackSliders (r) : std::vector<juce::Component*>());
        for (size_t k = 0; k < elements.size(); ++k)
            elements[k]->setBounds (edges (face.knob (row, (int) k, (int) elements.size())));
    }
}
