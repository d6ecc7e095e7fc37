/*
 * Ends the lives of objects, at once or at the end of the frame. Queued objects wait in a service
 * until `DestroyPending` passes each to `DestroyImmediate`, which runs the teardown, marks the
 * life as ended and only then drops the references in the described fields.
 */
#include "engine/core/Object.h"

#include "engine/core/Class.h"
#include "engine/core/Services.h"
#include "engine/core/Task.h"

namespace ringside {
namespace {

struct Doomed {
    std::deque<Ref<Object>> objects;
};

// Owned by `object` through its first parameter: an earlier destruction ends the wait, and the
// owner's memory is kept until then.
Task<> DestroyAfter(Object& object, float seconds) {
    co_await Seconds(seconds);
    Destroy(object);
}

}  // namespace

void Object::Describe(Class<Object>& c) {
    c.PlainMethod<&Object::GetInstanceId>("GetInstanceID");
}

const ClassInfo& Object::RootClass() {
    return ClassOf<Object>();
}

void RefBase::ThrowEmpty(const std::type_info& type) {
    throw Error("a reference to {} is missing", NameOfType(type));
}

void Destroy(const Ref<Object>& object) {
    if (object) Service<Doomed>().objects.push_back(object);
}

void Destroy(const Ref<Object>& object, float afterSeconds) {
    if (afterSeconds > 0 && object) {
        DestroyAfter(*object, afterSeconds);
    } else {
        Destroy(object);
    }
}

void DestroyImmediate(const Ref<Object>& object) {
    // The caller's reference may be one of those that the destruction drops.
    const Ref<Object> kept = object;
    if (!kept || kept->IsBeingDestroyed()) return;

    // From here a nested call for the same object returns above, so the teardown runs once. An
    // object queued twice is skipped the second time because it tests false.
    kept->_life = Object::Life::Ending;
    Guarded([&] { kept->TearDown(); });
    kept->_life = Object::Life::Ended;
    kept->GetClass().DropReferences(kept.Get());
}

void DestroyPending() {
    auto& doomed = Service<Doomed>().objects;
    while (!doomed.empty()) {
        // Taken out before the call, since a teardown may queue more objects, which this loop then
        // reaches too.
        const Ref<Object> next = std::move(doomed.front());
        doomed.pop_front();
        DestroyImmediate(next);
    }
}

}  // namespace ringside
