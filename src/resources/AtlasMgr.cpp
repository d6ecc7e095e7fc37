/*
 * Keeps loaded sprite atlases in one table under lower-case names, fills it from common loads and
 * per-UI loads, and serves sprites and the engine's atlas requests from it. A UI load adds a count
 * for each atlas that arrives and notes its name in the UI's record; unloading the UI walks that
 * record and gives the same counts back, so the two must change together. An engine request that
 * comes too early waits until some load has entered the name.
 */
#include "resources/AtlasMgr.h"

#include "common/GLog.h"
#include "resources/XRes.h"

namespace ringside {
namespace {

std::string PathOf(std::string_view atlasName) {
    return fmt::format("SpriteAtlas/{}", atlasName);
}

std::string TextOf(const Ref<Object>& asset) {
    return asset ? asset->GetClass().GetName() : "";
}

}  // namespace

void AtlasMgr::Describe(Class<AtlasMgr>& c) {
    // `ContainsSprite` goes through `GetSprite`, so a miss logs errors as well as giving false.
    c.Function("LoadCommonAtlas", &LoadCommonAtlas)
        .Function("OnLoadControllerAtlas",
                  [](std::string uiName, std::vector<std::string> atlasNames, Callback onFinsh) {
                      LoadControllerAtlas(std::move(uiName), std::move(atlasNames), std::move(onFinsh));
                  })
        .Function("UnloadControllerAtlas", &UnloadControllerAtlas)
        .Function("GetSprite", &GetSprite)
        .Function("ContainsSprite", [](std::string_view atlas,
                                       std::string_view sprite) { return static_cast<bool>(GetSprite(atlas, sprite)); })
        .Function("UnLoadNotCommonAtlas", &UnLoadNotCommonAtlas);
}

void AtlasMgr::LoadCommonAtlas(const Callback& callback, const std::vector<std::string>& commonAtlasNames) {
    // Set before the loads start, so that a request the engine makes while they run is already
    // answered or queued here.
    SpriteAtlas::OnRequest() = &EngineRequestAtlas;
    for (const std::string& given : commonAtlasNames) {
        const std::string name = Text::ToLower(given);
        // Compared in lower case, so "Icons" and "icons" start one load, and a repeated call
        // starts none.
        if (std::ranges::count(Get().CommonAtlasList, name) > 0) continue;
        Get().CommonAtlasList.push_back(name);
        LoadCommon(name);
    }
    callback(0);
}

Task<> AtlasMgr::LoadCommon(std::string name) {
    const Ref<Object> asset = co_await XRes::LoadAsync(PathOf(name));
    const Ref<SpriteAtlas> atlas = Cast<SpriteAtlas>(asset);
    if (!atlas) {
        // The key is the atlas's own name, not the one asked for. Both must agree apart from case,
        // or `UnLoadNotCommonAtlas` will not find the entry in `CommonAtlasList` and will drop it.
        GLog::LogError("图集:{0}初始化失败,无法将 {1} 转换为SpriteAtlas图集数据", PathOf(name), TextOf(asset));
    } else if (!Get().AllLoadedAtlases.emplace(Text::ToLower(atlas->name), atlas).second) {
        GLog::LogError(" 图集{0}重复缓存", atlas->name);
    }
}

void AtlasMgr::EngineRequestAtlas(const std::string& name, const SpriteAtlas::Answer& callback) {
    const std::string key = Text::ToLower(name);
    if (const auto found = Get().AllLoadedAtlases.find(key); found != Get().AllLoadedAtlases.end()) {
        return callback(found->second);
    }
    GLog::LogWarning("VantuEngine请求图集{0}失败,启动延时绑定", key);
    WaitAtlasLoaded(key, callback);
}

Task<> AtlasMgr::WaitAtlasLoaded(std::string name, SpriteAtlas::Answer callback) {
    // Has no time limit: it ends only when a load enters the name. The parameters are copies
    // because the coroutine outlives the call that started it.
    co_await Until([&] { return Get().AllLoadedAtlases.contains(name); });
    const Ref<SpriteAtlas> atlas = Get().AllLoadedAtlases.at(name);
    callback(atlas);
    GLog::LogWarning("图集 {0} 等待结束, 恢复绑定", Text::ToLower(atlas->name));
}

Task<> AtlasMgr::LoadControllerAtlas(std::string uiName, std::vector<std::string> atlasNames, Callback onFinsh) {
    AtlasMgr& self = Get();
    uiName = Text::ToLower(uiName);
    // The record exists from the start of a load, so a second call for a UI that is still loading
    // also finishes at once, perhaps before its atlases are there.
    if (atlasNames.empty() || self.ControllerAtlas.contains(uiName)) co_return onFinsh(0);

    // The table is the lasting owner, so removing the record is what tells this coroutine that its
    // UI has gone. A UI that is unloaded and loaded again gets a new record, and the old load
    // still stops.
    const std::weak_ptr<Controller> controller = self.ControllerAtlas[uiName] = std::make_shared<Controller>();
    for (const std::string& given : atlasNames) {
        const std::string name = Text::ToLower(given);
        if (!self.AllLoadedAtlases.contains(name)) {
            const Ref<SpriteAtlas> atlas = co_await XRes::LoadAsync<SpriteAtlas>(PathOf(name));
            // An atlas holds one reference, whoever's load came first; a UI that has gone meanwhile holds none.
            if (atlas && (controller.expired() || self.AllLoadedAtlases.contains(name)))
                XRes::TryUnloadAsset(PathOf(name));
            if (controller.expired()) break;
            if (!atlas) {
                GLog::LogError("图集:{0}初始化失败,无法转换为SpriteAtlas图集数据", "");
                continue;
            }
            if (self.AllLoadedAtlases.emplace(name, atlas).second) GLog::Log("图集: {0} 被加载", name);
        }
        // If two UIs list "icons", the first load makes the count 1 and the second 2; the unloads
        // bring it to 1, then 0, where `Release` lets it go. A name listed twice is counted and
        // noted twice, so it balances too.
        ++self.AllLoadedAtlasesReferenceCount[name];
        // Nothing suspends between the last check of `controller` and this line, so the lock
        // succeeds.
        controller.lock()->atlases.push_back(name);
    }
    onFinsh(0);
}

void AtlasMgr::UnloadControllerAtlas(std::string_view uiName) {
    // Taking the record out first makes a repeated unload do nothing, and ends a load that is
    // still running for this UI.
    const auto entry = Get().ControllerAtlas.extract(Text::ToLower(uiName));
    if (!entry) return;
    for (const std::string& name : entry.mapped()->atlases) Release(name);
}

void AtlasMgr::Release(const std::string& name) {
    if (--Get().AllLoadedAtlasesReferenceCount[name] > 0) return;
    // When the store refuses, the atlas stays in the table and can still serve sprites.
    if (!XRes::TryUnloadAsset(PathOf(name))) return GLog::LogError("图集:{0} 卸载失败", name);
    Get().AllLoadedAtlases.erase(name);
    GLog::Log("图集:{0} 被卸载", name);
}

void AtlasMgr::UnLoadNotCommonAtlas() {
    AtlasMgr& self = Get();
    // Records and counts are cleared together, since a record left behind would later give back
    // counts that no longer exist. Loads still running see their record gone and stop.
    self.ControllerAtlas.clear();
    self.AllLoadedAtlasesReferenceCount.clear();
    std::erase_if(self.AllLoadedAtlases,
                  [&](const auto& entry) { return std::ranges::count(self.CommonAtlasList, entry.first) == 0; });
}

Ref<Sprite> AtlasMgr::GetSprite(std::string_view atlasName, std::string_view spriteName) {
    const std::string name = Text::ToLower(atlasName);
    const auto found = Get().AllLoadedAtlases.find(name);
    if (found == Get().AllLoadedAtlases.end()) {
        GLog::LogError("从图集{0}中取Sprite->{1},但Atlas并未加载.", name, spriteName);
    } else if (!found->second) {
        GLog::LogError("获取精灵时, 图集{0}未加载 Sprite: {1}.", name, spriteName);
    } else if (Ref<Sprite> sprite = found->second->GetSprite(spriteName)) {
        return sprite;
    }
    GLog::LogError("{0}尝试取Sprite {1} 失败,在私有图集与公共图集中均未找到资源,返回NULL", name, spriteName);
    return nullptr;
}

}  // namespace ringside
