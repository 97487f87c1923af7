// Pictures of the editor as a user sees it, in both themes and a few states,
// written to the build folder to be looked at; the checks are about
// structure, not exact pixels.

#include "EditorFixture.h"

namespace
{
juce::File snapshotFolder()
{
    auto folder = juce::File::getCurrentWorkingDirectory().getChildFile ("snapshots");
    folder.createDirectory();
    return folder;
}

juce::Image snapshot (juce::Component& component, const juce::String& name)
{
    const auto image = component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    const auto file = snapshotFolder().getChildFile (name + ".png");
    // Deleting first matters because FileOutputStream writes at the end of an existing file;
    // without it, each run would append to the old picture.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
    return image;
}

// Counts exact colour mismatches inside area, which must lie within both images.
int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return count;
}
} // namespace

using EditorSnapshotTest = EditorFixture;

TEST_F (EditorSnapshotTest, BothThemesInSeveralStates)
{
    ASSERT_NE (editor, nullptr);
    for (auto width : { 800, 1200 })
    {
        for (auto theme : { 1, 0 })
        {
            setTheme (theme);
            // The height keeps each theme's background proportion. At 800 wide the pedal theme is
            // 668 tall and the rack theme 275.
            editor->setSize (width, juce::roundToInt (width * (theme == 1 ? 3208.0 : 1318.0) / 3840.0));
            const auto name = juce::String (theme == 1 ? "pedal-" : "rack-") + juce::String (width);
            const auto plain = snapshot (*editor, name);

            set ("tempoSync", 1);
            const auto synced = snapshot (*editor, name + "-synced");
            // More than 100 changed pixels in the first knob group shows that tempo sync swapped
            // the time knob for the note tile.
            EXPECT_GT (differingPixels (plain, synced, editor->getKnobGroup (0).getBounds()), 100)
                << "the note tile replaces the time knob";

            editor->getSubdivisionTile().getTileSwitch().triggerClick();
            pumpMessages (5);
            ASSERT_TRUE (editor->getSubdivisionMenu().isVisible());
            const auto menu = snapshot (*editor, name + "-menu");
            // More than half of the editor's pixels must change once the menu opens.
            EXPECT_GT (differingPixels (synced, menu, editor->getLocalBounds()), editor->getWidth() * editor->getHeight() / 2)
                << "the menu dims the whole editor";
            editor->getSubdivisionMenu().getCloseButton().triggerClick();
            pumpMessages (5);
            // Closing the menu and clearing sync returns the editor to its plain state, so each
            // width and theme starts alike.
            set ("tempoSync", 0);

            editor->getSettingsWindow().getSettingsButton().triggerClick();
            pumpMessages (5);
            // The settings window is opened and closed by two clicks on the same button. Only the
            // picture is kept, with no check made on it.
            snapshot (*editor, name + "-settings");
            editor->getSettingsWindow().getSettingsButton().triggerClick();
            pumpMessages (5);
        }
    }
}
