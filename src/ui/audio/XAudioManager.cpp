/*
 * Finds a registered sound by id or name and gives it a player object. A cached player that is
 * silent is switched off and on again; otherwise PlayAudio loads the template and makes a new one.
 * The players then run and end by themselves: the manager sets their id, callback and
 * `autoDestroy`, and XAudioComponent acts on these when the sound stops. Stop and GetAudio keep no
 * list but search the children of `objectContainer`.
 */
#include "ui/audio/XAudioManager.h"

#include "common/GLog.h"
#include "engine/scene/Instantiate.h"
#include "resources/XRes.h"

namespace ringside {
namespace {

bool IsSounding(const XAudioComponent& player) {
    return player.audioSource && player.audioSource->IsPlaying();
}

}  // namespace

void XAudioManager::Describe(Class<XAudioManager>& c) {
    c.Constructor<>()
        .StaticProperty("Instance", &Instance)
        .Function("RegisterConfig", &RegisterConfig)
        .Function("Play", Overload<int, Callback>(&Play))
        .Function("Play", Overload<const std::string&, Callback>(&Play))
        .Function("Stop", &Stop)
        .Function("GetAudio", &GetAudio)
        .Method<&XAudioManager::Initialize>("Initialize")
        .Method<&XAudioManager::ResetAudio>("ResetAudio")
        .Field("objectContainer", &XAudioManager::objectContainer, Access::ScriptOnly)
        .Holds(&XAudioManager::defineMap_, &XAudioManager::idMap_);
}

void XAudioManager::RegisterConfig(int id, const std::string& define, const std::string& resPath, bool cache) {
    // Both maps share this one object, so a player cached by a call with the id is found by a call
    // with the name.
    const auto config = std::make_shared<XAudioConfig>(XAudioConfig{id, define, resPath, cache});
    if (!Instance().idMap_.emplace(id, config).second) throw Error("the id {} is taken", id);
    if (!Instance().defineMap_.emplace(define, config).second) throw Error("the name \"{}\" is taken", define);
}

void XAudioManager::Play(int id, Callback callback) {
    XAudioManager& manager = Instance();
    const auto found = manager.idMap_.find(id);
    // The copy of the pointer keeps the configuration alive even if its entry is removed while the
    // sound is being started. For an unknown id the callback is dropped without a call.
    if (found != manager.idMap_.end()) return manager.Play(Config(found->second), std::move(callback));
    GLog::LogError("[XAudioManager.Play]: Can't find id({0}) audio config!", id);
}

void XAudioManager::Play(const std::string& define, Callback callback) {
    XAudioManager& manager = Instance();
    const auto found = manager.defineMap_.find(define);
    if (found != manager.defineMap_.end()) return manager.Play(Config(found->second), std::move(callback));
    GLog::LogError("[XAudioManager.Play]: Can't find define({0}) audio config!", define);
}

void XAudioManager::Stop(int id) {
    // Only the source is stopped here. The player's own Update sees the silence and does the rest.
    for (const Ref<AudioSource>& source : Instance().ActiveSources(id)) source->Stop();
}

Ref<AudioSource> XAudioManager::GetAudio(int id) {
    const auto sources = Instance().ActiveSources(id);
    return sources.empty() ? nullptr : sources.front();
}

void XAudioManager::Initialize() {
    defineMap_.clear();
    idMap_.clear();
    // The maps are already empty, so this only destroys the objects. The references to cached
    // players went with their configurations, except where a pending PlayAudio still holds one.
    ResetAudio();
}

void XAudioManager::ResetAudio() {
    // The players last until the end of the frame, and must not be handed out again meanwhile.
    for (const auto& [id, config] : idMap_) config->audio = nullptr;
    if (!objectContainer) return;
    for (const Ref<Transform>& child : objectContainer->GetChildren()) Destroy(child->GetSceneObject());
}

void XAudioManager::Play(const Config& config, Callback callback) {
    const Ref<XAudioComponent> cached = config->audio;
    // A player marked `autoDestroy` is on its way out and must not be reused, even when it is
    // silent.
    if (cached && !IsSounding(*cached) && !cached->autoDestroy) {
        // The object may still be active, and it is OnEnable that resets the clock and starts the
        // sound again.
        cached->GetSceneObject().SetActive(false);
        cached->GetSceneObject().SetActive(true);
        if (callback) cached->finishCallback = std::move(callback);
        return;
    }
    // The cached player is still sounding, or already marked. It plays to its end and destroys
    // itself, while a second player is made for the overlapping sound and takes its place in the
    // cache.
    if (cached) cached->autoDestroy = true;
    PlayAudio(config, std::move(callback));
}

// The configuration is taken by value because the caller's reference may be gone by the time the
// load is done.
Task<> XAudioManager::PlayAudio(Config config, Callback callback) {
    const Ref<Object> asset = co_await XRes::LoadAsync(config->res);
    if (!asset) GLog::LogError("[XAudioManager.PlayAudio]: {0} Can't Load!", config->res);
    // A failed load gives null here as well, so it ends below without a player and without a
    // callback.
    const auto original = Cast<SceneObject>(asset);
    if (!original) co_return;

    const Ref<SceneObject> object = Instantiate(original);
    if (objectContainer) object->GetTransform().SetParent(objectContainer);
    // This can already start the sound, before the fields below are set. That is early enough,
    // since they are needed only when the player stops, which its Update finds out later.
    object->SetActive(true);
    const auto player = object->GetComponent<XAudioComponent>();
    if (!player) co_return GLog::LogError("[XAudioManager.PlayAudio]: {0} Missing XAuido Component!", config->res);

    player->autoDestroy = !config->cache;
    player->id = config->id;
    player->finishCallback = std::move(callback);
    player->path = config->res;
    // Two calls made before the first load is done both arrive here, and the later one replaces
    // the player of the earlier.
    if (const auto previous = config->cache ? std::exchange(config->audio, player) : nullptr) {
        previous->autoDestroy = true;
        // A silent player may be inactive and then gets no Update to notice its end, so it is
        // stopped by hand, which destroys it. One that is sounding goes when it ends.
        if (!IsSounding(*previous)) previous->Stop();
    }
}

std::vector<Ref<AudioSource>> XAudioManager::ActiveSources(int id) const {
    std::vector<Ref<AudioSource>> sources;
    if (!objectContainer) return sources;
    for (const Ref<Transform>& child : objectContainer->GetChildren()) {
        const SceneObject& object = child->GetSceneObject();
        const auto player = object.GetComponent<XAudioComponent>();
        // Cached players that wait for their next use are inactive and are left out.
        if (object.IsActiveSelf() && player && player->id == id && player->audioSource) {
            sources.push_back(player->audioSource);
        }
    }
    return sources;
}

}  // namespace ringside
