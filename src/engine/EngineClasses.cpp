/*
 * Supplies the tables with which the engine starts: the types and free functions bound for Lua,
 * the classes that content may name, and the loader for each file extension. The class list is
 * derived from the binding list, so one entry there serves both uses. The loaders turn an asset
 * file's bytes and name into an object.
 */
#include "engine/EngineClasses.h"

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/model/Model.h"
#include "engine/net/WebForm.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Collider.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/script/LuaRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiText.h"
#include "engine/video/VideoPlayer.h"

namespace ringside {
namespace {

// Carries no data; it gives the free functions a type to be described by, so that they can be
// bound like the members of a class.
struct Globals {
    static void Describe(Class<Globals>& c) {
        // Functions that share a name here differ in their parameters. `Destroy` may be called
        // without a delay, which then is 0. A routine started without an owner is given the Lua
        // runtime as its owner; with one, it runs on that object.
        c.Function("Instantiate", &InstantiateAny)
            .Function("Instantiate", Overload<const Ref<SceneObject>&, const Ref<Transform>&>(&Instantiate))
            .Function("Instantiate", Overload<const Ref<SceneObject>&, const Vector3&, const Quaternion&>(&Instantiate))
            .Function("Destroy", Overload<const Ref<Object>&, float>(&Destroy), 0.f)
            .Function("DestroyImmediate", &DestroyImmediate)
            .Function("IsAlive", [](const Ref<Object>& object) { return static_cast<bool>(object); })
            .Function("StartRoutine",
                      [](LuaFunction& body) { return body.RunAsRoutine(body.GetReference().GetRuntime()); })
            .Function("StartRoutine", [](LuaFunction& body, Object& owner) { return body.RunAsRoutine(owner); });
    }
};

Ref<Object> LoadImage(const AssetFile& file) {
    return Texture2D::Decode(file.bytes, file.name);
}

/// A shader goes by its path below "Shaders/".
Ref<Object> LoadShader(const AssetFile& file) {
    // Cuts the extension and everything up to the first slash: "Shaders/UI/Blur.glsl" becomes
    // "UI/Blur", the name under which `Shader::Find` is asked for it. A name without a slash stays
    // whole, because `npos + 1` wraps round to 0.
    const std::string_view path = Files::WithoutExtension(file.name);
    return New<Shader>(std::string(path.substr(path.find('/') + 1)), file.bytes);
}

}  // namespace

// A new engine type that scripts should reach is added here, and `GetEngineClasses` picks it up
// from the same entry. `Globals` alone is bound with the place `Globals`; the others use the
// default place. The list is built anew on each call, so callers may change their copy.
std::vector<Binding> GetEngineBindList() {
    return {
        Bind<Globals>(Binding::Place::Globals),
        Bind<Application>(),
        Bind<Clock>(),
        Bind<Object>(),

        // Scene
        Bind<SceneObject>(),
        Bind<Component>(),
        Bind<Transform>(),
        Bind<Collider>(),
        Bind<BoxCollider>(),
        Bind<CircleCollider2D>(),

        // Assets
        Bind<TextAsset>(),

        // UI
        Bind<UiRect>(),
        Bind<Canvas>(),
        Bind<UiGraphic>(),
        Bind<UiImage>(),
        Bind<UiImage::Type>(),
        Bind<UiImage::FillMethod>(),
        Bind<UiRawImage>(),
        Bind<Font>(),
        Bind<UiText>(),
        Bind<TextAlignment>(),
        Bind<UiOutline>(),
        Bind<UiUnderline>(),
        Bind<UiGroup>(),
        Bind<UiClip>(),
        Bind<UiSizeFitter>(),
        Bind<UiStack>(),
        Bind<Button>(),
        Bind<Toggle>(),
        Bind<Slider>(),
        Bind<ScrollView>(),
        Bind<ScrollView::Movement>(),
        Bind<EventSystem>(),

        // Video
        Bind<VideoClip>(),
        Bind<VideoPlayer>(),

        // Network
        Bind<WebForm>(),

        // Sound
        Bind<AudioClip>(),
        Bind<AudioSource>(),

        // Device
        Bind<Input>(),
        Bind<Screen>(),

        // Rendering
        Bind<Texture>(),
        Bind<Texture2D>(),
        Bind<RenderTexture>(),
        Bind<Sprite>(),
        Bind<SpriteAtlas>(),
        Bind<Shader>(),
        Bind<Material>(),
        Bind<Mesh>(),
        Bind<Renderer>(),
        Bind<MeshRenderer>(),
        Bind<SkinnedMeshRenderer>(),
        Bind<SpriteRenderer>(),
        Bind<SpriteMask>(),
        Bind<Camera>(),
        Bind<Light>(),
        Bind<ParticleSystem>(),

        // Animation
        Bind<AnimationCurve>(),
        Bind<AnimationEvent>(),
        Bind<AnimationClip>(),
        Bind<AnimatorController>(),
        Bind<AnimatorOverrideController>(),
        Bind<Animator>(),
        Bind<ClipPlayer>(),
        Bind<HumanBone>(),
        Bind<Model>(),

        // The camera rig
        Bind<VirtualCamera>(),
        Bind<CameraBody>(),
        Bind<CameraConfiner>(),
        Bind<ImpulseSource>(),
    };
}

// Keeps the order of the bindings. One without class information is skipped, so the result can be
// shorter than the input.
std::vector<const ClassInfo*> ClassesOf(const std::vector<Binding>& bindings) {
    std::vector<const ClassInfo*> classes;
    for (const Binding& binding : bindings) {
        if (binding.classInfo) classes.push_back(binding.classInfo);
    }
    return classes;
}

std::vector<const ClassInfo*> GetEngineClasses() {
    std::vector<const ClassInfo*> classes = ClassesOf(GetEngineBindList());
    // Registered so that content can name it, but absent from the binding list above.
    classes.push_back(&ClassOf<SceneAsset>());
    return classes;
}

// The engine calls this once as it starts, after the settings are loaded. An extension includes
// its dot, and a format with several extensions needs an entry for each.
void AddEngineLoaders() {
    Assets& assets = Service<Assets>();
    assets.AddLoader(".json", LoadJsonAsset);
    assets.AddLoader(".gltf", Model::LoadGltf);
    // Both forms of glTF, the JSON text and the binary container, go to one function, which has to
    // tell them apart itself.
    assets.AddLoader(".glb", Model::LoadGltf);
    for (const char* extension : {".otf", ".ttf", ".ttc"}) {
        // The lambda adapts `Decode`, which takes bytes and a name, to the loader's single
        // `AssetFile` parameter. The video loader below does the same.
        assets.AddLoader(extension, [](const AssetFile& file) { return Font::Decode(file.bytes, file.name); });
    }
    assets.AddLoader(".ogg", AudioClip::LoadVorbis);
    assets.AddLoader(".ogv", [](const AssetFile& file) { return VideoClip::Decode(file.bytes, file.name); });
    assets.AddLoader(".wav", AudioClip::LoadWav);
    for (const char* extension : {".png", ".jpg", ".jpeg"}) assets.AddLoader(extension, LoadImage);
    assets.AddLoader(".glsl", LoadShader);
}

}  // namespace ringside
