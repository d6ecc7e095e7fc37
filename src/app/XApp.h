#pragma once

#include "engine/scene/Component.h"
#include "engine/script/LuaRuntime.h"
#include "resources/update/XUpdater.h"

namespace ringside {

enum class ResourceMode { Resource = 1, Bundle = 2 };

/// The root of the client, in the scene "Scenes/App". It boots: preferences and platform, the boot screen, the update,
/// and then the Lua runtime and its module "main". From there on the scripts drive the game.
///
/// Destroying the root shuts the runtime down. Loading the scene again boots afresh.
class XApp : public Component {
public:
    static constexpr std::string_view sceneName = "Scenes/App";

    static void Describe(Class<XApp>& c);

    static Ref<XApp> GetSingleton();
    /// Empty while no runtime runs.
    static Ref<LuaRuntime> GetRuntime();
    /// Throws, with the name as its message, while no runtime runs.
    static Ref<LuaFunction> GetLuaFunction(std::string_view name);

    static void SetFrameRate(int frame);
    static int GetFrameRate() { return Clock::GetTargetFrameRate(); }

    static std::string GetPlatformBytecodeFloder();
    /// The runtime's script loader.
    static std::optional<std::string> LoadScript(std::string_view fn, std::string_view str = "");

    /// Seconds between releases of bundles, for a policy that wants them.
    static float GetReleaseDuration();

    /// Destroy the root, at the end of the frame or at once. It is for the caller to load the scene again.
    void Restart();
    void RestartImmediate();
    void teminalGame();

    void InitialRealeaseBundleStrategy();
    void InitCommonAtlas();
    /// Chooses the channel, the first time, and initialises its proxy.
    void InitSDK();
    /// A frame later, shows the consent panel unless the player has agreed.
    Task<> InitPrivacyPolicy();
    bool InitXAgreement() { return true; }
    void UpdateHostShow(std::string_view /*host*/) {}

    /// Asks the update server whether this build is under the iOS store's review, and sets `isReivew`.
    Task<> CheckReview();
    /// Shows the log viewer, unless it is there.
    Task<> ResetReporter();

    /// Handed to the scripts as a global.
    bool _DebugLog = true;
    /// For the scripts.
    ResourceMode resourceMode = ResourceMode::Resource;
    bool isReivew = false;

private:
    void Awake() override;
    void Start() override { Boot(); }
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    Task<> Boot();
    void OnUpdateStage(XUpdater::Stage stage, float progress);
    Transform& MakeContainer(std::string name);
    void InitTenk(Delegate<void(int)> progress);
    void OnBindingProgress();
    void OnBindingComplete();

    /// The update has stopped on a dialog, and the boot goes no further.
    bool isBreaking = false;
};

}  // namespace ringside
