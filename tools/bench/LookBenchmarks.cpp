// What drawing the interface's pictures costs: one resize step of a background
// while the window is dragged to a new width, a knob picture at a new size,
// and the halved copies made once when the editor opens.

#include "look/AssetCatalogue.h"
#include "look/AssetTable.h"
#include "look/ResizedImage.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
const juce::Image& pedalBackground()
{
    static const auto image =
        mirevault::assets::loadImage (mirevault::assets::findFile (mirevault::assets::editor::pedalBackground));
    return image;
}

int heightAt (int width, const juce::Image& source)
{
    return (int) ((float) width / mirevault::assets::aspectRatioOf (source, 1.0f));
}

// Each step is a new width, as in a drag; widths cycle so the cache stays small.
void resizeSteps (benchmark::State& state, mirevault::ResizablePicture& picture, int baseWidth)
{
    int step = 0;
    for (auto _ : state)
    {
        const auto width = baseWidth + (step++ % 16);
        auto image = picture.at ("step" + juce::String (step), width, heightAt (width, picture.getSource()));
        benchmark::DoNotOptimize (image);

        state.PauseTiming();
        image = {};
        juce::ImageCache::releaseUnusedImages();
        state.ResumeTiming();
    }
}

void backgroundResizeStep (benchmark::State& state)
{
    static mirevault::ResizablePicture picture (pedalBackground());
    resizeSteps (state, picture, (int) state.range (0));
}

void knobResizeStep (benchmark::State& state)
{
    static mirevault::ResizablePicture picture (mirevault::assets::loadImage (mirevault::assets::smallKnobNumber));
    resizeSteps (state, picture, (int) state.range (0));
}

// For comparison: the background resampled straight from its full size.
void backgroundResizeFromFullSize (benchmark::State& state)
{
    const auto width = (int) state.range (0);
    juce::int64 key = 0x0b5e7000;
    for (auto _ : state)
    {
        auto image = mirevault::getResizedImage (++key, pedalBackground(), width, heightAt (width, pedalBackground()));
        benchmark::DoNotOptimize (image);
        state.PauseTiming();
        image = {};
        juce::ImageCache::releaseUnusedImages();
        state.ResumeTiming();
    }
}

void backgroundReductions (benchmark::State& state)
{
    for (auto _ : state)
    {
        mirevault::ResizablePicture picture (pedalBackground());
        benchmark::DoNotOptimize (picture);
    }
}
// Opening the editor: the first in the process decodes the large pictures,
// later ones share them.
void editorOpens (benchmark::State& state)
{
    MirevaultAudioProcessor processor;
    for (auto _ : state)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        benchmark::DoNotOptimize (editor);
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
}

// One step of dragging the window's corner: a new width, laid out and painted.
void editorResizeStep (benchmark::State& state)
{
    MirevaultAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    const auto baseWidth = (int) state.range (0);
    int step = 0;
    for (auto _ : state)
    {
        const auto width = baseWidth + (step++ % 16);
        editor->setSize (width, width * 3208 / 3840);
        juce::Image frame (juce::Image::RGB, editor->getWidth(), editor->getHeight(), false);
        juce::Graphics g (frame);
        editor->paintEntireComponent (g, false);
        state.PauseTiming();
        juce::ImageCache::releaseUnusedImages();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK (editorOpens)->Unit (benchmark::kMillisecond)->Iterations (1)->Name ("editorOpens/first");
BENCHMARK (editorOpens)->Unit (benchmark::kMillisecond)->Iterations (5)->Name ("editorOpens/later");
BENCHMARK (editorResizeStep)->Arg (1600)->Unit (benchmark::kMillisecond);
BENCHMARK (backgroundResizeStep)->Arg (800)->Arg (1600)->Unit (benchmark::kMillisecond);
BENCHMARK (knobResizeStep)->Arg (66)->Arg (136)->Unit (benchmark::kMillisecond);
BENCHMARK (backgroundResizeFromFullSize)->Arg (800)->Unit (benchmark::kMillisecond)->Iterations (4);
BENCHMARK (backgroundReductions)->Unit (benchmark::kMillisecond)->Iterations (4);

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
