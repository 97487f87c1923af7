#pragma once

// Several controls in one place: at rest only the first shows, filling the
// group; when the pointer enters, the group unfolds downwards on an opaque
// dark panel, hiding the face behind, to show them all, and it folds back when
// the pointer has left it and all of them. The group holds its controls
// without owning them and touches none of them when it goes.

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace mirevault
{

class MultiComponent : public juce::Component
{
public:
    explicit MultiComponent (std::vector<juce::Component*> components = {});

    // Releases the previous controls and takes these; the first shows.
    void setComponents (std::vector<juce::Component*> components);

    // Releases every control; the owner empties its groups before the controls go.
    void clear() { setComponents ({}); }

    bool isExpanded() const { return expanded; }

    // The bounds the group folds back to.
    juce::Rectangle<int> getFoldedBounds() const { return folded; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void resized() override;
    void moved() override;
    void paint (juce::Graphics&) override;

    // Downwards; the only direction the editor uses.
    int expandDirection = 0;

protected:
    // Whether the pointer is over the group or any of its controls.
    virtual bool pointerIsOver() const { return isMouseOver (true); }

private:
    void setExpanded (bool shouldExpand);
    void applyBounds (juce::Rectangle<int> bounds);
    void followNewBounds();
    juce::Rectangle<int> unfoldedFrom (juce::Rectangle<int> bounds) const;
    int count() const { return (int) components.size(); }

    std::vector<juce::Component::SafePointer<juce::Component>> components;
    bool expanded = false;
    bool applyingOwnBounds = false;
    juce::Rectangle<int> folded;
};

// A tinted overlay over the whole editor.
class Shade : public juce::Component
{
public:
    explicit Shade (juce::Colour tint = juce::Colour (0x30000000)) : colour (tint) {}

    void paint (juce::Graphics& g) override { g.fillAll (colour); }

    juce::Colour colour;
};

} // namespace mirevault
