/*
 * Keeps a registry of classes by name and calls their methods by name. Define fills the registry,
 * FindClass reads it, and an object holds its class and looks the method up anew on each call.
 */
#include "engine/device/AndroidBridge.h"

#include "engine/device/DeviceProfile.h"

namespace ringside {
namespace {

const AndroidClass::Method& FindMethod(const AndroidClass& type, bool isStatic, std::string_view name) {
    const auto& methods = isStatic ? type.staticMethods : type.methods;
    const auto found = methods.find(name);
    if (found == methods.end()) throw Error("the Android class {} has no method {}", type.name, name);
    return found->second;
}

}  // namespace

Value AndroidObject::Call(std::string_view method, const std::vector<Value>& args) const {
    return FindMethod(*_type, false, method)(args);
}

Value AndroidObject::CallStatic(std::string_view method, const std::vector<Value>& args) const {
    return FindMethod(*_type, true, method)(args);
}

void AndroidBridge::Define(AndroidClass type) {
    const auto defined = std::make_shared<const AndroidClass>(std::move(type));
    // Defining a name again replaces the entry, while objects made earlier keep the old class
    // alive through their shared pointer.
    Service<AndroidBridge>()._classes[defined->name] = defined;
}

std::shared_ptr<const AndroidClass> AndroidBridge::FindClass(std::string_view name) {
    // The platform is checked before the registry, so even a defined class is refused elsewhere.
    if (DeviceProfile::Current().platform != Platform::Android) throw Error("{} needs an Android device", name);
    const auto& classes = Service<AndroidBridge>()._classes;
    const auto found = classes.find(name);
    if (found == classes.end()) throw Error("there is no Android class \"{}\"", name);
    return found->second;
}

}  // namespace ringside
