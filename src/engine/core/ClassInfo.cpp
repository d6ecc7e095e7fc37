/*
 * Builds the runtime description of a class and serves what relies on it: creation by name,
 * copying of saved fields, walks over references and calls by name. The constructor lets a
 * callback describe the class, with `Inherit` and `Add` filling `_fields` and `_methods`, and then
 * derives `_saved`, `_holders` and `_members`. These derived lists point into the first two, which
 * therefore must not change afterwards. The registry of names is separate state, shared between
 * threads under its mutex.
 */
#include "engine/core/ClassInfo.h"

#include <algorithm>
#include <mutex>

#include "engine/core/Checked.h"

namespace ringside {
namespace {

// Workers that map JSON onto records look classes up.
std::mutex registryMutex;

std::map<std::string_view, const ClassInfo*>& Registry() {
    static std::map<std::string_view, const ClassInfo*> classes;
    return classes;
}

// A container is judged by its innermost element, so an array of arrays of delegates is refused
// like a delegate itself.
bool CanBeSaved(const Type& type) {
    if (type.element) return CanBeSaved(*type.element);
    return type.kind != Type::Kind::Delegate && type.kind != Type::Kind::Value && type.kind != Type::Kind::Class;
}

// Clears bits: `Full` is 7, and without `SavedOnly`, 4, it leaves 3, which is `ScriptOnly`.
Access Without(Access access, Access removed) {
    return static_cast<Access>(static_cast<int>(access) & ~static_cast<int>(removed));
}

}  // namespace

// `value` must already hold a value of the field's type, since it is assigned to rather than
// constructed.
void FieldInfo::Get(void* self, void* value) const {
    if (locate) {
        type->assign(value, AddressIn(self));
    } else {
        getter(self, nullptr, value);
    }
}

void FieldInfo::Set(void* self, void* value) const {
    if (locate) {
        type->assign(AddressIn(self), value);
    } else if (setter) {
        // An invoker takes an array of argument pointers; `&value` serves as an array of one.
        setter(self, &value, nullptr);
    } else {
        throw Error("{}.{} cannot be written", owner->GetName(), name);
    }
}

ClassInfo::ClassInfo(const std::type_info& type, void (*describe)(ClassInfo&)) : _name(NameOfType(type)) {
    describe(*this);
    // `IsA` looks for a class at the index of its own depth, so each lineage must end with the
    // class itself. This follows `describe` because `Inherit` replaces the whole list.
    _lineage.push_back(this);
    // Pointers to fields are taken only once the list is complete; an earlier one would dangle
    // when `Add` grows the vector or erases from it.
    for (const FieldInfo& field : _fields) {
        if (field.Allows(Access::SavedOnly)) _saved.push_back(&field);
        if (field.locate && !field.type->IsPlain()) _holders.push_back(&field);
    }
    ListMembers();
}

void ClassInfo::Register(std::span<const ClassInfo* const> classes) {
    std::lock_guard lock(registryMutex);
    // The key is a view of the name inside the `ClassInfo`, so a registered class must live as
    // long as the registry.
    for (const ClassInfo* info : classes) Registry().emplace(info->_name, info);
}

const ClassInfo* ClassInfo::Find(std::string_view name) {
    std::lock_guard lock(registryMutex);
    const auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : found->second;
}

Ref<Object> ClassInfo::Create() const {
    if (!_create) throw Error("{} cannot be made by its name alone", _name);
    return _create();
}

const FieldInfo* ClassInfo::FindField(std::string_view name) const {
    const auto found = std::ranges::find(_fields, name, &FieldInfo::name);
    return found == _fields.end() ? nullptr : &*found;
}

void ClassInfo::DropReferences(void* self) const {
    for (const FieldInfo* field : _holders) {
        void* value = field->AddressIn(self);
        // A record is entered rather than reset, so its plain fields keep their values.
        if (field->type->kind == Type::Kind::Record) {
            field->type->classInfo().DropReferences(value);
        } else {
            field->type->Reset(value);
        }
    }
    for (const HeldMember& held : _held) held.release(self, nullptr, nullptr);
}

void ClassInfo::CopySavedFields(void* from, void* to, const std::function<void(const Type&, void*)>& adjust) const {
    for (const FieldInfo* field : _saved) {
        // A field with an address is copied in place and adjusted there, without a temporary.
        if (void* address = field->AddressIn(to)) {
            field->Get(from, address);
            if (adjust) adjust(*field->type, address);
        } else {
            // A property has no address, so its value is adjusted in a temporary before the setter
            // sees it. `Set` finds a setter here, because `Add` leaves a property without one out
            // of the saved fields.
            const Slot value(*field->type);
            field->Get(from, value.Get());
            if (adjust) adjust(*field->type, value.Get());
            field->Set(to, value.Get());
        }
    }
}

void ClassInfo::ForEachReference(void* self, const ReferenceVisitor& visit) const {
    const auto visitAll = [&](const Type& type, void* value) {
        VisitReferences(type, value, [&](RefBase& reference) {
            if (reference.GetObject()) visit(reference.GetObject());
        });
    };
    for (const FieldInfo* field : _holders) visitAll(*field->type, field->AddressIn(self));
    for (const FieldInfo& link : _links) visitAll(*link.type, link.AddressIn(self));
    // Saved properties are missing from `_holders`, having no address, so their getters are asked.
    // Plain types are skipped because they hold no references.
    for (const FieldInfo* field : _saved) {
        if (field->locate || field->type->IsPlain()) continue;
        const Slot value(*field->type);
        field->Get(self, value.Get());
        visitAll(*field->type, value.Get());
    }
    // The visitor travels through the untyped `result` pointer, which is not const, hence the
    // cast.
    for (const HeldMember& held : _held) held.walk(self, nullptr, const_cast<ReferenceVisitor*>(&visit));
}

// Replaces the lists instead of appending, so it must run before any `Add`. Copied members keep
// the base as their `owner`. Constructors are left behind, and the derived lists are not copied
// because they point into the base's own vectors.
void ClassInfo::Inherit(const ClassInfo& base) {
    _lineage = base._lineage;
    _fields = base._fields;
    _links = base._links;
    _held = base._held;
    _methods = base._methods;
    std::erase_if(_methods, [](const MethodInfo& method) { return method.role == MethodInfo::Role::Constructor; });
}

void ClassInfo::Add(FieldInfo field) {
    field.owner = this;
    // Without a setter the property becomes read-only, whatever access was asked for.
    if (!field.locate && !field.setter) field.access = Access::ReadOnly;
    if (field.isStatic || !CanBeSaved(*field.type)) field.access = Without(field.access, Access::SavedOnly);
    // A field described again replaces the inherited one and moves to the end of the order.
    std::erase_if(_fields, [&](const FieldInfo& other) { return other.name == field.name; });
    _fields.push_back(field);
}

// Overloads added by this class have it as `owner` and stay. If a base has two methods of one
// name, the first one added here removes both, and a second joins the first.
void ClassInfo::Add(MethodInfo method) {
    method.owner = this;
    // As in C++, a name hides the inherited overloads.
    std::erase_if(_methods, [&](const MethodInfo& other) { return other.name == method.name && other.owner != this; });
    _methods.push_back(std::move(method));
}

void ClassInfo::ListMembers() {
    using Role = MethodInfo::Role;
    // By whether static, then by name; constructors sit among the statics under their own name.
    std::map<std::pair<bool, std::string_view>, MemberInfo> byName;
    const auto entry = [&](bool isStatic, std::string_view name) -> MemberInfo& {
        MemberInfo& member = byName[{isStatic, name}];
        member.name = name;
        member.isStatic = isStatic;
        return member;
    };
    // False sorts before true in the key, which puts instance members first.
    for (const MethodInfo& method : _methods) {
        if (method.role == Role::Receiver) continue;
        entry(method.role != Role::Method, method.name).overloads.push_back(&method);
    }
    for (const FieldInfo& field : _fields) {
        // `Allows` is true for any shared bit, so a field that scripts can only read or only write
        // is listed too.
        if (field.Allows(Access::ScriptOnly)) entry(field.isStatic, field.name).field = &field;
    }

    _members.clear();
    for (auto& [key, member] : byName) {
        const MethodInfo* only = member.overloads.size() == 1 ? member.overloads[0] : nullptr;
        RINGSIDE_CHECK(std::ranges::none_of(member.overloads, &MethodInfo::isPlain) || only,
                       "{}.{} is marked plain and has overloads", _name, member.name);
        // A plain method with default values, or one that cannot be called with numbers, stays
        // reachable through `overloads` but gets no `plainMethod`.
        if (only && only->isPlain && only->role == Role::Method && only->defaults.empty() && only->callWithNumbers) {
            member.plainMethod = only;
        }
        const FieldInfo* readable = member.Readable();
        if (!member.isStatic && member.overloads.empty() && readable && readable->readNumber) {
            member.plainField = readable;
        }
        _members.push_back(std::move(member));
    }
}

// Takes the first fitting entry in the order of the description. A method without parameters fits
// even when an argument is given, which is then ignored; one with a parameter needs a non-null
// argument of that class or a subclass.
bool CallByName(Object& object, std::string_view name, const Ref<Object>& argument) {
    for (const MethodInfo& method : object.GetClass().GetMethods()) {
        if (method.name != name) continue;
        if (method.role != MethodInfo::Role::Method && method.role != MethodInfo::Role::Receiver) continue;

        const auto parameters = method.signature->parameters;
        const bool takesArgument = parameters.size() == 1 && parameters[0]->kind == Type::Kind::Object &&
                                   argument.Get() && argument->GetClass().IsA(parameters[0]->classInfo());
        if (!parameters.empty() && !takesArgument) continue;

        // An invoker may move from its arguments, so it gets a copy and the caller's reference
        // stays intact.
        RefBase passed = argument;
        void* const args[] = {&passed};
        Slot result;
        method.invoke(&object, args, method.signature->result ? result.Make(*method.signature->result) : nullptr);
        return true;
    }
    return false;
}

void VisitReferences(const Type& type, void* value, const std::function<void(RefBase&)>& visit) {
    if (type.IsPlain()) return;
    if (type.kind == Type::Kind::Object) {
        visit(*static_cast<RefBase*>(value));
    } else if (type.sequence) {
        for (size_t i = 0; i < type.sequence->size(value); ++i) {
            VisitReferences(*type.element, type.sequence->at(value, i), visit);
        }
    } else if (type.map) {
        // Only the values of a map are visited, not its keys.
        for (const auto& entry : type.map->entries(value)) VisitReferences(*type.element, entry.second, visit);
    } else if (type.kind == Type::Kind::Record) {
        // Properties of a record are skipped, since they have no address at which a reference
        // could be replaced.
        for (const FieldInfo& field : type.classInfo().GetFields()) {
            if (field.locate) VisitReferences(*field.type, field.AddressIn(value), visit);
        }
    }
}

}  // namespace ringside
