// A VST3 conformance check of the Mirevault bundle, written against the bare
// VST3 interfaces: load the module, read the factory, create the component
// and its controller, inspect parameters, buses and program lists, run audio,
// round-trip the state and shut everything down in host order.
//
// usage: mirevault_vst3check PATH/Mirevault.vst3

#define INIT_CLASS_IID
#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivsthostapplication.h"
#include "pluginterfaces/vst/ivstunits.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <dlfcn.h>

#include <cmath>
#include <cstring>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace Steinberg;

namespace
{
// Count of failed checks; main exits with 0 only when it stays zero.
int failures = 0;

// Prints one result line and counts a failure without stopping, so later checks still report.
void check (bool ok, const std::string& what)
{
    std::cout << (ok ? "  ok    " : "  FAIL  ") << what << "\n";
    failures += ok ? 0 : 1;
}

// Keeps ASCII code units and writes ? for anything else, so only ASCII titles compare exactly; a
// null pointer gives an empty string.
std::string toUtf8 (const Vst::TChar* text)
{
    std::string result;
    for (; text != nullptr && *text != 0; ++text)
        result += *text < 128 ? static_cast<char> (*text) : '?';
    return result;
}

// The host side's minimal objects, living on the stack for the whole check.
class HostApplication : public Vst::IHostApplication
{
public:
    // Copies the text and its terminator into the 128-unit buffer; the text is shorter than that,
    // so the loop stops at the terminator.
    tresult PLUGIN_API getName (Vst::String128 name) override
    {
        const char* text = "Mirevault VST3 check";
        for (int i = 0; i < 128; ++i)
            if ((name[i] = static_cast<Vst::TChar> (text[i])) == 0)
                break;
        return kResultOk;
    }
    // Offers no host-created objects, so a plug-in asking the host for messages or attributes gets
    // null and kNotImplemented.
    tresult PLUGIN_API createInstance (TUID, TUID, void** obj) override
    {
        *obj = nullptr;
        return kNotImplemented;
    }
    // Answers only for IHostApplication and FUnknown, and hands out this object itself.
    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        if (FUnknownPrivate::iidEqual (iid, Vst::IHostApplication::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
        {
            *obj = this;
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    // No reference count is kept: the object lives on main's stack until after the module is
    // unloaded, so a release never deletes it.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
};

// An in-memory byte stream that captures and replays plug-in state. Writing leaves the position at
// the end, so callers rewind it before reading back.
class MemoryStream : public IBStream
{
public:
    tresult PLUGIN_API read (void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        // Reads stop at the end of the data: asking for 10 bytes with 4 left copies 4 and still
        // returns kResultOk, with the count reported through numBytesRead.
        const auto available = static_cast<int32> (bytes.size() - position);
        const int32 count = std::max (0, std::min (numBytes, available));
        std::memcpy (buffer, bytes.data() + position, static_cast<size_t> (count));
        position += static_cast<size_t> (count);
        if (numBytesRead != nullptr)
            *numBytesRead = count;
        return kResultOk;
    }
    tresult PLUGIN_API write (void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        const auto* data = static_cast<const char*> (buffer);
        // Writes insert at the current position instead of overwriting, so a write after seeking
        // back lengthens the data.
        bytes.insert (bytes.begin() + static_cast<long> (position), data, data + numBytes);
        position += static_cast<size_t> (numBytes);
        if (numBytesWritten != nullptr)
            *numBytesWritten = numBytes;
        return kResultOk;
    }
    tresult PLUGIN_API seek (int64 pos, int32 mode, int64* result) override
    {
        // Any mode other than set or current counts from the end. The target is clamped to [0,
        // size], so seeking -3 from the end of 10 bytes lands on 7, and seeking past the end stops
        // at 10.
        const int64 base = mode == kIBSeekSet ? 0 : (mode == kIBSeekCur ? static_cast<int64> (position) : static_cast<int64> (bytes.size()));
        position = static_cast<size_t> (std::max<int64> (0, std::min<int64> (base + pos, static_cast<int64> (bytes.size()))));
        if (result != nullptr)
            *result = static_cast<int64> (position);
        return kResultOk;
    }
    tresult PLUGIN_API tell (int64* pos) override
    {
        *pos = static_cast<int64> (position);
        return kResultOk;
    }
    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        if (FUnknownPrivate::iidEqual (iid, IBStream::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
        {
            *obj = this;
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    std::vector<char> bytes;
    size_t position = 0;
};

// Returns the interface only when the object grants it. The reference comes from queryInterface,
// so callers release it when done, as main does for every queried pointer.
template <typename Interface>
Interface* queryFrom (FUnknown* object)
{
    void* result = nullptr;
    if (object == nullptr || object->queryInterface (Interface::iid, &result) != kResultOk)
        return nullptr;
    return static_cast<Interface*> (result);
}

// Runs a number of stereo blocks of noise; true when every output sample is finite.
bool runAudio (Vst::IAudioProcessor& processor, int blocks, int blockSize)
{
    // Two-channel input and output buffers of one block each; ProcessData points at them on every
    // call.
    std::vector<float> inL (static_cast<size_t> (blockSize)), inR (inL), outL (inL), outR (inL);
    float* inputs[] = { inL.data(), inR.data() };
    float* outputs[] = { outL.data(), outR.data() };
    Vst::AudioBusBuffers inBus {}, outBus {};
    inBus.numChannels = outBus.numChannels = 2;
    inBus.channelBuffers32 = inputs;
    outBus.channelBuffers32 = outputs;

    Vst::ProcessData data {};
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numInputs = data.numOutputs = 1;
    data.inputs = &inBus;
    data.outputs = &outBus;

    // A fixed seed, so every run feeds the same noise.
    std::mt19937 random (7);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
    bool finite = true;
    for (int block = 0; block < blocks; ++block)
    {
        for (int i = 0; i < blockSize; ++i)
            inL[static_cast<size_t> (i)] = inR[static_cast<size_t> (i)] = block < blocks / 4 ? noise (random) : 0.0f;
        data.numSamples = block == 1 ? 0 : blockSize; // one empty block, as hosts send when flushing
        // Any result other than kResultOk ends the run at once as a failure.
        if (processor.process (data) != kResultOk)
            return false;
        // Only samples processed in this call are tested, so the empty block tests nothing.
        for (int i = 0; i < data.numSamples; ++i)
            finite = finite && std::isfinite (outL[static_cast<size_t> (i)]) && std::isfinite (outR[static_cast<size_t> (i)]);
    }
    return finite;
}

void checkController (Vst::IEditController& controller)
{
    // The expectations below describe one particular parameter layout. The loop gathers everything
    // first and the checks report afterwards.
    const int32 count = controller.getParameterCount();
    check (count >= 21, "the controller publishes at least 21 parameters (" + std::to_string (count) + ")");

    std::set<Vst::ParamID> ids;
    bool titled = true, inRange = true;
    int bypass = 0;
    std::string firstTitle, twentyFirstTitle, stepCounts, lists;
    for (int32 i = 0; i < count; ++i)
    {
        Vst::ParameterInfo info {};
        controller.getParameterInfo (i, info);
        // A duplicate ID leaves the set smaller than count, which fails the uniqueness check.
        ids.insert (info.id);
        titled = titled && info.title[0] != 0;
        inRange = inRange && info.defaultNormalizedValue >= 0.0 && info.defaultNormalizedValue <= 1.0 && info.stepCount >= 0;
        bypass += (info.flags & Vst::ParameterInfo::kIsBypass) != 0 ? 1 : 0;
        if (i == 0)
            firstTitle = toUtf8 (info.title);
        if (i == 20)
            twentyFirstTitle = toUtf8 (info.title);
        // Step counts and list titles are recorded only for the first 21 parameters, joined by
        // single spaces, to compare with the expected strings.
        if (i < 21)
        {
            stepCounts += (i > 0 ? " " : "") + std::to_string (info.stepCount);
            if ((info.flags & Vst::ParameterInfo::kIsList) != 0)
                lists += (lists.empty() ? "" : " ") + toUtf8 (info.title);
        }
    }
    check (static_cast<int32> (ids.size()) == count, "parameter IDs are unique");
    check (titled, "every parameter has a title");
    check (inRange, "defaults lie in [0, 1] and step counts are not negative");
    check (bypass == 1, "exactly one parameter is the host's bypass");
    check (firstTitle == "Delay Program" && twentyFirstTitle == "Trails", "parameters run from \"Delay Program\" to \"Trails\"");
    // Programs, switches, subdivision and routing are lists; the rest are continuous.
    check (stepCounts == "5 1 0 0 0 0 0 0 14 1 4 1 0 0 0 0 0 0 1 2 1", "step counts: " + stepCounts);
    // Choices with names are lists, drawn as menus; switches stay switches.
    check (lists == "Delay Program Subdivision Reverb Program Routing Mode", "lists: " + lists);

    // Program lists are checked only when the controller offers IUnitInfo; otherwise no check is
    // made.
    if (auto* units = queryFrom<Vst::IUnitInfo> (&controller))
    {
        bool named = true;
        for (int32 list = 0; list < units->getProgramListCount(); ++list)
        {
            Vst::ProgramListInfo info {};
            units->getProgramListInfo (list, info);
            for (int32 program = 0; program < info.programCount; ++program)
            {
                Vst::String128 name {};
                units->getProgramName (info.id, program, name);
                named = named && name[0] != 0;
            }
        }
        check (named, "every program in every program list has a name");
        units->release();
    }
}

void checkProcessor (Vst::IComponent& component, Vst::IAudioProcessor& processor)
{
    check (component.getBusCount (Vst::kAudio, Vst::kInput) == 1 && component.getBusCount (Vst::kAudio, Vst::kOutput) == 1,
           "one audio input bus and one audio output bus");
    check (component.getBusCount (Vst::kEvent, Vst::kInput) == 0, "no event (MIDI) input");
    check (processor.canProcessSampleSize (Vst::kSample32) == kResultTrue, "processes 32-bit samples");

    Vst::SpeakerArrangement stereo = Vst::SpeakerArr::kStereo, mono = Vst::SpeakerArr::kMono;
    // The arrangements are tried in this order so that stereo in, stereo out is the last one
    // accepted, and it is what the audio runs below use.
    check (processor.setBusArrangements (&stereo, 1, &mono, 1) != kResultTrue, "refuses stereo in, mono out");
    check (processor.setBusArrangements (&mono, 1, &stereo, 1) == kResultTrue, "accepts mono in, stereo out");
    check (processor.setBusArrangements (&stereo, 1, &stereo, 1) == kResultTrue, "accepts stereo in, stereo out");

    for (const double rate : { 44100.0, 48000.0, 96000.0 })
    {
        // The fields are mode, sample size, maximum block size and rate.
        Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, 512, rate };
        // Host order is set up, then activate, then start processing; the teardown below reverses
        // it.
        const bool prepared = processor.setupProcessing (setup) == kResultOk && component.setActive (true) == kResultOk;
        processor.setProcessing (true);
        check (prepared && runAudio (processor, 200, 512), "runs audio at " + std::to_string (static_cast<int> (rate)) + " Hz with finite output");
        const uint32 tail = processor.getTailSamples();
        // The tail must be a finite, non-zero length above 0.4 s, which at 48000 Hz means more
        // than 19200 samples.
        check (tail != Vst::kNoTail && tail != Vst::kInfiniteTail && tail > static_cast<uint32> (0.4 * rate),
               "reports the tail of its default settings (" + std::to_string (tail) + " samples)");
        processor.setProcessing (false);
        component.setActive (false);
    }
}

void checkState (IPluginFactory& factory, Vst::IComponent& component, FUnknown* host, const TUID componentClass)
{
    MemoryStream saved;
    // The saved state must be non-empty as well as saved without error.
    check (component.getState (&saved) == kResultOk && ! saved.bytes.empty(), "saves its state");

    void* object = nullptr;
    // A second component of the same class receives the saved state; it is initialised with the
    // same stack host object.
    factory.createInstance (componentClass, Vst::IComponent::iid, &object);
    auto* fresh = static_cast<Vst::IComponent*> (object);
    if (fresh == nullptr)
    {
        check (false, "creates a second component");
        return;
    }
    fresh->initialize (host);
    // getState left the position at the end, so it is rewound before the fresh instance reads it.
    saved.position = 0;
    MemoryStream again;
    check (fresh->setState (&saved) == kResultOk && fresh->getState (&again) == kResultOk, "restores a saved state into a fresh instance");
    // Byte equality shows that restoring and saving again loses nothing.
    check (again.bytes == saved.bytes, "the restored instance saves the same bytes");

    MemoryStream garbage;
    garbage.bytes.assign (100, '\x7f');
    // The result is ignored: reaching the next line without crashing is what counts as surviving.
    fresh->setState (&garbage);
    check (true, "survives a state of garbage");
    fresh->terminate();
    fresh->release();
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: mirevault_vst3check PATH/Mirevault.vst3\n";
        return 2;
    }

    // Only the 64-bit x86 Linux binary inside the bundle is loaded.
    const std::string binary = std::string (argv[1]) + "/Contents/x86_64-linux/Mirevault.so";
    // RTLD_NOW resolves every symbol at load, so an unresolved dependency fails here instead of
    // during a check.
    void* module = dlopen (binary.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
    {
        std::cerr << "cannot load " << binary << ": " << dlerror() << "\n";
        return 1;
    }
    std::cout << "checking " << binary << "\n";

    using ModuleEntry = bool (*) (void*);
    using ModuleExit = bool (*)();
    using GetFactory = IPluginFactory* (*)();
    auto entry = reinterpret_cast<ModuleEntry> (dlsym (module, "ModuleEntry"));
    auto exit = reinterpret_cast<ModuleExit> (dlsym (module, "ModuleExit"));
    auto getFactory = reinterpret_cast<GetFactory> (dlsym (module, "GetPluginFactory"));
    check (entry != nullptr && exit != nullptr && getFactory != nullptr, "exports ModuleEntry, ModuleExit and GetPluginFactory");
    // ModuleEntry must succeed, given the module handle, before the factory is used; if it fails,
    // nothing is created.
    if (entry == nullptr || exit == nullptr || getFactory == nullptr || ! entry (module))
        return 1;

    HostApplication host;
    IPluginFactory* factory = getFactory();
    PFactoryInfo factoryInfo {};
    factory->getFactoryInfo (&factoryInfo);
    check (std::string (factoryInfo.vendor) == "Varnock Pedals", "the factory's vendor is \"Varnock Pedals\"");

    TUID componentClass {};
    bool found = false;
    // The extended factory interface is optional. When present it supplies sub-categories and
    // version, and its reference is released at the end.
    auto* factory2 = queryFrom<IPluginFactory2> (factory);
    for (int32 i = 0; i < factory->countClasses(); ++i)
    {
        PClassInfo info {};
        factory->getClassInfo (i, &info);
        // Only audio-effect classes are examined; if there are several, the last one's ID is the
        // one created.
        if (std::string (info.category) != kVstAudioEffectClass)
            continue;
        found = true;
        std::memcpy (componentClass, info.cid, sizeof (TUID));
        check (std::string (info.name) == "Mirevault", "the audio module is called \"Mirevault\"");
        if (factory2 != nullptr)
        {
            PClassInfo2 info2 {};
            factory2->getClassInfo2 (i, &info2);
            check (std::string (info2.subCategories) == "Fx|Delay|Reverb", "sub-categories are \"Fx|Delay|Reverb\"");
            check (std::string (info2.version) == "1.0.0", "version is \"1.0.0\"");
        }
    }
    check (found, "the factory offers an audio module class");

    void* object = nullptr;
    if (found)
        factory->createInstance (componentClass, Vst::IComponent::iid, &object);
    auto* component = static_cast<Vst::IComponent*> (object);
    check (component != nullptr && component->initialize (&host) == kResultOk, "creates and initialises the component");

    if (component != nullptr)
    {
        TUID controllerClass {};
        Vst::IEditController* controller = queryFrom<Vst::IEditController> (component);
        // A component that is also its controller answers the query directly; otherwise the
        // controller is a separate class made by the factory. Only a separate controller is
        // initialised and later terminated here; a combined one ends with the component.
        const bool separate = controller == nullptr && component->getControllerClassId (controllerClass) == kResultOk;
        if (separate)
        {
            object = nullptr;
            factory->createInstance (controllerClass, Vst::IEditController::iid, &object);
            controller = static_cast<Vst::IEditController*> (object);
            if (controller != nullptr)
                controller->initialize (&host);
        }
        check (controller != nullptr, "provides an edit controller");
        if (controller != nullptr)
        {
            // Hosts connect the two halves and hand the controller the component's state.
            auto* componentPoint = queryFrom<Vst::IConnectionPoint> (component);
            auto* controllerPoint = queryFrom<Vst::IConnectionPoint> (controller);
            // The halves are connected both ways, as hosts do, only when they are separate
            // objects.
            if (separate && componentPoint != nullptr && controllerPoint != nullptr)
            {
                componentPoint->connect (controllerPoint);
                controllerPoint->connect (componentPoint);
            }
            MemoryStream state;
            component->getState (&state);
            state.position = 0;
            // The controller reads the component's state from the start of the stream;
            // kNotImplemented is accepted as well.
            const auto taken = controller->setComponentState (&state);
            check (taken == kResultOk || taken == kNotImplemented, "the controller accepts the component's state");

            checkController (*controller);

            // Connections are undone before the controller is terminated.
            if (separate && componentPoint != nullptr && controllerPoint != nullptr)
            {
                componentPoint->disconnect (controllerPoint);
                controllerPoint->disconnect (componentPoint);
            }
            // The queried connection points hold references that are released whether or not they
            // were connected.
            for (auto* point : { componentPoint, controllerPoint })
                if (point != nullptr)
                    point->release();
            if (separate)
                controller->terminate();
            // Drops the reference from queryFrom or from createInstance, whichever produced the
            // controller.
            controller->release();
        }

        if (auto* processor = queryFrom<Vst::IAudioProcessor> (component))
        {
            checkProcessor (*component, *processor);
            processor->release();
        }
        else
        {
            check (false, "the component is an audio processor");
        }

        // The state check runs before terminate, while the component is still initialised.
        checkState (*factory, *component, &host, componentClass);
        check (component->terminate() == kResultOk, "terminates");
        component->release();
    }

    // All plug-in objects are released before ModuleExit runs and before dlclose unloads the
    // module's code.
    if (factory2 != nullptr)
        factory2->release();
    factory->release();
    exit();
    dlclose (module);

    std::cout << (failures == 0 ? "all checks passed\n" : std::to_string (failures) + " checks failed\n");
    return failures == 0 ? 0 : 1;
}
