#pragma once

#include "engine/scene/Component.h"
#include "engine/script/LuaHandle.h"

namespace ringside {

/// Lets a Lua table behave as a component. The table gets the keys "this", "transform" and "gameObject", and its
/// functions named after a `Callback` are called, with the table first. They are looked up once, when it is bound.
class XLuaScript : public Component {
public:
    static void Describe(Class<XLuaScript>& c);

    /// Binds `luaTbl` to a new component on `go` and calls its "Awake". Anything but a table leaves that unbound.
    static Ref<LuaTable> AddLuaScript(SceneObject& go, const Value& luaTbl);
    static Ref<LuaTable> GetLuaScript(SceneObject& go);

    Ref<LuaFunction> GetLuaFunction(const std::string& funcName);
    /// Only this form reports a missing function.
    Value CallLuaFunction(const std::string& funcName);
    Value CallLuaFunction(const std::string& funcName, const Value& obj);
    Value CallLuaFunction(const std::string& funcName, std::vector<Value> args);

    Ref<LuaTable> LuaModule;

private:
    enum class Callback {
        Awake,
        Start,
        Update,
        LateUpdate,
        FixedUpdate,
        OnDestroy,
        OnEnable,
        OnDisable,
        OnAnimationEvent,
        OnAnimationBodyBox,
        OnAnimationJumpStart,
        OnAnimationJumpEnd,
        OnAnimationForwardStart,
        OnAnimationForwardEnd,
        OnAnimationBackwardStart,
        OnAnimationBackwardEnd,
        OnAnimationAttackStart,
        OnAnimationAttackEnd,
        OnAnimationAttackWarnStart,
        OnAnimationAttackWarnEnd,
        OnTriggerEnter,
        OnTriggerExit,
        OnTriggerStay,
        OnDestroyReleaseRef,
    };

    template <Callback... Received>
    static void DescribeReceivers(Class<XLuaScript>& c);

    void Start() override;
    void Update() override { _update(); }
    void LateUpdate() override { _lateUpdate(); }
    void FixedUpdate() override { _fixedUpdate(); }
    void OnEnable() override { Forward(Callback::OnEnable); }
    void OnDisable() override { Forward(Callback::OnDisable); }
    void OnDestroy() override;
    void TearDown() override;

    void Initilize(const Ref<LuaTable>& luaTbl);
    void BindStep(LuaBoundCall& step, Callback callback, Phase phase);
    void Receive(Callback callback, const Ref<Object>& argument);
    Value Forward(Callback callback, std::vector<Value> args = {});
    Value CallAsMethod(const Ref<LuaFunction>& function, std::vector<Value> args);

    std::map<Callback, Ref<LuaFunction>> _callbacks;
    /// The three that run every frame, kept here rather than behind a delegate, so that a frame reaches no other object
    /// for them. Destruction releases them.
    LuaBoundCall _update, _lateUpdate, _fixedUpdate;
    std::map<std::string, Ref<LuaFunction>> luaFuncions;
};

}  // namespace ringside
