/*
 * Boots the client and joins the Lua runtime to the engine. Awake claims the single root slot,
 * loads the preferences and starts the platform SDK; Start runs Boot, which shows the boot screen,
 * awaits the update and, unless a stage stopped it, goes on to InitTenk. Binding then reports back
 * through OnBindingProgress and OnBindingComplete, and the latter starts the scripts. The root,
 * the runtime, the bytecode folder and the release interval sit in one shared service, so the
 * static functions reach them without a root at hand.
 */
#include "app/XApp.h"

#include "app/XBootstrap.h"
#include "app/XPrivacyPolicy.h"
#include "app/lua/BindCustom.h"
#include "common/GLog.h"
#include "common/MemoryClass.h"
#include "common/Reporter.h"
#include "common/XCoroutine.h"
#include "common/XGameVersion.h"
#include "common/XPreBreakingWindow.h"
#include "common/XPrefs.h"
#include "effects/XEffectManager.h"
#include "engine/EngineClasses.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/net/Http.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "platform/SDK.h"
#include "resources/AtlasMgr.h"
#include "resources/XBytecodeFilePicker.h"
#include "resources/XRes.h"
#include "ui/audio/XAudioManager.h"

namespace ringside {
namespace {

// Set in Awake; the scripts can change it later through SetFrameRate.
constexpr int bootFrameRate = 30;

// Each pair becomes a Lua global of that name in OnBindingComplete, before "main" starts, so the
// scripts can read them while they load.
constexpr std::pair<std::string_view, bool> buildFlags[] = {
    {"_ANDROID", true}, {"_MAINLAND", true}, {"_OVERSEAS", false}, {"_RELEASE", true},
    {"_DEBUG", false},  {"_OFFICIAL", true}, {"_TAPTAP", true},
};

/// What outlasts one root.
struct Shared {
    Ref<XApp> instance;
    // Filled in InitTenk before binding begins, so a runtime being here does not mean that "main"
    // has run.
    Ref<LuaRuntime> tenkSvr;
    // "x86" or "x64", set in InitTenk. LoadScript uses it to form the name of each bytecode asset.
    std::string platformPath;
    float releaseDuration = 5;
};

Shared& State() {
    return Service<Shared>();
}

// The slot is emptied before the ticker is destroyed, so whatever runs during the destruction
// already finds no runtime. A second call does nothing.
void DropRuntime() {
    if (const auto runtime = std::exchange(State().tenkSvr, nullptr)) Destroy(runtime->GetTicker());
}

// The screen is looked up on each call, because the scripts may have removed it; the report is
// then dropped.
void ShowProgress(float progress, std::string text, std::string state) {
    if (const auto screen = XBootstrap::GetSingleton())
        screen->SetProgress(progress, std::move(text), std::move(state));
}

// The button loads the root's scene again, and the Awake of the new root removes the present one
// if it is still there.
void ShowNoNetworkDialog() {
    const Ref<XPreBreakingWindow> dialog = XPreBreakingWindow::ShowBreakingWindow();
    if (!dialog) return;
    dialog->ShowBreackingInfo("网络错误(Not Connect)", "网络连接错误,请重新检查网络(Connect Error)", "重启游戏", [] {
        Assets::UnloadUnused();
        XRes::LoadSceneAsync(std::string(XApp::sceneName), {});
    });
}

/// A canvas of its own over the game's, so that the screens that the scripts open later do not cover what it shows. It
/// ends with the last thing on it.
Ref<Canvas> MakeCanvasOnTop(std::string name) {
    const Ref<SceneObject> game = SceneObject::Find("UI/Canvas");
    const Ref<Canvas> below = game ? game->GetComponent<Canvas>() : nullptr;
    if (!below) return nullptr;
    const Ref<SceneObject> layer = SceneObject::Create(std::move(name), ClassOf<UiRect>());
    // The layer becomes a sibling of the game's canvas, not a child, and so has a sorting order of
    // its own.
    layer->GetTransform().SetParent(game->GetTransform().GetParent(), false);
    const Ref<Canvas> canvas = layer->AddComponent<Canvas>();
    // Size, camera and distance are copied so that the layer is scaled and projected like the
    // game's canvas. The order is one higher: over a canvas at 0 the layer gets 1.
    canvas->referenceSize = below->referenceSize;
    canvas->worldCamera = below->worldCamera;
    canvas->planeDistance = below->planeDistance;
    canvas->sortingOrder = below->sortingOrder + 1;
    return canvas;
}

/// Told once at each start, over the boot screen and whatever the scripts then show: the game plays on, but keeps
/// nothing.
void ShowCannotSaveNotice(const std::string& problem) {
    Log::Warning("Progress cannot be saved, because the data folder cannot be written: {}", problem);
    const Ref<XPreBreakingWindow> dialog = XPreBreakingWindow::ShowBreakingWindow();
    if (!dialog) return;
    // Under a name of its own, so that closing the boot's and the scripts' dialog by its name leaves this one.
    dialog->GetSceneObject().name = "UICannotSaveNotice";
    // Empty when the scene has no "UI/Canvas"; the dialog then stays where it was opened, and only
    // the dialog is closed later.
    const Ref<Canvas> layer = MakeCanvasOnTop("Notices");
    if (layer) {
        UiRect& rect = UiRect::Of(dialog->GetSceneObject());
        rect.SetParent(layer->GetTransform(), false);
        rect.Stretch();
    }
    dialog->ShowBreackingInfo("无法保存(Cannot Save)",
                              fmt::format("存档文件夹无法写入,游戏进度不会保存(Progress cannot be saved: {})", problem),
                              "继续游戏", [dialog, layer] {
                                  dialog->CloseMe();
                                  if (layer) Destroy(layer->GetSceneObject());
                              });
}

}  // namespace

// The strings are the names by which the scripts reach these members, so their spelling has to
// stay even if a C++ name changes. InitPrivacyPolicy goes through a lambda that drops its task, so
// a script gets no result to wait on.
void XApp::Describe(Class<XApp>& c) {
    c.Base<Component>()
        .Field("_DebugLog", &XApp::_DebugLog)
        .Field("resourceMode", &XApp::resourceMode)
        .Field("isReivew", &XApp::isReivew)
        .Function("GetSingleton", &GetSingleton)
        .Function("SetFrameRate", &SetFrameRate)
        .Function("GetFrameRate", &GetFrameRate)
        .Function("GetLuaFunction", &GetLuaFunction)
        .Function("GetPlatformBytecodeFloder", &GetPlatformBytecodeFloder)
        .Function("LoadScript", &LoadScript, "")
        .Method<&XApp::Restart>("Restart")
        .Method<&XApp::RestartImmediate>("RestartImmediate")
        .Method<&XApp::teminalGame>("teminalGame")
        .Method<&XApp::InitialRealeaseBundleStrategy>("InitialRealeaseBundleStrategy")
        .Method<&XApp::InitCommonAtlas>("InitCommonAtlas")
        .Method<&XApp::InitSDK>("InitSDK")
        .Method("InitPrivacyPolicy", [](XApp& self) { self.InitPrivacyPolicy(); })
        .Method<&XApp::InitXAgreement>("InitXAgreement")
        .Method<&XApp::UpdateHostShow>("UpdateHostShow");
}

Ref<XApp> XApp::GetSingleton() {
    return State().instance;
}

Ref<LuaRuntime> XApp::GetRuntime() {
    return State().tenkSvr;
}

// Callers that can run before InitTenk or after OnDestroy test GetRuntime first, as
// OnApplicationPause does.
Ref<LuaFunction> XApp::GetLuaFunction(std::string_view name) {
    if (!GetRuntime()) throw Error("{}", name);
    return GetRuntime()->FindFunction(name);
}

void XApp::SetFrameRate(int frame) {
    Clock::SetTargetFrameRate(frame);
    Log::Info("SetFrameRate: {}", frame);
}

// Only Android with pointers of other than 8 bytes gives "x86": a 4-byte Android device does,
// while a 4-byte device on another platform still gives "x64". The processor name is only logged.
std::string XApp::GetPlatformBytecodeFloder() {
    const DeviceProfile& device = DeviceProfile::Current();
    GLog::Log("<color=white> platform {0} cpu {1}</color>", EnumName(device.platform), Text::ToLower(device.processor));
    return device.platform == Platform::Android && device.pointerBytes != 8 ? "x86" : "x64";
}

// The asset name joins the platform folder and the script name. An asset that is not found and one
// without bytes end alike, in a log entry and no result. The second parameter is ignored.
std::optional<std::string> XApp::LoadScript(std::string_view fn, std::string_view /*str*/) {
    const std::string& folder = State().platformPath;
    const auto asset = XBytecodeFilePicker::LoadBytecodeAsset(XBytecodeFilePicker::AssetNameOf(folder, fn));
    if (asset && asset->bytes()) return asset->bytes();
    Log::Error("Can't load bytecode {} {}", folder, XBytecodeFilePicker::KeyOf(fn));
    return std::nullopt;
}

float XApp::GetReleaseDuration() {
    return State().releaseDuration;
}

void XApp::Restart() {
    Destroy(GetSceneObject());
}

void XApp::RestartImmediate() {
    DestroyImmediate(GetSceneObject());
}

void XApp::teminalGame() {
    Application::Quit();
}

// Gives 2 seconds on a low-memory device and 5 elsewhere. Until it first runs, GetReleaseDuration
// answers with the default of 5.
void XApp::InitialRealeaseBundleStrategy() {
    State().releaseDuration = IsLowMemoryDevice() ? 2 : 5;
}

void XApp::InitCommonAtlas() {
    AtlasMgr::LoadCommonAtlas({}, {"Common", "Belt", "Body", "Cuff", "Gun", "Head", "Necklace", "Polearms", "Ring",
                                   "Shoe", "Skill", "Sword", "Unarmed", "Home", "Icon", "Bag", "Challenge"});
}

// The order matters: the host is set first, and InitSDKProxy has to come before GetSDKProxy, whose
// result is used at once.
void XApp::InitSDK() {
    SDK::SetHost(GetSceneObject());
    SDK::InitSDKProxy("TAPTAP");
    SDK::GetSDKProxy()->Init(New<SDKConfig>());
}

// Consent is tested after the wait, so an agreement stored during that frame keeps the panel away.
Task<> XApp::InitPrivacyPolicy() {
    co_await NextFrame();
    if (!XPrivacyPolicy::IsAgree()) ShowOnCanvas(XPrivacyPolicy::templateName);
}

Task<> XApp::ResetReporter() {
    Reporter::Show();
    co_await NextFrame();
}

void XApp::Awake() {
    // Loading the scene does not remove a root that is kept across scenes, and two would each run the game.
    if (const Ref<XApp> previous = GetSingleton()) previous->RestartImmediate();

    // Set only once the previous root is gone, because that root's OnDestroy empties this slot.
    State().instance = this;
    Screen::KeepAwake(true);
    Input::SetMultiTouchEnabled(false);
    // Read after the previous root has saved in its OnDestroy, so that its last values are picked
    // up.
    XPrefs::Load();
    Clock::SetTargetFrameRate(bootFrameRate);
    InitSDK();
}

void XApp::Update() {
    SDK::Update();
}

// Without a runtime the event is dropped. The handler is looked up at each event and is optional,
// so the scripts may define it late or not at all.
void XApp::OnApplicationPause(bool paused) {
    if (!GetRuntime()) return;
    if (const auto handler = GetLuaFunction("OnApplicationPause")) handler->Call({paused});
}

void XApp::OnApplicationQuit() {
    SDK::OnApplicationQuit();
}

// Coroutines stop first, so that none goes on with the runtime gone. The preferences are saved
// after the runtime has shut down, and the slot is emptied last, so GetSingleton still answers
// during the steps before.
void XApp::OnDestroy() {
    XCoroutine::StopAll();
    DropRuntime();
    XPrefs::Save();
    State().instance = nullptr;
}

Task<> XApp::Boot() {
    XAudioManager::Instance().objectContainer = MakeContainer("Sounds");
    XEffectManager::Instance().objectContainer = MakeContainer("Effects");
    ShowOnCanvas(XBootstrap::templateName);
    if (const std::string problem = Application::DataFolderProblem(); !problem.empty()) ShowCannotSaveNotice(problem);

    // Installed before the update starts, so that no version it reports is missed.
    XUpdater::Instance().showVersion = [](const std::string& version) {
        if (const auto screen = XBootstrap::GetSingleton()) screen->SetVersion(version);
    };
    // The root is tested at each report, so one that comes when the root is gone does nothing.
    const auto onStage = [](const Ref<XApp>& root, XUpdater::Stage stage, float progress, const std::string&) {
        if (root) root->OnUpdateStage(stage, progress);
    };
    co_await XUpdater::DoUpdate(std::bind_front(onStage, Ref(this))).OwnedBy(*this);
    // OnUpdateStage sets the flag while the update is awaited. After DownloadApk or LagNet no
    // runtime is opened, and the boot ends here.
    if (!isBreaking) InitTenk([self = Ref(this)](int) { self->OnBindingProgress(); });
}

// Three stages move the progress bar, two stop the boot, and the others are ignored. DownloadRes
// at 0.4, for example, shows "Download" and "Downloading..." with the bar heading for 0.4.
void XApp::OnUpdateStage(XUpdater::Stage stage, float progress) {
    using enum XUpdater::Stage;
    switch (stage) {
        case FetchVersion: return ShowProgress(progress, "Version", "Checking...");
        case FetchFat: return ShowProgress(progress, "ResSheet", "Downloading...");
        case DownloadRes: return ShowProgress(progress, "Download", "Downloading...");
        case DownloadApk:
        case LagNet:
            isBreaking = true;
            InitCommonAtlas();
            // Only the lost network opens a dialog here; DownloadApk just stops the boot.
            if (stage == LagNet) ShowNoNetworkDialog();
            return;
        default: return;
    }
}

// A failed request, like an unreadable answer, is logged and leaves `isReivew` as it was. The
// address is built from the configured root, "iOS", the version code and the configured file name.
Task<> XApp::CheckReview() {
    constexpr double timeout = 10;
    const XGameConfig& config = XGameConfig::Instance();
    const std::string url =
        fmt::format("{0}/iOS/{1}/{2}", config.iOS_Review_State_Root, XGameVersion::code, config.iOS_Review_State_File);
    const HttpResponse response = co_await Http::Send({.url = url, .timeout = timeout, .httpsOnly = true});
    if (const std::string error = response.GetError(); !error.empty()) co_return Log::Error("{}", error);

    try {
        // An `iReview` of 1 sets the flag and any other number clears it. An answer that yields no
        // value makes `value()` throw, which leads to the handler below.
        isReivew = FromJson<XGameConfig::iOS_Review_Info>(response.body, url).value().iReview == 1;
    } catch (const std::exception&) {
        GLog::LogError("Updater.CheckReview failed. {0}", response.body);
    }
    co_await NextFrame();
}

// As a child of the root, the container follows it across scenes and is destroyed with it.
Transform& XApp::MakeContainer(std::string name) {
    Transform& container = SceneObject::Create(std::move(name))->GetTransform();
    container.SetParent(GetTransform(), false);
    return container;
}

// The runtime is stored before binding begins, because the callbacks reach it through GetRuntime.
// The picker and the platform folder are ready before the loader is installed, since LoadScript
// depends on both.
void XApp::InitTenk(Delegate<void(int)> progress) {
    XBytecodeFilePicker::InitPicker();
    const Ref<LuaRuntime> runtime = State().tenkSvr = LuaRuntime::Open();
    State().platformPath = GetPlatformBytecodeFloder();
    GLog::Log("<color=white>{0}</color>", State().platformPath);

    runtime->SetLoader([](const std::string& module) { return LoadScript(module); });
    // The engine's bindings come first and the game's own are appended, so that one pass binds
    // them all.
    std::vector<Binding> bindings = GetEngineBindList();
    std::ranges::move(BindCustom::GetBindList(), std::back_inserter(bindings));
    runtime->BindAll(std::move(bindings), std::move(progress), [self = Ref(this)] { self->OnBindingComplete(); })
        .OwnedBy(*this);
}

// Runs at each progress report and ignores the number; repeating the two steps changes nothing.
// From the first report on the root survives scene loads, which is why Awake has to remove an
// earlier one.
void XApp::OnBindingProgress() {
    GetSceneObject().KeepAcrossScenes();
    InitialRealeaseBundleStrategy();
}

void XApp::OnBindingComplete() {
    const Ref<LuaRuntime> runtime = GetRuntime();
    const Ref<LuaTable> globals = runtime->GetGlobals();
    // All globals are set before "main" starts, because its code may read them right away.
    for (const auto& [flag, value] : buildFlags) globals->Set(flag, value);
    globals->Set("_DebugLog", _DebugLog);

    // No result and nil both become an empty value. That or false is logged as a failure while the
    // root stays; true means success; anything else, such as the number 1, throws.
    const Value result = runtime->Start("main").value_or(Value());
    if (result == Value() || result == Value(false)) {
        Log::Error("Lua main intialize failed.");
    } else if (result != Value(true)) {
        throw Error("the scripts' main returned something other than true, false or nothing");
    }
}

}  // namespace ringside
