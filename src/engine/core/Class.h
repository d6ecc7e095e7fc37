#pragma once

#include "engine/core/HeldReferences.h"
#include "engine/core/Invoker.h"

namespace ringside {

/// Makes an object. Components are made by `SceneObject::AddComponent` instead.
template <class T, class... Args>
Ref<T> New(Args&&... args);

template <class T>
T& Service();

/// Picks one of several functions of a name by its parameters: `Overload<int, bool>(&XTween::Goto)`.
template <class... Params>
inline constexpr detail::OverloadPicker<Params...> Overload;

/// What a class's `static void Describe(Class<T>&)` lists its members with, `Base` first. That one list serves the
/// scripts, content files, `Instantiate`, calls by name and destruction.
///
/// Members may use bool, numbers, enumerations, strings, vectors, `Quaternion`, `Color`, `Ref<T>`, `Delegate`, `Value`,
/// `const ClassInfo&`, described structs, and optionals, vectors, deques and maps of these. A `T&` parameter is an
/// object that must not be nil; any other non-const reference is an out-parameter. Wherever a function is taken, a
/// lambda without captures will do; for an instance member its first parameter is the object.
template <class T>
class Class {
public:
    explicit Class(ClassInfo& info) : _info(info) {
        if constexpr (detail::ObjectType<T>) {
            if constexpr (!std::same_as<T, Object>) _info.Inherit(ClassOf<Object>());
            if constexpr (std::default_initializable<T>) _info._create = []() -> Ref<Object> { return New<T>(); };
            if constexpr (requires { T::template TraitsOf<T>(); }) _info._traits = T::template TraitsOf<T>();
        }
    }

    template <class B>
    Class& Base() {
        static_assert(detail::ObjectType<B> && std::derived_from<T, B>);
        _info.Inherit(ClassOf<B>());
        return *this;
    }

    /// Replaces the name, which is otherwise that of the C++ type.
    Class& Named(std::string_view name) {
        _info._name = name;
        return *this;
    }

    template <class M, class C>
    Class& Field(std::string_view name, M C::* member, Access access = Access::Full) {
        FieldInfo field{name, &typeOf<M>, access, false, Locate(member)};
        if constexpr (detail::NumberLike<M>) field.readNumber = &ReadNumber<M, C>;
        _info.Add(std::move(field));
        return *this;
    }

    /// Names the members by which an object holds its place among others, such as a scene object's components, so
    /// that a walk of references follows them. Nobody else reaches them, and `TearDown` empties them.
    template <class... Ms, class... Cs>
    Class& Links(Ms Cs::*... members) {
        (_info._links.push_back(FieldInfo{"", &typeOf<Ms>, Access{}, false, Locate(members)}), ...);
        return *this;
    }

    template <class Getter>
    Class& Property(std::string_view name, Getter getter) {
        return AddProperty(name, detail::BindMethod<T>(getter), {}, Access::ReadOnly, false);
    }

    /// A saved property is set on a component that already has its place in the tree, before `Awake`.
    template <class Getter, class Setter>
    Class& Property(std::string_view name, Getter getter, Setter setter, Access access = Access::Full) {
        const auto get = detail::BindMethod<T>(getter);
        return AddProperty(name, get, SetterFor(get, detail::BindMethod<T>(setter)), access, false);
    }

    /// A read-only property of a number, a boolean or an enumeration whose getter reaches no script, as a plain method
    /// does not. Compiled scripts read it without leaving their trace.
    template <class Getter>
    Class& PlainProperty(std::string_view name, Getter getter) {
        using Get = decltype(detail::BindMethod<T>(getter));
        static_assert(detail::NumberLike<typename Get::Result> && std::tuple_size_v<typename Get::Parameters> == 0,
                      "a plain property gives a number, a boolean or an enumeration");
        AddProperty(name, detail::BindMethod<T>(getter), {}, Access::ReadOnly, false);
        _info._fields.back().readNumber = &ReadGotten<Get>;
        return *this;
    }

    template <class Getter>
    Class& StaticProperty(std::string_view name, Getter getter) {
        return AddProperty(name, detail::BindFunction(getter), {}, Access::ReadOnly, true);
    }

    template <class Getter, class Setter>
    Class& StaticProperty(std::string_view name, Getter getter, Setter setter) {
        const auto get = detail::BindFunction(getter);
        return AddProperty(name, get, SetterFor(get, detail::BindFunction(setter)), Access::ScriptOnly, true);
    }

    /// A static field that is really a member of a service, and so ends with the engine.
    template <auto Member>
    Class& StaticField(std::string_view name) {
        return AddStaticField<Member>(name, Member);
    }

    /// Repeat a name to overload it; the first that fits is called. `defaults` stand in for the last arguments.
    template <class F, class... Defaults>
    Class& Method(std::string_view name, F method, Defaults... defaults) {
        return AddMethod(name, MethodInfo::Role::Method, detail::BindMethod<T>(method), defaults...);
    }

    /// The same for a member named at compile time, `Method<&T::Add>("Add")`, which calls it directly. Prefer it.
    template <auto method, class... Defaults>
    Class& Method(std::string_view name, Defaults... defaults) {
        return AddMethod(name, MethodInfo::Role::Method, detail::BindDirect<method, T>(method), defaults...);
    }

    /// A method that reaches no script: it neither calls Lua nor takes or drops a Lua value, whatever its arguments.
    /// Compiled scripts call it without leaving their trace. It takes and gives numbers, booleans and enumerations
    /// alone, at most `maxPlainParameters` of them, and has no overloads.
    template <auto method>
    Class& PlainMethod(std::string_view name) {
        return AddPlain(name, detail::BindDirect<method, T>(method));
    }

    template <class F>
    Class& PlainMethod(std::string_view name, F method) {
        return AddPlain(name, detail::BindMethod<T>(method));
    }

    template <class F, class... Defaults>
    Class& Function(std::string_view name, F function, Defaults... defaults) {
        return AddMethod(name, MethodInfo::Role::Function, detail::BindFunction(function), defaults...);
    }

    /// A method for `CallByName` alone.
    template <class F>
    Class& Receiver(std::string_view name, F method) {
        return AddMethod(name, MethodInfo::Role::Receiver, detail::BindMethod<T>(method));
    }

    /// Lets scripts call the class.
    template <class... Params>
    Class& Constructor() {
        return Factory([](Params... params) { return New<T>(std::move(params)...); });
    }

    template <class F>
    Class& Factory(F function) {
        return AddMethod("new", MethodInfo::Role::Constructor, detail::BindFunction(function));
    }

    /// Names the members that refer to objects or callbacks without being described fields, such as those behind
    /// properties. As with fields, destruction empties them and a walk of references follows them, so it does not
    /// matter to an object's life which of the two declares a member.
    template <class... Ms, class... Cs>
    Class& Holds(Ms Cs::*... members) {
        (_info._held.push_back(
             {detail::MakeInvoker(members, &Release<Ms, Cs>), detail::MakeInvoker(members, &Walk<Ms, Cs>)}),
         ...);
        return *this;
    }

private:
    template <class M, class C>
    static Invoker Locate(M C::* member) {
        const auto locate = [](const Invoker& invoker, void* self, void* const*, void* address) {
            *static_cast<void**>(address) = &(detail::SelfAs<T>(self).*detail::TargetOf<M C::*>(invoker));
        };
        return detail::MakeInvoker(member, locate);
    }

    template <class M, class C>
    static double ReadNumber(const Invoker& invoker, void* self) {
        return detail::ToNumber(detail::SelfAs<T>(self).*detail::TargetOf<M C::*>(invoker));
    }

    template <class Get>
    static double ReadGotten(const Invoker& getter, void* self) {
        typename Get::Result value{};
        getter(self, nullptr, &value);
        return detail::ToNumber(value);
    }

    template <class M, class C>
    static void Release(const Invoker& invoker, void* self, void* const*, void*) {
        detail::SelfAs<T>(self).*detail::TargetOf<M C::*>(invoker) = M();
    }

    /// `visit` is a `ClassInfo::ReferenceVisitor`.
    template <class M, class C>
    static void Walk(const Invoker& invoker, void* self, void* const*, void* visit) {
        detail::WalkHeld(detail::SelfAs<T>(self).*detail::TargetOf<M C::*>(invoker),
                         *static_cast<const ClassInfo::ReferenceVisitor*>(visit));
    }

    template <auto Member, class M, class Store>
    Class& AddStaticField(std::string_view name, M Store::*) {
        return StaticProperty(
            name, [] { return Service<Store>().*Member; },
            [](M value) { Service<Store>().*Member = std::move(value); });
    }

    template <class Get, class Set>
    static Invoker SetterFor(Get, Set set) {
        static_assert(std::same_as<typename Set::Parameters, std::tuple<typename Get::Result>> &&
                          std::is_void_v<typename Set::Result>,
                      "a setter takes what the getter gives and returns nothing");
        return set.Erase();
    }

    template <class Get>
    Class& AddProperty(std::string_view name, Get get, Invoker set, Access access, bool isStatic) {
        _info.Add(FieldInfo{name, &typeOf<typename Get::Result>, access, isStatic, {}, get.Erase(), set});
        return *this;
    }

    template <class Bound, class... Defaults>
    Class& AddMethod(std::string_view name, MethodInfo::Role role, Bound bound, Defaults... defaults) {
        MethodInfo method{name, role, Bound::GetSignature(), bound.Erase()};
        if constexpr (Bound::takesNumbers) method.callWithNumbers = &Bound::CallWithNumbers;
        if constexpr (sizeof...(Defaults) > 0) AddDefaults<typename Bound::Parameters>(method, defaults...);
        _info.Add(std::move(method));
        return *this;
    }

    template <class Bound>
    Class& AddPlain(std::string_view name, Bound bound) {
        static_assert(Bound::takesNumbers && std::tuple_size_v<typename Bound::Parameters> <= maxPlainParameters,
                      "a plain method takes and gives at most four numbers, booleans or enumerations");
        AddMethod(name, MethodInfo::Role::Method, bound);
        _info._methods.back().isPlain = true;
        return *this;
    }

    template <class Parameters, class First, class... Rest>
    static void AddDefaults(MethodInfo& method, First first, Rest... rest) {
        using Parameter = std::tuple_element_t<std::tuple_size_v<Parameters> - 1 - sizeof...(Rest), Parameters>;
        method.defaults.push_back(std::make_shared<Parameter>(first));
        if constexpr (sizeof...(Rest) > 0) AddDefaults<Parameters>(method, rest...);
    }

    ClassInfo& _info;
};

template <class T>
const ClassInfo& ClassOf() {
    // It lasts as long as the process: taking every description apart again at the exit would only cost it time.
    static const ClassInfo& info = *new ClassInfo(typeid(T), [](ClassInfo& made) {
        Class<T> description(made);
        T::Describe(description);
    });
    return info;
}

namespace detail {

/// A subclass that nobody needs to tell apart may go without a description and counts as its base.
template <class Described>
const ClassInfo& ClassDescribedBy(void (*)(Class<Described>&)) {
    return ClassOf<Described>();
}

}  // namespace detail

template <class T, class... Args>
Ref<T> New(Args&&... args) {
    return Object::Allocate<T>(detail::ClassDescribedBy(&T::Describe), std::forward<Args>(args)...);
}

/// The same object as a `T`; empty when it is none.
template <class T>
Ref<T> Cast(const RefBase& ref) {
    Object* object = ref.GetObject();
    return object && object->GetClass().IsA(ClassOf<T>()) ? static_cast<T*>(object) : nullptr;
}

template <class... Ts>
std::vector<const ClassInfo*> ClassList() {
    return {&ClassOf<Ts>()...};
}

/// Lets content name these classes, beside those that the engine registered at its start.
template <class... Ts>
void RegisterClasses() {
    ClassInfo::Register(ClassList<Ts...>());
}

}  // namespace ringside
