#pragma once

#include <unordered_set>

#include "engine/core/Task.h"
#include "engine/script/Binding.h"
#include "engine/script/LuaHandle.h"

namespace ringside {

class SceneObject;

/// What calls from compiled code and the runtime share. Lua reads `failure` through a pointer.
struct CompiledCalls {
    enum Failure : int32_t { None, Refused, Threw };

    int32_t failure = None;
    /// How many such calls are under way. Meanwhile nothing may use the Lua state: it is not in order.
    int depth = 0;
    /// How many calls from compiled code have reached a plain member, which tells that the compiled route works.
    uint64_t reached = 0;
    std::string message;
    /// The memory of each bound object's Lua value, so that no other value can pass for one.
    std::unordered_set<const void*> boxes;
};

/// One Lua state. It lives as long as the scene object that ticks it, which survives scene loads.
///
/// An error in a script is logged with its traceback and never thrown to C++. Once the runtime is destroyed, its
/// callbacks and handles do nothing; the state itself closes as soon as no Lua call is on the stack.
class LuaRuntime : public Object {
public:
    /// Gives a module's bytecode, or none.
    using Loader = Delegate<std::optional<std::string>(std::string)>;

    static constexpr std::string_view tickerName = "LuaRuntime";

    static void Describe(Class<LuaRuntime>& c);

    /// With the standard libraries, the vector types, `bit` and `Json`.
    static Ref<LuaRuntime> Open();

    const Ref<SceneObject>& GetTicker() const { return _ticker; }
    /// For the binding layer.
    CompiledCalls& GetCompiledCalls() { return _compiled; }
    /// For the binding layer: runs once the state has closed, when nothing can call into it any more.
    void AfterClose(Action action) { _afterClose.push_back(std::move(action)); }

    /// Where `require` gets its modules; it looks nowhere else.
    void SetLoader(Loader loader) { _loader = std::move(loader); }

    /// Binds `bindings` in the next frame, and then checks that compiled scripts reach plain members the short way.
    /// `progress` hears 0 now and 100 then.
    Task<> BindAll(std::vector<Binding> bindings, Delegate<void(int)> progress, Action complete);
    /// Whether a compiled loop reaches a plain method without leaving its trace. When it does not, says so in the log
    /// once: scripts still work, only slower.
    bool CheckCompiledRoute();
    void Bind(const Binding& binding);

    Ref<LuaTable> GetGlobals();
    /// The function at a dotted name such as "resmng.LangText".
    Ref<LuaFunction> FindFunction(std::string_view name);

    /// Requires `module`, then calls the global function `main`. Its result; none after an error.
    std::optional<Value> Start(std::string_view module);
    /// Runs source text or bytecode. Its first result; none after an error.
    std::optional<Value> Run(std::string_view chunk, const std::string& name);

private:
    friend class LuaCall;
    friend class LuaReference;

    void TearDown() override;
    void CloseIfIdle();
    /// Lets go of what was dropped while the state was not in order.
    void ReleaseDropped();
    /// Whether the registry holds exactly the references that handles keep, besides its fixed places.
    void CheckReferences() const;

    static int FindModule(lua_State* L);

    lua_State* _state = nullptr;
    CompiledCalls _compiled;
    /// The registry slots that handles keep.
    int _references = 0;
    /// Slots let go of inside a plain call, released by the next call.
    std::vector<int> _dropped;
    /// How many calls from C++ into Lua are on the stack.
    int _depth = 0;
    Loader _loader;
    Ref<SceneObject> _ticker;
    std::vector<Action> _afterClose;
};

}  // namespace ringside
