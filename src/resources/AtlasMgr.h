#pragma once

#include "engine/core/Task.h"
#include "engine/core/Text.h"
#include "engine/render/Sprite.h"

namespace ringside {

/// The sprite atlases under "SpriteAtlas/", by name in any letter case. Common atlases stay for the whole run; those of
/// a UI are counted, and go with the last UI that lists them. It also answers the engine's atlas-request hook.
class AtlasMgr {
public:
    /// Is given 0.
    using Callback = Delegate<void(int)>;

    static void Describe(Class<AtlasMgr>& c);

    /// Calls back at once, without waiting for the loads.
    static void LoadCommonAtlas(const Callback& callback, const std::vector<std::string>& commonAtlasNames);

    /// One atlas after another. Nothing is loaded for a UI that has been loaded and not unloaded since.
    static Task<> LoadControllerAtlas(std::string uiName, std::vector<std::string> atlasNames, Callback onFinsh);
    static void UnloadControllerAtlas(std::string_view uiName);
    /// Forgets every UI and its atlases, without giving anything back to the resource store.
    static void UnLoadNotCommonAtlas();

    /// Logs and gives none when the atlas is not loaded or has no such sprite.
    static Ref<Sprite> GetSprite(std::string_view atlasName, std::string_view spriteName);

private:
    struct Controller {
        /// Those that have arrived and been counted.
        std::vector<std::string> atlases;
    };

    static AtlasMgr& Get() { return Service<AtlasMgr>(); }

    static Task<> LoadCommon(std::string name);
    static void EngineRequestAtlas(const std::string& name, const SpriteAtlas::Answer& callback);
    static Task<> WaitAtlasLoaded(std::string name, SpriteAtlas::Answer callback);
    static void Release(const std::string& name);

    StringMap<Ref<SpriteAtlas>> AllLoadedAtlases;
    std::vector<std::string> CommonAtlasList;
    StringMap<int> AllLoadedAtlasesReferenceCount;
    StringMap<std::shared_ptr<Controller>> ControllerAtlas;
};

}  // namespace ringside
