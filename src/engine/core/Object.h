#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <typeinfo>
#include <utility>

namespace ringside {

class ClassInfo;
class RefBase;
template <class T>
class Class;
template <class T>
class Ref;

/// The base of everything that scripts, content or more than one owner can refer to. Main thread only.
///
/// An object's life and its memory end apart. `Destroy` ends the life: the object lets go of all it refers to and every
/// `Ref` to it tests false. The memory goes with the last `Ref`, at any moment and possibly after the engine, so a
/// destructor only frees what the object owns; everything else belongs in `TearDown`.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    static void Describe(Class<Object>& c);

    /// Not yet known inside a constructor.
    const ClassInfo& GetClass() const { return *_class; }

    /// Stays true while the object's own destruction callbacks run.
    bool IsAlive() const { return _life != Life::Ended; }
    bool IsBeingDestroyed() const { return _life == Life::Ending; }

    /// Unique in the process.
    int GetInstanceId() const { return _instanceId; }
    int GetReferenceCount() const { return _references; }

    /// What `New` is made of, for the few types that are declared before the class descriptions are.
    template <class T, class... Args>
    static Ref<T> Allocate(const ClassInfo& info, Args&&... args);
    static const ClassInfo& RootClass();

protected:
    /// Runs once, as the life ends. Afterwards the described fields drop their references by themselves.
    virtual void TearDown() {}

private:
    friend class RefBase;
    friend void DestroyImmediate(const Ref<Object>& object);

    enum class Life : uint8_t { Living, Ending, Ended };

    static inline uint32_t lastInstanceId = 0;

    const ClassInfo* _class = nullptr;
    // Starts at one so that a constructor may hand out references to its object.
    int _references = 1;
    int _instanceId = static_cast<int>(++lastInstanceId);
    Life _life = Life::Living;
};

/// The untyped body of `Ref<T>`, which is why a `Ref` to a type that is only declared can be stored and copied.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Object* object) : _object(object) {
        if (_object) ++_object->_references;
    }
    RefBase(const RefBase& other) : RefBase(other._object) {}
    RefBase(RefBase&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    RefBase& operator=(RefBase other) noexcept {
        std::swap(_object, other._object);
        return *this;
    }
    ~RefBase() {
        if (_object && --_object->_references == 0) delete _object;
    }

    /// False when empty, and when the object has been destroyed.
    explicit operator bool() const { return _object && _object->IsAlive(); }

    Object* GetObject() const { return _object; }

    friend bool operator==(const RefBase& a, const RefBase& b) { return a._object == b._object; }
    friend bool operator==(const RefBase& a, const Object* b) { return a._object == b; }

protected:
    [[noreturn]] static void ThrowEmpty(const std::type_info& type);

private:
    friend class Object;

    Object* _object = nullptr;
};

/// A counted reference. It never dangles, and reaching through an empty one throws.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : RefBase(object) {}
    Ref(T& object) : RefBase(&object) {}

    template <class U>
        requires(!std::same_as<U, T> && std::derived_from<U, T>)
    Ref(Ref<U> other) : RefBase(std::move(other)) {}

    /// Null only when empty: a destroyed object is still there to answer from its own fields.
    T* Get() const { return static_cast<T*>(GetObject()); }

    T* operator->() const {
        if (!GetObject()) ThrowEmpty(typeid(T));
        return Get();
    }
    T& operator*() const { return *operator->(); }
};

template <class T, class... Args>
Ref<T> Object::Allocate(const ClassInfo& info, Args&&... args) {
    Ref<T> made;
    made._object = new T(std::forward<Args>(args)...);
    made._object->_class = &info;
    return made;
}

/// Ends the object's life at the end of the frame. Like its kin below, it ignores empty and destroyed references.
void Destroy(const Ref<Object>& object);
void Destroy(const Ref<Object>& object, float afterSeconds);
void DestroyImmediate(const Ref<Object>& object);

/// Carries out every `Destroy` so far, and those that they cause. The frame's last step.
void DestroyPending();

}  // namespace ringside

template <class T>
struct std::hash<ringside::Ref<T>> {
    size_t operator()(const ringside::RefBase& ref) const { return std::hash<const void*>()(ref.GetObject()); }
};
