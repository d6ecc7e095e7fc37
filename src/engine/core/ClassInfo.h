#pragma once

#include <memory>
#include <span>

#include "engine/core/Type.h"

namespace ringside {

/// Who reaches a described member. Saved members are loaded from content and copied by `Instantiate`.
enum class Access : uint8_t {
    ReadOnly = 1,
    WriteOnly = 2,
    ScriptOnly = ReadOnly | WriteOnly,
    SavedOnly = 4,
    /// Saved, and scripts may read it.
    SavedReadOnly = SavedOnly | ReadOnly,
    Full = ScriptOnly | SavedOnly,
};

/// A function or member pointer with its type erased.
///
/// `self` is an `Object*` for an object, whatever its class, and the record's own address for a record. `args` point
/// at values of the signature's types and may be moved from; `result` points at a value to assign to.
struct Invoker {
    void (*call)(const Invoker& invoker, void* self, void* const* args, void* result) = nullptr;
    std::byte target[2 * sizeof(void*)] = {};

    explicit operator bool() const { return call != nullptr; }
    void operator()(void* self, void* const* args, void* result) const { call(*this, self, args, result); }
};

/// A field, or a property with a getter and perhaps a setter.
struct FieldInfo {
    std::string_view name;
    const Type* type = nullptr;
    Access access = Access::Full;
    bool isStatic = false;
    Invoker locate, getter, setter;
    const ClassInfo* owner = nullptr;
    /// For a field of a number, a boolean or an enumeration in the object, or a plain property of one: its value as a
    /// number, true as 1. It takes `locate`, or for a property `getter`, which may throw.
    double (*readNumber)(const Invoker& locateOrGetter, void* self) = nullptr;

    bool Allows(Access wanted) const { return (static_cast<int>(access) & static_cast<int>(wanted)) != 0; }

    /// See `readNumber`, which it needs.
    double ReadNumber(void* self) const { return readNumber(locate ? locate : getter, self); }

    /// Null for a property.
    void* AddressIn(void* self) const {
        void* address = nullptr;
        if (locate) locate(self, nullptr, &address);
        return address;
    }

    void Get(void* self, void* value) const;
    /// May move from `value`.
    void Set(void* self, void* value) const;
};

struct MethodInfo {
    enum class Role : uint8_t {
        Method,
        Function,
        Constructor,
        /// Reached by name from clips and delayed calls, but not from scripts.
        Receiver,
    };

    std::string_view name;
    Role role = Role::Method;
    const Signature* signature = nullptr;
    Invoker invoke;
    /// Values for the last parameters.
    std::vector<std::shared_ptr<const void>> defaults;
    const ClassInfo* owner = nullptr;
    /// Reaches no script: neither calls Lua nor takes or drops a Lua value. See `Class::PlainMethod`.
    bool isPlain = false;
    /// For a method or function of numbers, booleans and enumerations alone: calls it with `numbers`, each made the
    /// type of its parameter, and gives the result as a number, true as 1. False, with nothing called, for a number
    /// out of its integer's range.
    bool (*callWithNumbers)(const Invoker& invoker, void* self, const double* numbers, double* result) = nullptr;
};

/// The most parameters that a plain method may have.
inline constexpr size_t maxPlainParameters = 4;

/// One name that scripts reach on a class or on its instances. Every way by which a script reaches a member is made
/// from these, so that they cannot disagree.
struct MemberInfo {
    std::string_view name;
    /// Of the class's table rather than of its instances: static functions and fields, and the constructors.
    bool isStatic = false;
    /// A method's overloads in the order of the description, all of one role; none for a field alone.
    std::vector<const MethodInfo*> overloads;
    /// The field of this name, if any. A name that is both is read as the method and written as the field.
    const FieldInfo* field = nullptr;
    /// The method that compiled scripts call without leaving their trace: the only overload, marked plain.
    const MethodInfo* plainMethod = nullptr;
    /// The field that compiled scripts read without leaving their trace, when the name is no method's: a number,
    /// boolean or enumeration that scripts may read, in the object itself or given by a plain property.
    const FieldInfo* plainField = nullptr;

    bool IsConstructor() const { return !overloads.empty() && overloads[0]->role == MethodInfo::Role::Constructor; }
    const FieldInfo* Readable() const { return field && field->Allows(Access::ReadOnly) ? field : nullptr; }
    const FieldInfo* Writable() const { return field && field->Allows(Access::WriteOnly) ? field : nullptr; }
};

/// What a class has said of itself in `Describe`, inherited members included. Made once, by `ClassOf`, and constant
/// from then on.
class ClassInfo {
public:
    ClassInfo(const std::type_info& type, void (*describe)(ClassInfo&));
    ClassInfo(const ClassInfo&) = delete;

    /// Lets content name these classes. The engine registers every class that it and the game know in one call
    /// when it starts; a name that is registered twice keeps its first class.
    static void Register(std::span<const ClassInfo* const> classes);
    /// Among the registered classes only, so that what content may name does not depend on what ran before.
    static const ClassInfo* Find(std::string_view name);

    const std::string& GetName() const { return _name; }
    const ClassInfo* GetBase() const { return _lineage.size() > 1 ? _lineage[_lineage.size() - 2] : nullptr; }

    bool IsA(const ClassInfo& other) const {
        const size_t depth = other._lineage.size();
        return depth <= _lineage.size() && _lineage[depth - 1] == &other;
    }

    /// Bits that a base class derives from the C++ type of each subclass; see `Component::TraitsOf`.
    unsigned GetTraits() const { return _traits; }

    bool CanCreate() const { return _create != nullptr; }
    /// Throws for a class that is abstract or needs arguments.
    Ref<Object> Create() const;

    const std::vector<FieldInfo>& GetFields() const { return _fields; }
    const std::vector<const FieldInfo*>& GetSavedFields() const { return _saved; }
    const std::vector<MethodInfo>& GetMethods() const { return _methods; }
    const FieldInfo* FindField(std::string_view name) const;
    /// What scripts reach, instance members first, each part in the order of the names.
    const std::vector<MemberInfo>& GetMembers() const { return _members; }

    /// Gives `to` the saved fields of `from`, both of this class. `adjust` may change each value before `to` takes it.
    void CopySavedFields(void* from, void* to, const std::function<void(const Type&, void*)>& adjust = {}) const;

    /// Empties every field of `self` that refers to an object or a callback.
    void DropReferences(void* self) const;

    using ReferenceVisitor = std::function<void(const Object*)>;
    /// Calls `visit` with each object that `self` refers to: through its fields, its links, what its saved properties
    /// give and the members it names with `Holds`.
    void ForEachReference(void* self, const ReferenceVisitor& visit) const;

private:
    template <class T>
    friend class Class;

    void Inherit(const ClassInfo& base);
    void Add(FieldInfo field);
    void Add(MethodInfo method);
    void ListMembers();

    std::string _name;
    /// From the root class down to this one.
    std::vector<const ClassInfo*> _lineage;
    unsigned _traits = 0;
    Ref<Object> (*_create)() = nullptr;
    std::vector<FieldInfo> _fields;
    std::vector<MethodInfo> _methods;
    /// What `Holds` names: how to empty each member, and how to walk its references.
    struct HeldMember {
        Invoker release, walk;
    };
    std::vector<HeldMember> _held;
    std::vector<const FieldInfo*> _saved;
    std::vector<const FieldInfo*> _holders;
    std::vector<FieldInfo> _links;
    std::vector<MemberInfo> _members;
};

/// Calls the method or receiver `name` of `object` with `argument`, or without when it takes none. False when the
/// class has no such member.
bool CallByName(Object& object, std::string_view name, const Ref<Object>& argument = {});

/// Calls `visit` with every reference in `value`, through containers and records, for it to read or replace.
void VisitReferences(const Type& type, void* value, const std::function<void(RefBase&)>& visit);

}  // namespace ringside
