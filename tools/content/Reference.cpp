#include "content/Reference.h"

#include <fmt/ranges.h>

#include <set>

#include "app/lua/BindCustom.h"
#include "combat/avatars/XAvatarSystem.h"
#include "effects/InstanceCaches.h"
#include "engine/EngineClasses.h"
#include "engine/script/LuaHandle.h"

namespace ringside {
namespace {

using Role = MethodInfo::Role;

constexpr std::string_view preface = R"(# Script reference

Written by `ringside-content reference docs/reference.md` from the class descriptions; do not edit it.
[scripting.md](scripting.md) has the conventions, the vector types and `Json`.

A class also has the members of its base. `Class.name` is static, `.name` belongs to an object, and `:Name()` is its
method. An argument in brackets may be left out, `T?` may be nil, `T[]` is an array and `{[K]: V}` a table.
)";

/// Gathers the entries, each of which may bring up further types to describe.
class Reference {
public:
    void Add(const Binding& binding) {
        _globals.insert(binding.GetName());
        if (binding.classInfo) Add(*binding.classInfo, binding.place);
        if (binding.enumInfo) Add(*binding.enumInfo);
    }

    void Add(const ClassInfo& info, Binding::Place place = Binding::Place::Named) {
        Entries& entries = _globals.contains(info.GetName()) || info.IsA(ClassOf<Object>()) ? _classes : _records;
        if (info.IsA(ClassOf<LuaHandle>()) || !entries.try_emplace(info.GetName()).second) return;

        std::string entry = fmt::format("\n### {}", info.GetName());
        if (const ClassInfo* base = info.GetBase()) {
            entry += fmt::format(" : {}", base->GetName());
            Add(*base);
        }
        const std::string statics = place == Binding::Place::Globals ? "" : info.GetName() + ".";
        std::string members;
        for (const FieldInfo& field : info.GetFields()) {
            if (field.owner == &info && field.Allows(Access::ScriptOnly)) members += Spell(field, statics);
        }
        for (const MethodInfo& method : info.GetMethods()) {
            if (method.owner == &info && method.role != Role::Receiver) members += Spell(method, statics);
        }
        entries[info.GetName()] = entry + (members.empty() ? "\n" : fmt::format("\n\n```\n{}```\n", members));
    }

    std::string Write() const {
        std::string text(preface);
        WriteSection(text, "Classes", _classes, true);
        WriteSection(text, "Classes without a global name", _classes, false);
        WriteSection(text, "Records, which cross as plain tables", _records, false);
        WriteSection(text, "Enumerations", _enumerations, true);
        WriteSection(text, "Enumerations without a global name", _enumerations, false);
        return text;
    }

private:
    using Entries = std::map<std::string, std::string>;

    void WriteSection(std::string& text, std::string_view title, const Entries& entries, bool globals) const {
        text += fmt::format("\n## {}\n", title);
        for (const auto& [name, entry] : entries) {
            if (_globals.contains(name) == globals) text += entry;
        }
    }

    void Add(const EnumInfo& info) {
        std::vector<std::string> values;
        for (const auto& [name, value] : info.GetEntries()) values.push_back(fmt::format("`{}` {}", name, value));
        _enumerations[info.GetName()] = fmt::format("\n**{}**: {}\n", info.GetName(), fmt::join(values, ", "));
    }

    std::string Spell(const FieldInfo& field, std::string_view statics) {
        const char* access = !field.Allows(Access::WriteOnly)  ? " (read only)"
                             : !field.Allows(Access::ReadOnly) ? " (write only)"
                                                               : "";
        return fmt::format("{}{}: {}{}\n", field.isStatic ? statics : ".", field.name, Spell(*field.type), access);
    }

    std::string Spell(const MethodInfo& method, std::string_view statics) {
        const std::string call = Spell(*method.signature, method.defaults.size());
        if (method.role == Role::Constructor) return fmt::format("{}{}\n", method.owner->GetName(), call);
        return fmt::format("{}{}{}\n", method.role == Role::Method ? ":" : statics, method.name, call);
    }

    std::string Spell(const Signature& signature, size_t defaultCount = 0) {
        std::vector<std::string> arguments, results;
        if (signature.result) results.push_back(Spell(*signature.result));
        for (size_t i = 0; i < signature.parameters.size(); ++i) {
            const std::string type = Spell(*signature.parameters[i]);
            const bool hasDefault = i + defaultCount >= signature.parameters.size();
            (signature.outMask >> i & 1 ? results : arguments).push_back(hasDefault ? "[" + type + "]" : type);
        }
        return fmt::format("({}){}{}", fmt::join(arguments, ", "), results.empty() ? "" : " -> ",
                           fmt::join(results, ", "));
    }

    std::string Spell(const Type& type) {
        if (type.signature) return "function" + Spell(*type.signature);
        if (type.classInfo) Add(type.classInfo());
        if (type.enumInfo) Add(type.enumInfo());
        if (type.element) Spell(*type.element);
        return type.GetName();
    }

    std::set<std::string> _globals;
    Entries _classes, _records, _enumerations;
};

}  // namespace

std::string MakeReference() {
    Reference reference;
    for (const Binding& binding : GetEngineBindList()) reference.Add(binding);
    for (const Binding& binding : BindCustom::GetBindList()) reference.Add(binding);
    // What only views hold, which no description tells.
    for (const ClassInfo* info : {&ClassOf<CacheBase>(), &ClassOf<XAvatarCacheInfo>()}) reference.Add(*info);
    return reference.Write();
}

}  // namespace ringside
