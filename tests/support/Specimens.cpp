/*
 * Finds or builds an object for a class given by name. `Gather` must come first: it loads the
 * templates and sets up the canvas that the rest draws on. `Make` then tries its sources in order,
 * from a shared instance through the templates to a bare new object. Scene objects made on the way
 * pass through `Place`, which records them so that `ClearAway` can destroy them. All state is in
 * the one `Specimens` service, which the static functions share.
 */
#include "support/Specimens.h"

#include "app/lua/BindCustom.h"
#include "engine/EngineClasses.h"
#include "engine/assets/TextAsset.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiGraphic.h"
#include "resources/XRes.h"
#include "support/Finger.h"

namespace ringside {
namespace {

// The small ones first, since the first that has a class is copied for it.
constexpr const char* templatePaths[] = {
    "Sounds/Hit",        "Effects/HitSpark",  "Effects/Slash",           "Arena/Chunk",
    "Arena/Shots/Lance", "Arena/Shots/Bolt",  "Figures/Shared/Skeleton", "UI/Widgets/Button",
    "UI/Widgets/Toggle", "UI/Widgets/Slider", "UI/Widgets/ScrollView",   "Arena/Arena",
    "Arena/Course",      "XBootstrap",        "UI/Screens/Hud",          "UI/Screens/Bag",
    "UI/Screens/Title",
};

/// What a static property or function without parameters gives, when that is of its own class.
Ref<Object> FindSingleton(const ClassInfo& info) {
    // Compares the class itself, so a member declared with a base or a derived class does not
    // count.
    const auto gives = [&](const Type* type) {
        return type && type->kind == Type::Kind::Object && &type->classInfo() == &info;
    };
    Ref<Object> found;
    for (const FieldInfo& field : info.GetFields()) {
        // There is no object to read from, hence the null. The first member that gives something
        // wins, and fields are asked before methods.
        if (!found && field.isStatic && gives(field.type)) field.Get(nullptr, &found);
    }
    for (const MethodInfo& method : info.GetMethods()) {
        if (!found && method.role != MethodInfo::Role::Method && method.signature->parameters.empty() &&
            gives(method.signature->result)) {
            method.invoke(nullptr, nullptr, &found);
        }
    }
    return found;
}

/// Follows saved fields from `from`, but not into the scene, and not for ever: assets refer to each other.
Ref<Object> FindReferenced(Object& from, const ClassInfo& info, int depth = 3) {
    Ref<Object> found;
    // Each step along a reference uses up one, so with 3 an object may be found up to three
    // references away, and two assets that refer to each other cannot keep the search going.
    if (depth == 0) return found;
    for (const FieldInfo* field : from.GetClass().GetSavedFields()) {
        if (field->type->IsPlain()) continue;
        // Storage for a value whose type is known only at run time.
        const Slot value(*field->type);
        field->Get(&from, value.Get());
        VisitReferences(*field->type, value.Get(), [&](RefBase& ref) {
            // The visit goes on after a find, so later references are turned away here. Components
            // and scene objects are passed over, which keeps the search out of the scene.
            if (found || !ref || Cast<Component>(ref) || Cast<SceneObject>(ref)) return;
            Object& object = *ref.GetObject();
            found = object.GetClass().IsA(info) ? Ref(object) : FindReferenced(object, info, depth - 1);
        });
    }
    return found;
}

// Declared ahead because the two overloads call each other.
void AddClasses(const Type* type, std::map<std::string_view, const ClassInfo*>& classes);

/// A class, its bases, and the classes of what its members take and give.
void AddClasses(const ClassInfo& info, std::map<std::string_view, const ClassInfo*>& classes) {
    // A class already in the map ends the walk, which matters since classes mention each other in
    // circles.
    if (!classes.emplace(info.GetName(), &info).second) return;
    if (const ClassInfo* base = info.GetBase()) AddClasses(*base, classes);
    for (const FieldInfo& field : info.GetFields()) AddClasses(field.type, classes);
    for (const MethodInfo& method : info.GetMethods()) {
        for (const Type* parameter : method.signature->parameters) AddClasses(parameter, classes);
        AddClasses(method.signature->result, classes);
    }
}

void AddClasses(const Type* type, std::map<std::string_view, const ClassInfo*>& classes) {
    // A missing type, such as an absent element, ends the walk here.
    if (!type) return;
    if (type->kind == Type::Kind::Object || type->kind == Type::Kind::Record) AddClasses(type->classInfo(), classes);
    AddClasses(type->element, classes);
}

/// Scripts may be handed an object of any class that a bound member takes or gives, registered or not.
const ClassInfo* ClassByName(std::string_view name) {
    // Gathered at the first call and kept for the rest of the run.
    static const std::map<std::string_view, const ClassInfo*> classes = [] {
        std::map<std::string_view, const ClassInfo*> found;
        for (const auto& bindings : {GetEngineBindList(), BindCustom::GetBindList()}) {
            for (const Binding& binding : bindings) {
                if (binding.classInfo) AddClasses(*binding.classInfo, found);
            }
        }
        return found;
    }();
    const auto found = classes.find(name);
    // Names that the bindings do not reach are looked up among the registered classes.
    return found == classes.end() ? ClassInfo::Find(name) : found->second;
}

}  // namespace

void Specimens::Gather(World& world) {
    world.Await(XRes::Initialize());
    Specimens& self = Service<Specimens>();
    // The order of the paths is kept, since both searches through the templates take the first
    // match.
    for (const char* path : templatePaths) self._templates.push_back(*world.Await(XRes::LoadAsync<SceneObject>(path)));
    self._canvas = SpawnCanvas(world);
    // Neither the camera nor the canvas goes into `_placed`, so both outlive `ClearAway`.
    world.Spawn(R"({"transform": {"localPosition": [0, 1, -10]}, "components": [{"class": "Camera"}]})");
}

Ref<Object> Specimens::Make(std::string_view className) {
    Specimens& self = Service<Specimens>();
    const ClassInfo& info = *ClassByName(className);
    // A bound class may be a record, which has no objects to give.
    if (!info.IsA(ClassOf<Object>())) return nullptr;
    // The test runs from `SceneObject` to `info`, so it also holds for its bases: a request for
    // `Object` gets a scene object.
    if (ClassOf<SceneObject>().IsA(info)) return self.Place(SceneObject::Create("Specimen"));
    if (&info == &ClassOf<TextAsset>()) return XRes::Load<TextAsset>("xresourcesheet");
    // A camera is passed over here and goes on to `MakeComponent`, whose camera `ClearAway` can
    // destroy.
    if (Ref<Object> singleton = FindSingleton(info); singleton && !Cast<Camera>(singleton)) return singleton;
    if (info.IsA(ClassOf<Component>())) return self.MakeComponent(info);
    // This is the object that the template itself refers to, not a copy, and it is not recorded in
    // `_placed`.
    if (Ref<Object> referenced = self.FindInTemplates(info)) return referenced;
    return info.CanCreate() ? info.Create() : nullptr;
}

void Specimens::ClearAway() {
    // The list is emptied before anything is destroyed, so the loop runs over a list that nothing
    // else can reach.
    for (const auto& object : std::exchange(Service<Specimens>()._placed, {})) DestroyImmediate(object);
}

bool Specimens::AreVisible(const ClassInfo& info) {
    // True if the class is, or derives from, at least one of those listed. The types cannot be
    // deduced from arguments, hence the explicit `operator()` in the call.
    const auto isAny = [&]<class... Ts>() { return (info.IsA(ClassOf<Ts>()) || ...); };
    return isAny.operator()<Renderer, UiGraphic, Canvas, Camera, Light, ParticleSystem, Material, Mesh, Texture>();
}

Ref<Object> Specimens::FindInTemplates(const ClassInfo& info) {
    for (const Ref<SceneObject>& root : _templates) {
        if (!root) continue;
        for (const Ref<Component>& component : root->GetComponentsInChildren<Component>(true)) {
            if (Ref<Object> found = FindReferenced(*component, info)) return found;
        }
    }
    return nullptr;
}

Ref<Object> Specimens::MakeComponent(const ClassInfo& info) {
    for (const Ref<SceneObject>& root : _templates) {
        // The template is only searched. The whole of it is copied, so the component comes with
        // the objects it is wired to.
        if (root && root->GetComponentInChildren(info, true)) {
            return Place(Instantiate(root))->GetComponentInChildren(info, true);
        }
    }
    // The lone object gets a `UiRect`, so that `Place` puts it under the canvas, where a UI
    // component can work.
    return info.CanCreate() ? Place(SceneObject::Create("Specimen", ClassOf<UiRect>()))->AddComponent(info) : nullptr;
}

Ref<SceneObject> Specimens::Place(const Ref<SceneObject>& object) {
    if (_canvas && object->GetComponent<UiRect>()) object->GetTransform().SetParent(_canvas->GetTransform(), false);
    // Recorded whether or not it went under the canvas.
    return _placed.emplace_back(object);
}

}  // namespace ringside
