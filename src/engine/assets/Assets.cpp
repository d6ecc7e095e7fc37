/*
 * Joins the built-in resources, the bundles and the loaders into one service. The static loads
 * turn exceptions into an empty or false result, while FetchLocalFile passes them to whoever
 * awaits it. Sources call back into FindLoader and Decode, so a load goes from here into a source
 * and returns here to have its bytes decoded.
 */
#include "engine/assets/Assets.h"

#include "engine/core/Application.h"
#include "engine/core/Background.h"
#include "engine/core/Files.h"
#include "engine/scene/Scene.h"

namespace ringside {

Ref<Object> Assets::Load(std::string_view path, const ClassInfo& wanted) {
    Ref<Object> asset;
    Guarded([&] { asset = Service<Assets>().GetBuiltIn().Load(path, wanted); });
    return asset;
}

Task<Ref<Object>> Assets::LoadAsync(std::string path, const ClassInfo* wanted) {
    try {
        co_return co_await Service<Assets>().GetBuiltIn().LoadAsync(path, wanted);
    } catch (const std::exception& error) {
        Log::Write(LogLevel::Error, error.what());
    }
    co_return nullptr;
}

bool Assets::LoadScene(std::string_view name) {
    return Guarded([&] {
        // "arena" is tried as "scenes/arena" and then as "arena". A first match that is no scene
        // falls through to the second, but a fault in its content ends the search.
        for (const std::string& path : {Files::Join("scenes", name), std::string(name)}) {
            const Ref<AssetSource> source = Service<Assets>().FindSource(path);
            const auto scene = Cast<SceneAsset>(source ? source->Load(path, ClassOf<SceneAsset>()) : nullptr);
            if (scene) return Service<Scene>().Load(*scene);
        }
        throw Error("there is no scene \"{}\"", name);
    });
}

Task<bool> Assets::LoadSceneAsync(std::string name) {
    // Waits so that the world isn't replaced in the middle of a frame.
    co_await EndOfFrame();
    co_return LoadScene(name);
}

Task<std::string> Assets::FetchLocalFile(std::string address) {
    constexpr std::string_view scheme = "file://";
    if (address.starts_with(scheme)) address.erase(0, scheme.size());
    return InBackground([address] { return Files::Read(address); });
}

Task<> Assets::UnloadUnused() {
    co_await EndOfFrame();
    // Each round frees what only the last round's assets held.
    while (Service<Assets>().UnloadUnusedOnce()) {
    }
}

void Assets::AddLoader(std::string_view extension, Loader loader) {
    _loaders[std::string(extension)] = std::move(loader);
}

const Assets::Loader* Assets::FindLoader(std::string_view file) const {
    const auto found = _loaders.find(Text::ToLower(Files::ExtensionOf(file)));
    return found == _loaders.end() ? nullptr : &found->second;
}

Ref<Object> Assets::Decode(const AssetFile& file) const {
    try {
        const Loader* loader = FindLoader(file.name);
        Ref<Object> made = loader ? (*loader)(file) : file.AsText();
        if (const auto asset = Cast<Asset>(made); asset && asset->name.empty()) asset->name = file.Stem();
        return made;
    } catch (const ContentError&) {
        // A nested file's error already names that file, so it passes unchanged through the files
        // that refer to it.
        throw;
    } catch (const std::exception& error) {
        throw ContentError("{}: {}", file.name, error.what());
    }
}

AssetSource& Assets::GetBuiltIn() {
    // Built at first use, by when the options and the loaders must be in place.
    if (!_builtIn) _builtIn = AssetSource::FromFolder(Files::Join(Application::Options().packageFolder, "resources"));
    return *_builtIn;
}

void Assets::AddBundle(Ref<AssetSource> bundle) {
    // An unloaded bundle that still holds assets must stay listed, or UnloadUnusedOnce would no
    // longer reach them.
    std::erase_if(_bundles, [](const Ref<AssetSource>& old) { return old->IsUnloaded() && !old->HoldsAssets(); });
    _bundles.push_back(std::move(bundle));
}

Ref<AssetSource> Assets::FindSource(std::string_view path) {
    // The bundle added first wins over later ones, and any bundle over the built-in resources.
    for (const Ref<AssetSource>& bundle : _bundles) {
        if (bundle->FindFile(path)) return bundle;
    }
    return GetBuiltIn().FindFile(path) ? _builtIn : nullptr;
}

void Assets::Clear() {
    // Taken out of the service first, so lookups made during the destruction don't find them.
    for (const Ref<AssetSource>& bundle : std::exchange(_bundles, {})) bundle->Unload(true);
    if (_builtIn) std::exchange(_builtIn, nullptr)->Unload(true);
}

bool Assets::UnloadUnusedOnce() {
    bool any = GetBuiltIn().UnloadUnused();
    // Walks a copy, since destroying assets may run code that changes the list. `|=` doesn't
    // short-circuit, so a bundle gets its turn even after another has freed something.
    for (const Ref<AssetSource>& bundle : std::vector(_bundles)) any |= bundle->UnloadUnused();
    return any;
}

}  // namespace ringside
