#pragma once

#include <algorithm>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <new>
#include <unordered_map>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Enum.h"
#include "engine/core/Value.h"

namespace ringside {

struct Type;

template <class T>
const ClassInfo& ClassOf();

/// The parameters and the result of a method or a delegate.
struct Signature {
    std::span<const Type* const> parameters;
    /// Null for none.
    const Type* result = nullptr;
    /// Bit i is set when parameter i is written rather than read.
    uint32_t outMask = 0;
};

/// Everything needed to handle a C++ value through a `void*`. The Lua binding, the JSON mapper and `Instantiate` are
/// each one plain function over this, so a described member costs a table entry and no template of theirs.
struct Type {
    enum class Kind : uint8_t {
        Bool,
        Integer,
        Enum,
        Float,
        Double,
        String,
        Vector2,
        Vector3,
        Vector4,
        Quaternion,
        Color,
        Class,  ///< `const ClassInfo*`
        // From here on a value may refer to objects.
        Object,  ///< `Ref<T>`
        Delegate,
        Value,
        Record,  ///< a described struct; it travels by value
        Optional,
        Array,  ///< vector or deque
        Map,
    };

    struct IntegerOps {
        int64_t min, max;
        int64_t (*loadAny)(const void* value);
        void (*storeAny)(void* value, int64_t number);

        // Nearly every integer is an int, which is worth sparing the indirect call.
        int64_t load(const void* value) const {
            if (min != INT32_MIN) return loadAny(value);
            int32_t number = 0;
            std::memcpy(&number, value, sizeof(number));
            return number;
        }
        void store(void* value, int64_t number) const {
            if (min != INT32_MIN) return storeAny(value, number);
            const auto narrow = static_cast<int32_t>(number);
            std::memcpy(value, &narrow, sizeof(narrow));
        }
        /// Whether `number`, its fraction cut off, is in range. The upper bound is exact even where `max` is not.
        bool Holds(double number) const {
            return number >= static_cast<double>(min) && number < static_cast<double>(max) + 1;
        }
    };

    /// An optional is a sequence of none or one.
    struct SequenceOps {
        size_t (*size)(const void* sequence);
        void (*resize)(void* sequence, size_t size);
        void* (*at)(const void* sequence, size_t index);
    };

    struct MapOps {
        size_t (*size)(const void* map);
        void* (*find)(const void* map, const void* key);
        void* (*insert)(void* map, const void* key);
        std::vector<std::pair<const void*, void*>> (*entries)(const void* map);
    };

    Kind kind;
    size_t size;
    void (*construct)(void* memory);
    /// Null when there is nothing to do.
    void (*destroy)(void* value);
    void (*assign)(void* to, const void* from);

    // What the kind calls for. Classes are reached lazily, because they may refer to each other.
    const IntegerOps* integer = nullptr;
    const SequenceOps* sequence = nullptr;
    const MapOps* map = nullptr;
    const Type* key = nullptr;
    const Type* element = nullptr;
    const Signature* signature = nullptr;
    const ClassInfo& (*classInfo)() = nullptr;
    const EnumInfo& (*enumInfo)() = nullptr;

    /// Whether no value of this type can refer to an object.
    bool IsPlain() const { return element ? element->IsPlain() : kind < Kind::Object; }
    /// For messages.
    std::string GetName() const;
    /// Gives `value` its default again.
    void Reset(void* value) const;
};

/// Room for one value of a type that is known only at run time. Most fit without an allocation.
class Slot {
public:
    Slot() {}
    explicit Slot(const Type& type) { Make(type); }
    Slot(const Slot&) = delete;
    ~Slot() {
        if (_type) Release();
    }

    /// Makes the default value of `type` in an empty slot.
    void* Make(const Type& type) {
        _value = type.size <= sizeof(_room) ? _room : ::operator new(type.size);
        if (type.kind <= Type::Kind::Double) {
            std::memset(_room, 0, sizeof(double));
            return _value;
        }
        type.construct(_value);
        _type = &type;
        return _value;
    }

    void* Get() const { return _value; }

private:
    void Release() {
        if (_type->destroy) _type->destroy(_value);
        if (_value != _room) ::operator delete(_value);
    }

    /// Null when there is nothing to release.
    const Type* _type = nullptr;
    void* _value;
    alignas(std::max_align_t) std::byte _room[48];
};

namespace detail {

template <class T>
constexpr Type MakeType();

}

template <class T>
inline constexpr Type typeOf = detail::MakeType<T>();

namespace detail {

template <class T>
constexpr const Type* TypeOrNone() {
    if constexpr (std::is_void_v<T>) {
        return nullptr;
    } else {
        return &typeOf<T>;
    }
}

template <class... Ts>
inline constexpr const Type* typeList[] = {&typeOf<Ts>..., nullptr};

template <uint32_t OutMask, class R, class... Args>
inline constexpr Signature signatureOf = {{typeList<Args...>, sizeof...(Args)}, TypeOrNone<R>(), OutMask};

template <class T, class Number>
inline constexpr Type::IntegerOps integerOps = {
    std::numeric_limits<Number>::min(),
    static_cast<int64_t>(std::min<uint64_t>(std::numeric_limits<Number>::max(), INT64_MAX)),
    [](const void* value) { return static_cast<int64_t>(*static_cast<const T*>(value)); },
    [](void* value, int64_t number) { *static_cast<T*>(value) = static_cast<T>(number); },
};

/// What scripts pass as numbers: numbers, booleans and enumerations.
template <class T>
concept NumberLike = std::is_arithmetic_v<T> || std::is_enum_v<T>;

/// `number` as a `T`, where anything but 0 is true and fractions are cut off, as Lua's own library does. False for
/// an integer out of range.
template <NumberLike T>
bool FromNumber(double number, T& value) {
    if constexpr (std::same_as<T, bool>) {
        value = number != 0;
    } else if constexpr (std::is_floating_point_v<T>) {
        value = static_cast<T>(number);
    } else {
        if (!typeOf<T>.integer->Holds(number)) return false;
        value = static_cast<T>(static_cast<int64_t>(number));
    }
    return true;
}

/// True is 1.
template <NumberLike T>
double ToNumber(T value) {
    if constexpr (std::is_floating_point_v<T>) {
        return value;
    } else {
        return static_cast<double>(static_cast<int64_t>(value));
    }
}

/// The `T` behind an erased pointer to a value of a described type.
template <class T>
T& As(const void* value) {
    return *static_cast<T*>(const_cast<void*>(value));
}

template <class T>
inline constexpr Type::SequenceOps arrayOps = {
    [](const void* array) { return As<T>(array).size(); },
    [](void* array, size_t size) { As<T>(array).resize(size); },
    [](const void* array, size_t index) -> void* { return &As<T>(array)[index]; },
};

template <class T>
inline constexpr Type::SequenceOps optionalOps = {
    [](const void* optional) -> size_t { return As<T>(optional).has_value(); },
    [](void* optional, size_t size) { As<T>(optional) = size ? T(std::in_place) : T(); },
    [](const void* optional, size_t) -> void* { return &*As<T>(optional); },
};

template <class T, class Key = typename T::key_type>
inline constexpr Type::MapOps mapOps = {
    [](const void* map) { return As<T>(map).size(); },
    [](const void* map, const void* key) -> void* {
        const auto found = As<T>(map).find(As<Key>(key));
        return found == As<T>(map).end() ? nullptr : &found->second;
    },
    [](void* map, const void* key) -> void* { return &As<T>(map)[As<Key>(key)]; },
    [](const void* map) {
        std::vector<std::pair<const void*, void*>> entries;
        for (auto& [key, value] : As<T>(map)) entries.emplace_back(&key, &value);
        return entries;
    },
};

// One overload for each family of types fills in what its kind calls for.

template <class T>
constexpr void Classify(Type& type, Ref<T>*) {
    type.kind = Type::Kind::Object;
    type.classInfo = &ClassOf<T>;
}

template <class R, class... Args>
constexpr void Classify(Type& type, Delegate<R(Args...)>*) {
    type.kind = Type::Kind::Delegate;
    type.signature = &signatureOf<0, R, Args...>;
}

template <class T>
constexpr void Classify(Type& type, std::optional<T>*) {
    type.kind = Type::Kind::Optional;
    type.element = &typeOf<T>;
    type.sequence = &optionalOps<std::optional<T>>;
}

template <class T>
constexpr void Classify(Type& type, T*) {
    using Kind = Type::Kind;
    if constexpr (std::same_as<T, bool>) {
        type.kind = Kind::Bool;
    } else if constexpr (std::is_integral_v<T>) {
        type.kind = Kind::Integer;
        type.integer = &integerOps<T, T>;
    } else if constexpr (std::is_enum_v<T>) {
        type.kind = Kind::Enum;
        type.integer = &integerOps<T, std::underlying_type_t<T>>;
        type.enumInfo = &EnumOf<T>;
    } else if constexpr (std::is_floating_point_v<T>) {
        type.kind = std::same_as<T, float> ? Kind::Float : Kind::Double;
    } else if constexpr (std::same_as<T, std::string>) {
        type.kind = Kind::String;
    } else if constexpr (std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Vector4>) {
        type.kind = T::length() == 2 ? Kind::Vector2 : T::length() == 3 ? Kind::Vector3 : Kind::Vector4;
    } else if constexpr (std::same_as<T, Quaternion>) {
        type.kind = Kind::Quaternion;
    } else if constexpr (std::same_as<T, Color>) {
        type.kind = Kind::Color;
    } else if constexpr (std::same_as<T, const ClassInfo*>) {
        type.kind = Kind::Class;
    } else if constexpr (std::same_as<T, Value>) {
        type.kind = Kind::Value;
    } else if constexpr (requires { typename T::mapped_type; }) {
        type.kind = Kind::Map;
        type.key = &typeOf<typename T::key_type>;
        type.element = &typeOf<typename T::mapped_type>;
        type.map = &mapOps<T>;
    } else if constexpr (requires(T array) { array.resize(0); }) {
        type.kind = Kind::Array;
        type.element = &typeOf<typename T::value_type>;
        type.sequence = &arrayOps<T>;
    } else {
        static_assert(requires { &T::Describe; }, "this type cannot cross; objects travel as Ref<T> or T&");
        type.kind = Kind::Record;
        type.classInfo = &ClassOf<T>;
    }
}

template <class T>
constexpr Type MakeType() {
    Type type{};
    type.size = sizeof(T);
    type.construct = [](void* memory) { ::new (memory) T(); };
    if (!std::is_trivially_destructible_v<T>) type.destroy = [](void* value) { static_cast<T*>(value)->~T(); };
    type.assign = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
    Classify(type, static_cast<T*>(nullptr));
    return type;
}

}  // namespace detail
}  // namespace ringside
