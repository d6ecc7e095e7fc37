#pragma once

#include <map>

#include "engine/core/Services.h"

namespace ringside {

/// A class of the Android side, whose methods are called by name.
struct AndroidClass {
    using Method = std::function<Value(const std::vector<Value>& args)>;

    std::string name;
    std::map<std::string, Method, std::less<>> methods;
    std::map<std::string, Method, std::less<>> staticMethods;
};

/// An object of such a class. A method that it lacks throws.
class AndroidObject : public Object {
public:
    explicit AndroidObject(std::shared_ptr<const AndroidClass> type) : _type(std::move(type)) {}

    Value Call(std::string_view method, const std::vector<Value>& args = {}) const;
    Value CallStatic(std::string_view method, const std::vector<Value>& args = {}) const;

private:
    std::shared_ptr<const AndroidClass> _type;
};

/// The way to the Android side. Asking for a class that nobody has defined throws, and so does any request while the
/// device is no Android device.
class AndroidBridge {
public:
    static void Define(AndroidClass type);
    /// Names the class of the activity that the game runs in.
    static void SetActivityClass(std::string name) { Service<AndroidBridge>()._activityClass = std::move(name); }

    static std::shared_ptr<const AndroidClass> FindClass(std::string_view name);
    static Ref<AndroidObject> NewObject(std::string_view className) { return New<AndroidObject>(FindClass(className)); }
    static Ref<AndroidObject> CurrentActivity() { return NewObject(Service<AndroidBridge>()._activityClass); }

private:
    std::map<std::string, std::shared_ptr<const AndroidClass>, std::less<>> _classes;
    std::string _activityClass;
};

}  // namespace ringside
