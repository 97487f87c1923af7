// The subdivision tile and menu, the settings window, the unfolding knob
// groups and the support e-mail.

#include "ControlFixture.h"

#include "controls/MultiComponent.h"
#include "controls/SettingsWindow.h"
#include "controls/SubdivisionMenu.h"
#include "controls/SubdivisionTile.h"
#include "controls/SupportMail.h"

using namespace mirevault;

namespace
{
// A component painted over a background of one colour.
juce::Image paintedOver (juce::Component& component, juce::Colour background)
{
    // The background is filled first; paintEntireComponent then paints the component and its
    // children on top, and false keeps the component's own alpha level.
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (background);
    component.paintEntireComponent (g, false);
    return image;
}

// Pixels of area that tell whether an overlay was painted over white or black.
int showingThrough (juce::Component& overlay, juce::Rectangle<int> area)
{
    // A pixel comes out the same over white and over black only where the overlay hides the
    // background completely, so a count of 0 means the area is opaque.
    const auto overWhite = paintedOver (overlay, juce::Colours::white);
    const auto overBlack = paintedOver (overlay, juce::Colours::black);
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += overWhite.getPixelAt (x, y) != overBlack.getPixelAt (x, y) ? 1 : 0;
    return count;
}
} // namespace

using SubdivisionTest = ControlFixture;

TEST_F (SubdivisionTest, TileShowsTheCurrentNoteValueFromAnyThreadAndItsClickSendsNothing)
{
    // The value is set before the tile is built, so the constructor must read the current value.
    set ("subdivision", 4);
    SubdivisionTile tile (tree(), "RATIO");
    EXPECT_EQ (tile.getKey(), 4);
    EXPECT_EQ (tile.getCaption().getText(), "RATIO");

    set ("subdivision", 2);
    EXPECT_EQ (tile.getKey(), 2);
    setFromAnotherThread ("subdivision", 6);
    // A change from another thread is not shown straight away; it reaches the tile only once the
    // message loop runs.
    EXPECT_EQ (tile.getKey(), 2);
    pumpMessages (20);
    EXPECT_EQ (tile.getKey(), 6);

    const auto changes = changesOf ("subdivision");
    tile.getTileSwitch().triggerClick();
    pumpMessages (5);
    // The click must not change the parameter at all, yet the tile switch keeps showing on.
    EXPECT_EQ (changesOf ("subdivision"), changes);
    EXPECT_TRUE (tile.getTileSwitch().isShowingOn());
}

TEST_F (SubdivisionTest, TileGeometry)
{
    SubdivisionTile tile (tree(), "RATIO");
    tile.setBounds (0, 0, 85, 115);
    // Picture 0.7 of the width, centred; the caption 0.285 of the space below.
    EXPECT_EQ (tile.getTileSwitch().getBounds(), juce::Rectangle<int> (13, 13, 59, 59));
    EXPECT_EQ (tile.getCaption().getBounds(), juce::Rectangle<int> (0, 88, 85, 12));
}

TEST_F (SubdivisionTest, MenuButtonsSetTheNoteValueAndTheMenuStaysOpenUntilDismissed)
{
    SubdivisionMenu menu (tree(), "SUBDIVISION");
    EXPECT_FALSE (menu.isVisible());
    menu.setVisible (true);

    setFromAnotherThread ("subdivision", 6);
    pumpMessages (20);
    // The value arrived from another thread, so it shows only after the message loop has been
    // pumped.
    EXPECT_TRUE (menu.getButton (6).isShowingOn()) << "row 1, column 1: the dotted eighth";
    EXPECT_FALSE (menu.getButton (0).isShowingOn());

    const auto gestures = gesturesOf ("subdivision");
    menu.getButton (12).triggerClick();
    pumpMessages (5);
    EXPECT_EQ (value ("subdivision"), 12.0f);
    // One click on a button counts as exactly one gesture, and choosing a value leaves the menu
    // open.
    EXPECT_EQ (gesturesOf ("subdivision"), gestures + 1);
    EXPECT_TRUE (menu.isVisible());

    // The backdrop and the close button each close the menu, and neither changes the value.
    for (auto* dismiss : { &menu.getBackdrop(), &menu.getCloseButton() })
    {
        menu.setVisible (true);
        dismiss->triggerClick();
        pumpMessages (5);
        EXPECT_FALSE (menu.isVisible());
    }
    EXPECT_EQ (value ("subdivision"), 12.0f);
}

TEST_F (SubdivisionTest, MenuGeometryInAThousandByFiveHundredEditor)
{
    SubdivisionMenu menu (tree(), "SUBDIVISION");
    menu.setBounds (0, 0, 1000, 500);

    const auto panel = menu.panelBounds();
    // The panel is centred: 340.4 + 319.2 / 2 = 500 and 138.3 + 223.5 / 2 ≈ 250.
    EXPECT_NEAR (panel.getX(), 340.4f, 0.1f);
    EXPECT_NEAR (panel.getY(), 138.3f, 0.1f);
    EXPECT_NEAR (panel.getWidth(), 319.2f, 0.1f);
    EXPECT_NEAR (panel.getHeight(), 223.5f, 0.1f);

    struct Case
    {
        juce::Component& component;
        juce::Rectangle<int> bounds;
    };
    // The expected bounds place button k at column k mod 5 and row k / 5, about 63 px apart:
    // button 14 lands in row 2, column 4, at x = 343 + 4 × 63.25 = 596.
    const Case cases[] {
        { menu.getBackdrop(), { 0, 0, 1000, 500 } },
        { menu.getCloseButton(), { 344, 142, 24, 24 } },
        { menu.getTitle(), { 372, 146, 256, 16 } },
        { menu.getButton (0), { 343, 173, 61, 61 } },
        { menu.getButton (6), { 406, 236, 61, 60 } },
        { menu.getButton (14), { 596, 298, 61, 61 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.component.getBounds(), c.bounds) << c.component.getName();
}

namespace
{
struct Parent : juce::Component
{
    // Counts layouts, so the test can see whether opening the window makes the editor lay itself
    // out again.
    void resized() override { ++layouts; }
    int layouts = 0;
};

std::unique_ptr<SettingsWindow> makeSettings (juce::AudioProcessorValueTreeState& tree)
{
    std::vector<std::unique_ptr<SlideSwitch>> switches;
    std::vector<std::unique_ptr<LabelSwitch>> captions;
    for (auto* id : { "trails", "dryState", "routingMode" })
    {
        // routingMode gets a three-position switch and the other two get two positions; each row
        // also gets a toggle caption bound to the same parameter.
        switches.push_back (std::make_unique<SlideSwitch> (&tree, id, juce::String (id) == "routingMode" ? 3 : 2, id));
        captions.push_back (std::make_unique<LabelSwitch> (&tree, id, 1, LabelSwitch::toggle, id,
                                                           juce::Justification::centredLeft));
    }
    // The window takes ownership of both vectors.
    return std::make_unique<SettingsWindow> (std::move (switches), std::move (captions));
}
} // namespace

// A settings window closed at (5, 5, 40, 40) in a 900 × 300 editor.
struct SettingsTest : ControlFixture
{
    SettingsTest()
    {
        // The parent is given its size before the window is added, so when the window opens it has
        // a full editor to cover.
        parent.setSize (900, 300);
        parent.addAndMakeVisible (*settings);
        settings->setBounds (5, 5, 40, 40);
    }

    Parent parent;
    // Initialised before the constructor body runs, with tree() from the fixture base, which is
    // already constructed; declared after parent, it is destroyed first.
    std::unique_ptr<SettingsWindow> settings = makeSettings (tree());
};

TEST_F (SettingsTest, GearOpensThePanelOverTheEditorAndTheDimmedPartClosesIt)
{
    EXPECT_FALSE (settings->isOpen());
    EXPECT_EQ (settings->getSettingsButton().getBounds(), juce::Rectangle<int> (0, 0, 40, 40));
    EXPECT_FALSE (settings->getSwitch (0).isVisible());

    const auto layouts = parent.layouts;
    settings->getSettingsButton().triggerClick();
    pumpMessages (5);
    ASSERT_TRUE (settings->isOpen());
    EXPECT_EQ (parent.layouts, layouts + 1) << "the editor lays itself out again";
    EXPECT_EQ (settings->getBounds(), juce::Rectangle<int> (0, 0, 900, 300));
    EXPECT_EQ (settings->getSettingsButton().getBounds(), juce::Rectangle<int> (5, 5, 40, 40)) << "the gear stays";
    // m = 900 × 0.333 = 299.7, so the shade starts at x 299 and covers the remaining 600 px.
    EXPECT_EQ (settings->getShadeButton().getBounds(), juce::Rectangle<int> (299, 0, 600, 300));
    EXPECT_TRUE (settings->getSwitch (0).isVisible());
    EXPECT_TRUE (settings->getHelpButton().isVisible());

    // m = 299.7, rows o = 29.97 high.
    EXPECT_EQ (settings->getSwitch (0).getBounds(), juce::Rectangle<int> (232, 60, 54, 24));
    // Rows step by o = m / 10 = 29.97, so the first two switches start at 2 × 29.97 ≈ 60 and 3 ×
    // 29.97 ≈ 90.
    EXPECT_EQ (settings->getSwitch (1).getBounds(), juce::Rectangle<int> (232, 90, 54, 24));
    EXPECT_EQ (settings->getCaption (0).getBounds(), juce::Rectangle<int> (13, 64, 219, 15));
    EXPECT_EQ (settings->getHelpButton().getBounds(), juce::Rectangle<int> (231, 248, 60, 15));
    EXPECT_EQ (settings->getVersionLabel().getBounds(), juce::Rectangle<int> (231, 278, 60, 15));
    EXPECT_EQ (settings->getVersionLabel().getText(), "v1.0.0");

    // The editor places the window again while it is open: it stays open.
    settings->setBounds (5, 5, 40, 40);
    // The window ignores the closed size while it is open and keeps the full editor bounds.
    EXPECT_EQ (settings->getBounds(), juce::Rectangle<int> (0, 0, 900, 300));
    EXPECT_EQ (settings->getSwitch (0).getBounds(), juce::Rectangle<int> (232, 60, 54, 24));

    settings->getShadeButton().triggerClick();
    pumpMessages (5);
    EXPECT_FALSE (settings->isOpen());
    // Closing puts the window back at the bounds it last had while closed.
    EXPECT_EQ (settings->getBounds(), juce::Rectangle<int> (5, 5, 40, 40));
    EXPECT_FALSE (settings->getSwitch (0).isVisible());
    EXPECT_FALSE (settings->getVersionLabel().isVisible());
}

TEST_F (SettingsTest, TheOpenPanelHidesWhatIsBehindIt)
{
    settings->getSettingsButton().triggerClick();
    pumpMessages (5);
    ASSERT_TRUE (settings->isOpen());
    // The panel is the left third, its corners rounded by 1 % of the width.
    const juce::Rectangle<int> panel (0, 0, (int) (settings->widthFraction * 900.0f), 300);
    // Trimming 9 px from each side, 1 % of 900, skips the rounded corners, so any pixel that lets
    // the background through counts as a failure.
    EXPECT_EQ (showingThrough (*settings, panel.reduced (9)), 0);
}

TEST_F (SettingsTest, HelpStartsTheSupportMailAndRowsWork)
{
    int mails = 0;
    // The callback counts calls; clicking help runs it once and leaves the window open.
    settings->onHelp = [&mails] { ++mails; };

    settings->getSettingsButton().triggerClick();
    pumpMessages (5);
    settings->getHelpButton().triggerClick();
    pumpMessages (5);
    EXPECT_EQ (mails, 1);
    EXPECT_TRUE (settings->isOpen());

    settings->getSwitch (2).triggerClick();
    pumpMessages (5);
    // One click on the three-position routingMode switch leaves the parameter at 2.
    EXPECT_EQ (value ("routingMode"), 2.0f);
}

TEST (SupportMail, UrlIsPercentEncodedByteForByte)
{
    EXPECT_EQ (support::subjectFor ("1.0.0"), "Plugin Support :: Varnock Pedals :: Mirevault :: v1.0.0");
    // Every character outside letters, digits and the URL's own delimiters is percent-encoded,
    // including spaces and the CR LF pair in the body.
    EXPECT_EQ (support::mailtoUrl (support::address, support::subjectFor ("1.0.0"), support::body),
               "mailto:support@varnock-pedals.com"
               "?subject=Plugin%20Support%20%3A%3A%20Varnock%20Pedals%20%3A%3A%20Mirevault%20%3A%3A%20v1.0.0"
               "&body=%3Cplease%20insert%20issue%20here%3E%0D%0A%0D%0A");

    // Nothing a shell or a URL parser reads specially gets through.
    const auto hostile = support::mailtoUrl ("a\"b@c d", juce::CharPointer_UTF8 ("$(rm) `x` 'q' & \\ ; | > \xc3\xa9"),
                                             "100%\r\nok");
    // Quotes, spaces, shell characters, backslash, % itself and CR LF are each encoded, and a
    // multi-byte UTF-8 character is encoded byte by byte.
    EXPECT_EQ (hostile, "mailto:a%22b@c%20d?subject=%24%28rm%29%20%60x%60%20%27q%27%20%26%20%5C%20%3B%20%7C%20%3E%20%C3%A9"
                        "&body=100%25%0D%0Aok");
    // The result may hold only letters, digits and the unreserved and delimiter characters listed
    // here.
    for (auto c : hostile)
        EXPECT_TRUE (juce::CharacterFunctions::isLetterOrDigit (c) || juce::String ("-._~%:@?=&").containsChar (c))
            << (char) c;
}

namespace
{
// A group whose pointer position the test decides.
struct TestGroup : MultiComponent
{
    using MultiComponent::MultiComponent;
    // The test sets this flag itself, so fold and unfold no longer depend on where the real mouse
    // is.
    bool pointerIsOver() const override { return pointerOver; }
    bool pointerOver = false;
};

// Builds a mouse event at the origin whose event component and originator are both the given
// component.
juce::MouseEvent eventOn (juce::Component& component)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), {}, {}, juce::MouseInputSource::defaultPressure,
             0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now, {}, now, 0, false };
}
} // namespace

TEST (MultiComponent, UnfoldsOnEnterStaysOverItsControlsAndFoldsBackOnExit)
{
    juce::Component a, b, c;
    juce::Component parent;
    TestGroup group ({ &a, &b, &c });
    parent.addAndMakeVisible (group);
    group.setBounds (0, 0, 60, 80);
    // While folded, the first control fills the group and the others are hidden.
    EXPECT_EQ (a.getBounds(), juce::Rectangle<int> (0, 0, 60, 80));
    EXPECT_TRUE (a.isVisible());
    EXPECT_FALSE (b.isVisible());

    group.mouseEnter (eventOn (group));
    EXPECT_TRUE (group.isExpanded());
    // Unfolding triples the height, 80 → 240, and stacks the controls 80 px apart.
    EXPECT_EQ (group.getBounds(), juce::Rectangle<int> (0, 0, 60, 240));
    for (auto [component, y] : { std::pair { &a, 0 }, { &b, 80 }, { &c, 160 } })
    {
        EXPECT_TRUE (component->isVisible());
        EXPECT_EQ (component->getBounds(), juce::Rectangle<int> (0, y, 60, 80));
    }

    group.pointerOver = true; // moved onto one of its own controls
    group.mouseExit (eventOn (group));
    // When the pointer has moved onto one of the group's own controls, an exit leaves the group
    // unfolded.
    EXPECT_TRUE (group.isExpanded());

    group.pointerOver = false;
    group.mouseExit (eventOn (b));
    // An exit with the pointer outside folds the group back, even when the event comes from a
    // child control.
    EXPECT_FALSE (group.isExpanded());
    EXPECT_EQ (group.getBounds(), juce::Rectangle<int> (0, 0, 60, 80));
    EXPECT_TRUE (a.isVisible());
    EXPECT_FALSE (c.isVisible());
}

TEST (MultiComponent, ALayoutWhileUnfoldedBecomesWhereItFoldsBackTo)
{
    juce::Component a, b, c;
    TestGroup group ({ &a, &b, &c });
    group.setBounds (0, 0, 60, 80);
    group.mouseEnter (eventOn (group));

    group.setBounds (10, 20, 70, 90); // the editor lays out again
    EXPECT_TRUE (group.isExpanded());
    // A layout while unfolded sets the folded size to 70 × 90, and the group stays three times
    // that height; control c sits at 2 × 90 = 180.
    EXPECT_EQ (group.getBounds(), juce::Rectangle<int> (10, 20, 70, 270));
    EXPECT_EQ (c.getBounds(), juce::Rectangle<int> (0, 180, 70, 90));

    group.setTopLeftPosition (30, 40);
    // Moving the group keeps the unfolded height.
    EXPECT_EQ (group.getBounds(), juce::Rectangle<int> (30, 40, 70, 270));

    group.mouseExit (eventOn (group));
    // Folding back uses the folded size from the last layout, at the position the group has now.
    EXPECT_EQ (group.getBounds(), juce::Rectangle<int> (30, 40, 70, 90));
}

TEST (MultiComponent, DrawsItsPanelAndSeparatorsOnlyWhileUnfolded)
{
    juce::Component a, b, c;
    TestGroup group ({ &a, &b, &c });
    group.setBounds (0, 0, 100, 100);
    const auto draw = [&group] {
        juce::Image image (juce::Image::ARGB, group.getWidth(), group.getHeight(), true);
        juce::Graphics g (image);
        group.paint (g);
        return image;
    };
    // Folded, the group paints nothing.
    EXPECT_EQ (draw().getPixelAt (50, 50).getAlpha(), 0);

    group.mouseEnter (eventOn (group));
    const auto image = draw(); // 100 × 300: separators at y = 100.5 and 200.5, 2 px high
    // Separators are drawn in the colour 0xff202020.
    EXPECT_EQ (image.getPixelAt (50, 101), juce::Colour (0xff202020));
    EXPECT_EQ (image.getPixelAt (50, 201), juce::Colour (0xff202020));
    EXPECT_NE (image.getPixelAt (50, 150), juce::Colour (0xff202020));
    // Between the separators the panel is mostly opaque and a different colour from the
    // separators.
    EXPECT_GT (image.getPixelAt (50, 150).getAlpha(), 150);
}

TEST (MultiComponent, CanBeEmptiedAndOutlivesTheControlsItHolds)
{
    juce::Component parent;
    // A group may be built with no controls.
    auto group = std::make_unique<TestGroup> (std::vector<juce::Component*> {});
    {
        juce::Component a, b;
        group->setComponents ({ &a, &b });
        group->setBounds (0, 0, 50, 50);
        group->mouseEnter (eventOn (*group));
        // clear removes every child, and a must be left hidden or detached.
        group->clear();
        EXPECT_EQ (group->getNumChildComponents(), 0);
        EXPECT_FALSE (a.isVisible() && a.getParentComponent() != nullptr);

        group->setComponents ({ &a, &b });
    } // the controls go first, as the editor's members do
    // These calls run after a and b have been destroyed, so they check that the group no longer
    // touches the controls it held.
    group->setBounds (0, 0, 40, 40);
    group->mouseExit (eventOn (*group));
    group.reset();
}

TEST (MultiComponent, AnUnfoldedPanelHidesWhatIsBehindIt)
{
    juce::Component a, b, c;
    TestGroup group ({ &a, &b, &c });
    group.setBounds (0, 0, 100, 100);
    group.mouseEnter (eventOn (group));
    ASSERT_EQ (group.getHeight(), 300);
    // Inside the corners, rounded by a fifth of the width.
    EXPECT_EQ (showingThrough (group, group.getLocalBounds().reduced (20)), 0);
}
