/*
 * Groups controls so that, folded, only the first fills the group's place; unfolded, the group
 * grows downwards and stacks all of them in slices of equal height. Mouse listeners on every
 * control drive setExpanded. folded holds the bounds to return to. applyingOwnBounds marks bounds
 * changes the group makes itself, so that moved and resized do not mistake them for a new layout
 * from the owner. The controls are held through SafePointers, and entries that have become null
 * are skipped throughout.
 */
#include "controls/MultiComponent.h"

namespace mirevault
{
namespace
{
const juce::Colour panelFill { 0xff000000 }, outline { 0xffdbdbdb }, separator { 0xff202020 };
}

MultiComponent::MultiComponent (std::vector<juce::Component*> list)
{
    setComponents (std::move (list));
}

void MultiComponent::setComponents (std::vector<juce::Component*> list)
{
    // Only previous controls that still exist are detached; deleted ones read as null.
    for (auto& previous : components)
    {
        if (previous == nullptr)
            continue;
        previous->removeMouseListener (this);
        removeChildComponent (previous.getComponent());
    }

    components.assign (list.begin(), list.end());
    for (int i = 0; i < count(); ++i)
    {
        auto* component = components[(size_t) i].getComponent();
        if (component == nullptr)
            continue;
        addChildComponent (component);
        // While folded only the first control is visible; if the group is already unfolded, every
        // new control shows.
        component->setVisible (i == 0 || expanded);
        // Passing true also delivers events from the control's own children, so entering any part
        // of a control unfolds the group.
        component->addMouseListener (this, true);
    }
    resized();
}

void MultiComponent::mouseEnter (const juce::MouseEvent&)
{
    if (! expanded)
        setExpanded (true);
}

void MultiComponent::mouseExit (const juce::MouseEvent&)
{
    // Moving from one control to another still leaves the pointer over the group, so it stays
    // unfolded.
    if (expanded && ! pointerIsOver())
        setExpanded (false);
}

void MultiComponent::setExpanded (bool shouldExpand)
{
    expanded = shouldExpand;
    if (expanded)
    {
        // The folded bounds are saved before growing, and the group is brought in front of its
        // neighbours without taking focus.
        folded = getBounds();
        toFront (false);
    }

    for (int i = 1; i < count(); ++i)
        if (auto* component = components[(size_t) i].getComponent())
            component->setVisible (expanded);

    applyBounds (expanded ? unfoldedFrom (folded) : folded);
    repaint();
}

juce::Rectangle<int> MultiComponent::unfoldedFrom (juce::Rectangle<int> bounds) const
{
    // Three controls with a folded height of 20 unfold to 60; an empty group keeps its height.
    return bounds.withHeight (bounds.getHeight() * juce::jmax (1, count()));
}

void MultiComponent::applyBounds (juce::Rectangle<int> bounds)
{
    // Flags this setBounds so that the moved and resized calls it triggers are ignored by
    // followNewBounds; the flag is restored on return.
    const juce::ScopedValueSetter<bool> own (applyingOwnBounds, true);
    setBounds (bounds);
}

// Bounds the owner sets while the group is unfolded (a new layout) are where
// it will fold back to; it stays unfolded from there.
void MultiComponent::followNewBounds()
{
    if (! expanded || applyingOwnBounds)
        return;

    // Moved as it is: it folds back at the new place.
    const auto unfolded = unfoldedFrom (folded);
    // Keeping the unfolded size means a plain move. With folded 0,0,40,20 and three controls, a
    // move to 100,50 at 40×60 makes folded 100,50,40,20.
    if (getWidth() == unfolded.getWidth() && getHeight() == unfolded.getHeight())
    {
        folded.setPosition (getPosition());
        return;
    }
    // Any other size is taken as the new folded size, and the group unfolds again from it.
    folded = getBounds();
    applyBounds (unfoldedFrom (folded));
}

void MultiComponent::moved()
{
    followNewBounds();
}

void MultiComponent::resized()
{
    followNewBounds();

    // Unfolded, each control gets h/n rows in integer division: 60 high with three controls gives
    // slices at 0, 20 and 40.
    const auto w = getWidth(), h = getHeight(), n = juce::jmax (1, count());
    for (int i = 0; i < count(); ++i)
    {
        auto* component = components[(size_t) i].getComponent();
        if (component == nullptr)
            continue;
        if (expanded)
            component->setBounds (0, i * h / n, w, h / n);
        else if (i == 0)
            component->setBounds (0, 0, w, h);
    }
}

void MultiComponent::paint (juce::Graphics& g)
{
    // The panel is drawn only when the group is unfolded with at least two controls.
    if (! expanded || count() < 2)
        return;

    const auto W = (float) getWidth(), H = (float) getHeight(), n = (float) count();
    // The outline is 1% of the width thick with a 20% corner radius; the area is inset by half the
    // thickness so the stroke stays inside.
    const auto t = 0.01f * W, r = 0.2f * W;
    const juce::Rectangle<float> area (t / 2, t / 2, W - t, H - t);

    g.setColour (panelFill);
    g.fillRoundedRectangle (area, r);
    g.setColour (outline);
    g.drawRoundedRectangle (area, r, t);
    g.setColour (separator);
    for (int i = 1; i < count(); ++i)
        g.fillRoundedRectangle (0.1f * W, (float) i * H / n + t / 2, 0.8f * W, 2 * t, r / 2);
}

} // namespace mirevault
