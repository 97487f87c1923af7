/*
 * Builds a knob in two layers: SliderNoModifier feeds the base slider positions taken from a
 * DragTravel and passes modifier keys to the editor, while RotarySlider makes it a rotary with no
 * text box, binds it when the parameter exists and keeps it square.
 */
#include "controls/RotarySlider.h"

namespace mirevault
{

SliderNoModifier::SliderNoModifier (juce::Component& owner)
    : editor (owner)
{
    // A 125-pixel drag turns the knob through half its range.
    setMouseDragSensitivity (fullRangeDrag);
    // Ctrl is the fine drag, not the framework's switch to velocity dragging.
    setVelocityModeParameters (1.0, 1, 0.0, false);
}

void SliderNoModifier::modifierKeysChanged (const juce::ModifierKeys& mods)
{
    // Only the editor sees key changes; the base slider's handler is not called.
    editor.modifierKeysChanged (mods);
}

void SliderNoModifier::mouseDown (const juce::MouseEvent& e)
{
    // The event's position is swapped for the one travel returns, so the slider works from
    // travel's coordinates rather than the raw pointer.
    juce::Slider::mouseDown (e.withNewPosition (travel.start (e)));
}

void SliderNoModifier::mouseDrag (const juce::MouseEvent& e)
{
    juce::Slider::mouseDrag (e.withNewPosition (travel.follow (e)));
}

void SliderNoModifier::mouseUp (const juce::MouseEvent& e)
{
    juce::Slider::mouseUp (e.withNewPosition (travel.follow (e)));
}

RotarySlider::RotarySlider (juce::Component& editor, juce::AudioProcessorValueTreeState& tree,
                            const juce::String& id, float startAngle, float endAngle)
    : parameters (&tree),
      slider (editor),
      parameterID (id)
{
    slider.setRotaryParameters (startAngle, endAngle, true);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    addAndMakeVisible (slider);

    // An unknown ID leaves attachment null, so isBound reads false and the knob turns freely.
    if (parameters->getParameter (parameterID) != nullptr)
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (*parameters, parameterID,
                                                                                              slider);
}

void RotarySlider::resized()
{
    const auto side = juce::jmin (getWidth(), getHeight());
    slider.setBounds (0, 0, side, side);
}

} // namespace mirevault
