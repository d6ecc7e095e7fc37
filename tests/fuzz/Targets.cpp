// What comes from outside, as libFuzzer targets. RINGSIDE_FUZZ names the one to run; see `run` beside this file.
//
// A reader may refuse its input with an `Error`. Any other exception, a crash, a hang or a leak is a finding.

#include "common/XGameConfig.h"
#include "common/XPrefs.h"
#include "engine/assets/AssetFile.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Bundle.h"
#include "engine/core/Files.h"
#include "engine/device/KeyValueStore.h"
#include "resources/XSheet/XResourceSheet.h"
#include "support/Finger.h"
#include "support/SheetReading.h"
#include "ui/HyperlinkText.h"

namespace ringside {
namespace {

void Require(bool holds, std::string_view what) {
    if (!holds) throw std::logic_error(std::string(what));
}

void FuzzVersion(World&, std::string_view bytes) {
    const auto version = FromJson<XGameConfig::VersionInfo>(bytes, "version");
    if (!version) return;
    version->GetVersion();
    version->GetShortVersion();
    version->GetVersionCode();
}

/// As the server's sheet, and as the local copy.
void FuzzSheet(World&, std::string_view bytes) {
    Files::Write(XResourceSheet::ExtPath(), bytes);
    XResourceSheet local;
    local.Initialize();
    XResourceSheet reference;
    ReadThroughDocument(bytes, reference);
    Require(SheetContents(local) == SheetContents(reference), "the sheet reads otherwise than its document says");

    const auto remote = XResourceSheet::XSheetInfo::Parse(bytes);
    if (!remote) return;
    remote->RequireUniqueNames();
    XResourceSheet updated;
    for (const auto& change : updated.GenerateSheetDiff(*remote)) {
        Require(Files::StaysInside(change.remote->name), "an entry would land outside the data folder");
        updated.Add(*change.remote);
    }
    Require(updated.GenerateSheetDiff(*remote).empty(), "an update does not bring the sheet up to date");
}

void FuzzBundle(World&, std::string_view bytes) {
    Bundle::Unpack(bytes);
}

void FuzzPreferences(World& world, std::string_view bytes) {
    world.sandbox.Write(Files::Join("data", XPrefs::fileName), bytes);
    XPrefs::Load();
    Files::Write(Application::LocalFile("keyvalues"), bytes);
    KeyValueStore().GetInt("Version");
}

/// Any JSON asset. A template also lives for a few frames.
void FuzzTemplate(World& world, std::string_view bytes) {
    const Ref<Object> asset = LoadJsonAsset({.name = "Fuzzed.json", .bytes = std::string(bytes)});
    if (const auto root = Cast<SceneObject>(asset)) {
        Instantiate(root, ObjectAt("UI/Canvas").GetTransform());
        world.Step(3);
    }
    DestroyImmediate(asset);
}

void FuzzMarkup(World& world, std::string_view bytes) {
    const Ref<SceneObject> label = world.Spawn(R"({"transform": {"class": "UiRect", "sizeDelta": [200, 100]},
        "components": [{"class": "HyperlinkText"}, {"class": "UiUnderline"}]})");
    label->GetTransform().SetParent(ObjectAt("UI/Canvas").GetTransform(), false);
    const auto text = label->GetComponent<HyperlinkText>();
    text->SetText(std::string(bytes));
    world.Step();
    for (const auto& link : text->FindLinks()) Require(link.startIndex <= link.endIndex, "a link runs backwards");
    DestroyImmediate(label);
}

/// A sound, a model or a picture, by how the bytes begin.
void FuzzMedia(World&, std::string_view bytes) {
    const char* name = bytes.starts_with("RIFF")   ? "Fuzzed.wav"
                       : bytes.starts_with("glTF") ? "Fuzzed.glb"
                       : bytes.starts_with("{")    ? "Fuzzed.gltf"
                                                   : "Fuzzed.png";
    DestroyImmediate(Service<Assets>().Decode({.name = name, .bytes = std::string(bytes)}));
}

struct Target {
    std::string_view name;
    void (*run)(World& world, std::string_view bytes);
    /// Whether an input can leave something behind that the next would meet.
    bool needsFreshWorld = false;
};

constexpr Target targets[] = {
    {"version", FuzzVersion}, {"sheet", FuzzSheet},
    {"bundle", FuzzBundle},   {"preferences", FuzzPreferences},
    {"markup", FuzzMarkup},   {"template", FuzzTemplate, true},
    {"media", FuzzMedia},
};

const Target& ChosenTarget() {
    const char* name = std::getenv("RINGSIDE_FUZZ");
    const auto* target = std::ranges::find(targets, std::string_view(name ? name : ""), &Target::name);
    Require(target != std::end(targets), "RINGSIDE_FUZZ names no target");
    return *target;
}

void Stage(World& world) {
    world.Restart(R"({"patchRoot": "https://127.0.0.1:1/"})", Built("package"));
    SpawnCanvas(world);
}

}  // namespace
}  // namespace ringside

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ringside;
    static const Target& target = ChosenTarget();
    static std::optional<World> world;

    if (!world) {
        Stage(world.emplace());
        // Before the statics that the world has made and still needs.
        std::atexit([] { world.reset(); });
    } else if (target.needsFreshWorld) {
        Stage(*world);
    }
    try {
        target.run(*world, {reinterpret_cast<const char*>(data), size});
    } catch (const Error&) {
    }
    world->CountLogged("");
    return 0;
}
