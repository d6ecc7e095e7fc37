/*
 * Gathers a game's settings, scripts, site files and resources from several content folders and
 * decides which bundle each resource goes into. Content::Read starts a headless engine, since
 * resources are checked by really loading them. It then compiles the scripts, merges cooked
 * atlases with authored resources and hands the result to Sorter. Sorter places the files by the
 * plan in pack.json and learns the dependencies between bundles from the references reported
 * during loading. In a clash between folders, the later one wins.
 */
#include "content/Content.h"

#include "app/Client.h"
#include "content/AtlasCook.h"
#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/core/Files.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/script/Bytecode.h"
#include "engine/ui/Font.h"
#include "resources/XBytecodeFilePicker.h"

namespace ringside {
namespace {

// The compiler at hand makes 64-bit bytecode only.
constexpr std::string_view bytecodeFolder = "x64";

/// pack.json. A pattern is the start of a resource's name, in any letter case.
struct Plan {
    struct PackPlan {
        static void Describe(Class<PackPlan>& c) {
            c.Field("name", &PackPlan::name).Field("include", &PackPlan::include).Field("cache", &PackPlan::cache);
        }

        std::string name;
        std::vector<std::string> include;
        XResourceSheet::XCacheType cache = XResourceSheet::XCacheType::None;
    };

    static void Describe(Class<Plan>& c) { c.Field("bundles", &Plan::bundles).Field("files", &Plan::files); }

    std::vector<PackPlan> bundles;
    std::vector<std::string> files;
    /// Where it was read; empty when there is none.
    std::string path;
};

// Both sides are put in lower case, so "UI/" matches "ui/button.json". An empty pattern matches
// everything.
bool Matches(const std::vector<std::string>& patterns, std::string_view file) {
    const std::string name = Text::ToLower(file);
    return std::ranges::any_of(patterns,
                               [&](const std::string& start) { return name.starts_with(Text::ToLower(start)); });
}

FileMap ReadFiles(const std::vector<std::string>& folders, std::string_view subfolder) {
    FileMap files;
    for (const std::string& folder : folders) {
        const std::string root = Files::Join(folder, subfolder);
        for (const std::string& name : Files::List(root)) {
            // Names are relative to the subfolder, so a later folder's file replaces an earlier
            // one of the same name. The check for a leading dot looks at the file's own name.
            if (!Files::NameOf(name).starts_with('.')) files[name] = Files::Read(Files::Join(root, name));
        }
    }
    return files;
}

/// The path of the last folder's file of that name; empty when none has one.
std::string FindLast(const std::vector<std::string>& folders, std::string_view name) {
    std::string path;
    for (const std::string& folder : folders) {
        if (Files::Exists(Files::Join(folder, name))) path = Files::Join(folder, name);
    }
    return path;
}

Plan ReadPlan(const std::string& path) {
    Plan plan;
    // Without a plan no bundle matches, so each resource ends up built in.
    if (path.empty()) return plan;
    const JsonReader strict([](std::string_view, const ClassInfo&) { return nullptr; });
    strict.Read(JsonDocument(Files::Read(path), path).Root(), plan);
    plan.path = path;
    return plan;
}

FileMap CompileScripts(const FileMap& sources) {
    FileMap scripts;
    for (const auto& [file, source] : sources) {
        if (!file.ends_with(".lua")) continue;
        const std::string name = XBytecodeFilePicker::AssetNameOf(bytecodeFolder, Files::WithoutExtension(file));
        // The asset name is the key, so files whose paths differ can still clash. That is an
        // error, because one script would otherwise vanish without a word.
        if (!scripts.emplace(name, CompileLua(source, file)).second) {
            throw Error("{}: another script has the same name, but for letter case", file);
        }
    }
    return scripts;
}

/// Works out where each resource lies and what its pack needs, by loading it.
class Sorter {
public:
    Sorter(Content& content, const FileMap& resources, const Plan& plan)
        : _content(content), _resources(resources), _plan(plan) {}

    void Run() {
        std::vector<std::string> names;
        for (const auto& [file, bytes] : _resources) {
            // Placing has to be complete before the first load, because NoteReference looks up the
            // packs of both ends, and a resource may refer to one that comes later.
            Place(file, bytes);
            names.push_back(file);
        }

        Assets& assets = Service<Assets>();
        assets.SetBuiltIn(New<AssetSource>(names, [this](const std::string& file) { return _resources.at(file); }));
        // Set before the loads, since the references they report are the source of the
        // dependencies.
        assets.onReference = [this](const std::string& from, const std::string& to) { NoteReference(from, to); };
        for (const std::string& file : names) Check(file);
        CompleteDependencies();
        NoteUnusedPatterns(names);
    }

private:
    void Place(const std::string& file, const std::string& bytes) {
        // The first bundle in the plan that matches gets the file, so a narrow pattern must stand
        // before a wider one.
        const auto plan = std::ranges::find_if(_plan.bundles, [&](const auto& p) { return Matches(p.include, file); });
        if (plan == _plan.bundles.end()) {
            _content.builtIn[file] = bytes;
            // Loose files are built in as well. A file that went into a bundle never gets here,
            // whatever the files list says.
            if (Matches(_plan.files, file)) _content.looseFiles.push_back(file);
            return;
        }
        // This records the file's pack and opens it in one go. A bundle named "UI" becomes
        // "ui.bundle", and plan entries whose names differ only in letter case share one pack.
        Content::Pack& pack = _content.packs[_packOf[file] = Text::ToLower(plan->name) + ".bundle"];
        pack.cacheType = plan->cache;
        pack.files[Text::ToLower(file)] = bytes;
    }

    void Check(const std::string& file) {
        Assets& assets = Service<Assets>();
        const std::string_view path = Files::WithoutExtension(file);
        const std::string* winner = assets.GetBuiltIn().FindFile(path);
        if (!winner) throw Error("{}: a resource's name cannot hold a #", file);
        // Resources are found without their extension, so two files may compete for one path. That
        // is allowed if the winner has a loader and this file has none: it then counts as a
        // companion and is not loaded by itself. Otherwise one of them could never be reached.
        if (*winner != file) {
            const bool isCompanion = assets.FindLoader(*winner) && !assets.FindLoader(file);
            if (!isCompanion) throw Error("{}: {} has the same path", file, *winner);
            return;
        }

        // Loading also sets off NoteReference for what the asset refers to. A broken image or font
        // still yields an object, so each kind is asked about its state.
        const Ref<Object> asset = assets.GetBuiltIn().Load(path, ClassOf<Object>());
        const Ref<Texture2D> image = Cast<Texture2D>(asset);
        if (image && image->IsPlaceholder()) throw Error("{}: the image is broken", file);
        const Ref<Font> font = Cast<Font>(asset);
        if (font && !font->IsUsable()) throw Error("{}: the font cannot be used: {}", file, font->GetProblem());
        if (Cast<SceneAsset>(asset) && _packOf.contains(file)) {
            const std::string name = Text::ToLower(path);
            // Scene names are stored in lower case without the leading folder: "Scenes/Main"
            // becomes "main". The 7 is the length of "scenes/".
            _content.packs[_packOf[file]].scenes.push_back(name.substr(name.starts_with("scenes/") ? 7 : 0));
        }
    }

    /// A pattern that matches nothing is most likely misspelt, and would leave what it meant elsewhere unseen.
    void NoteUnusedPatterns(const std::vector<std::string>& names) const {
        const auto isUsed = [](const std::string& pattern, const auto& files) {
            return std::ranges::any_of(files, [&](const std::string& file) { return Matches({pattern}, file); });
        };
        for (const Plan::PackPlan& bundle : _plan.bundles) {
            for (const std::string& pattern : bundle.include) {
                if (isUsed(pattern, names)) continue;
                _content.unusedPatterns.push_back(
                    fmt::format("{}: the bundle \"{}\" includes \"{}\", which matches no resource", _plan.path,
                                bundle.name, pattern));
            }
        }
        for (const std::string& pattern : _plan.files) {
            // Compared with the loose files rather than all names, so an entry whose matches all
            // went into bundles is reported too. This needs Place to have run for each file.
            if (isUsed(pattern, _content.looseFiles)) continue;
            _content.unusedPatterns.push_back(
                fmt::format("{}: the files entry \"{}\" matches no resource outside the bundles", _plan.path, pattern));
        }
    }

    void NoteReference(const std::string& from, const std::string& to) {
        const auto needed = _packOf.find(to);
        // What is built in needs no bundle, so it adds no dependency.
        if (needed == _packOf.end()) return;
        const auto needing = _packOf.find(from);
        if (needing == _packOf.end()) throw Error("a built-in resource cannot refer to {} in {}", to, needed->second);
        // A reference within one pack makes the pack depend on itself for now.
        // CompleteDependencies takes that out.
        _content.packs[needing->second].dependencies.insert(needed->second);
    }

    /// The client loads one level of dependencies, so each list must be whole.
    void CompleteDependencies() {
        // The pack in between must be the outer loop, so that one pass is enough. If a needs b, b
        // needs c and c needs d, going through b gives a the pack c, and going through c then
        // gives d to both a and b.
        for (const auto& [through, between] : _content.packs) {
            for (auto& [name, pack] : _content.packs) {
                // A pack is not merged through itself, as a set must not be given its own range to
                // insert.
                if (name == through || !pack.dependencies.contains(through)) continue;
                pack.dependencies.insert(between.dependencies.begin(), between.dependencies.end());
            }
        }
        // Packs that need each other have by now received their own names as well.
        for (auto& [name, pack] : _content.packs) pack.dependencies.erase(name);
    }

    Content& _content;
    const FileMap& _resources;
    const Plan& _plan;
    // From a resource's file name, in its original case, to its pack. A file that is missing here
    // is built in.
    std::map<std::string, std::string> _packOf;
};

}  // namespace

Content Content::Read(const std::vector<std::string>& folders) {
    // At least one folder must be given. The first is also the engine's package folder, so it has
    // to exist.
    if (!Files::IsFolder(folders.front())) throw Error("there is no folder {}", folders.front());

    const std::string settingsFile = FindLast(folders, "settings.json");
    // Kept until the function returns, because the sorting below loads assets through the engine's
    // services.
    const Engine engine({.packageFolder = folders.front(), .settingsFile = settingsFile, .headless = true},
                        GetGameClasses());
    InstallGameServices();

    Content content;
    content.settings = settingsFile.empty() ? "{}\n" : Files::Read(settingsFile);
    content.platformFolder = XResourceSheet::GetPlatformFolder();
    content.scripts = CompileScripts(ReadFiles(folders, "scripts"));
    content.site = ReadFiles(folders, "site");

    FileMap resources = CookAtlases(ReadFiles(folders, "atlases"));
    FileMap authored = ReadFiles(folders, "resources");
    // Merging moves over the entries whose names are free and leaves the others behind in
    // authored, so whatever remains there clashes with a cooked atlas.
    resources.merge(authored);
    if (!authored.empty()) throw Error("{}: an atlas has the same path", authored.begin()->first);

    const Plan plan = ReadPlan(FindLast(folders, "pack.json"));
    content.planFile = plan.path;
    Sorter(content, resources, plan).Run();
    return content;
}

}  // namespace ringside
