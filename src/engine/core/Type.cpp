/*
 * Spells out a type's name for messages, recursing through element and key types, and resets
 * values to their default.
 */
#include "engine/core/Type.h"

#include "engine/core/ClassInfo.h"

namespace ringside {

std::string Type::GetName() const {
    switch (kind) {
        case Kind::Bool: return "boolean";
        case Kind::Integer: return "integer";
        case Kind::Enum: return enumInfo().GetName();
        case Kind::Float:
        case Kind::Double: return "number";
        case Kind::String: return "string";
        case Kind::Class: return "class";
        case Kind::Object:
        case Kind::Record: return classInfo().GetName();
        case Kind::Delegate: return "function";
        case Kind::Value: return "any";
        // Suffixes stack from the inside out, so an array of optional integers reads "integer?[]".
        case Kind::Optional: return element->GetName() + "?";
        case Kind::Array: return element->GetName() + "[]";
        case Kind::Map: return fmt::format("{{[{}]: {}}}", key->GetName(), element->GetName());
        default: return EnumName(kind);
    }
}

void Type::Reset(void* value) const {
    // The slot owns the temporary default and destroys it after the assignment has copied it.
    const Slot fresh(*this);
    assign(value, fresh.Get());
}

}  // namespace ringside
