// Every bound member, called from Lua with the worst that a script can pass. Errors are welcome; a crash, a hang or a
// sanitizer's report is not. With RINGSIDE_TRACE set, each statement is printed before it runs.

#include <fmt/ranges.h>

#include <random>

#include "app/lua/BindCustom.h"
#include "engine/EngineClasses.h"
#include "engine/core/Text.h"
#include "engine/device/Input.h"
#include "engine/render/Graphics.h"
#include "support/EngineTest.h"
#include "support/Specimens.h"

namespace ringside {
namespace {

using testing::ContainsRegex;
using testing::Not;
using Role = MethodInfo::Role;
/// Lua expressions. The first is an ordinary one.
using Choices = std::vector<std::string>;

// Live keeps one object of a class until Forget drops it or it dies, so statements share its
// damage; Dead builds another each time and returns it destroyed. Both go through make, where a
// failed recipe counts as no object, since pcall then yields a message and not a userdata. subject
// and statement are globals because Wreck and Again must reach them from inside a callback. Again
// clears statement before running it, so the nesting ends after one level. Try returns false on
// success and the error otherwise.
constexpr std::string_view vocabulary = R"(
    NaN, huge = 0 / 0, math.huge
    -- For the classes whose plainly constructed objects have nothing in them.
    local recipes = {
        XTween = function() return XStaticSkeltow.DOMove(Live('Transform'), Vector3(1, 2, 3), 0.2, false) end,
        XSequence = function() local s = XSequence() s:Append(Live('XTween')) return s end,
        Shader = function() return Shader.Find('Standard') end,
        RenderTexture = function() return RenderTexture(8, 8, true) end,
    }
    local function enter(fighter)
        fighter:GenerateBoneNogPoint()
        fighter:SetNextMovePos(Vector3(0, 0, 0), false, true)
        XBoxSystem.GetSingleton():Register(fighter)
    end
    local function fire(bullet)
        bullet.gid = 1
        bullet:Fire(Vector3(3, 0, 0), Live('XBulletProperty'), { Live('XHumanComponent').transform }, nil)
    end
    local function fill(list) list:InitPool(20, function() end) end
    local preparations = { XBoxComponent = enter, XHumanComponent = enter, XBulletComponent = fire, XEffectFlyProp = fire,
        ScrollPool = fill, GridScrollPool = fill, HorizontalScrollPool = fill, VerticalScrollPool = fill }

    local made = {}
    local function make(class)
        local object = recipes[class] and select(2, pcall(recipes[class])) or Specimens.Make(class)
        if type(object) ~= 'userdata' then return nil end
        if preparations[class] then pcall(preparations[class], object) end
        made[object] = true
        return object
    end
    -- Counted references never free what a statement has tied into a ring.
    function DestroyAll() for object in pairs(made) do DestroyImmediate(object) end end

    local living = {}
    function Live(class)
        if not IsAlive(living[class]) then living[class] = make(class) end
        return living[class]
    end
    function Forget(class) living[class] = nil end
    function Dead(class)
        local object = make(class)
        DestroyImmediate(object)
        return object
    end
    function Wreck(...)
        for _, object in pairs({ subject, ... }) do
            pcall(function() DestroyImmediate(object.gameObject) end)
            pcall(DestroyImmediate, object)
        end
    end
    -- Runs the statement under way once more, from inside itself.
    function Again()
        local again = statement
        statement = nil
        if again then pcall(again) end
    end
    function Try(body)
        statement = body
        local succeeded, message = pcall(body)
        pcall(XEffectManager.FixedUpdate, 0.033)
        pcall(function() XBoxSystem.GetSingleton():Update() end)
        return not succeeded and message
    end)";

// Index 0 must stay a value that members accept, since the sweeps take it as the ordinary
// argument. 2^31 is one past the largest 32-bit integer, and 3e38 lies just under the largest
// float, so doubling it overflows.
const Choices numbers = {"0.5", "0", "-1", "NaN", "huge", "-huge", "2^31", "-2^31", "3e38", "1e-40", "70000"};
const Choices integers = {"1", "0", "-1", "2", "3", "99", "70000", "2^31 - 1", "-2^31"};
const Choices strings = {"'Effects/Slash'", "''",    "nil",         "'Arena/Shots/Bolt'", "'Shape'",
                         "'Idle'",          "'../'", "'{0}%s{#,/'", R"('\0\255<b>\240')", "('文'):rep(300)"};
// Wreck destroys the subject and whatever the callback was handed while the member is still
// running; Again enters the same member a second time.
const Choices callbacks = {"function() return true end", "nil", "error", "Wreck", "Again", "function() return NaN end"};
const Choices wrongTypes = {"nil", "true", "NaN", "'text'", "{ {} }", "tostring", "Live('XMoveCurve')", "io.stdout"};

// Patterns use fmt's syntax, so doubled braces come out single: with the choice 0.5, Vector2({0},
// {0}) becomes Vector2(0.5, 0.5). The choice is inserted and not parsed, so braces in a Lua text
// or table survive. Order is kept, which leaves the ordinary value first.
Choices Wrap(const Choices& choices, std::string_view pattern) {
    Choices wrapped;
    for (const std::string& choice : choices) wrapped.push_back(fmt::format(fmt::runtime(pattern), choice));
    return wrapped;
}

Choices operator+(Choices first, const Choices& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Choices ObjectsOf(const std::string& name) {
    if (name == "function") return callbacks;
    if (name == "table") return {"{ Update = Wreck }", "nil", "{ Awake = Wreck, OnDestroy = Again }", "_G"};
    Choices objects = {fmt::format("Live('{}')", name), "nil", fmt::format("Dead('{}')", name), "subject"};
    if (name == "Object") objects = objects + Wrap({"SceneObject", "Transform", "Material"}, "Live('{}')");
    if (name == "SceneObject")
        objects = objects + Choices{"subject.gameObject", "Live('XAudioComponent').gameObject",
                                    "Live('XHumanComponent').gameObject"};
    if (name == "Transform") objects.push_back("subject.transform");
    return objects;
}

// Gives the Lua expressions to try for a parameter or field, the ordinary one first. Arrays, maps
// and records build theirs from what they hold, one level deeper each time; past level 3 the
// answer is nil, which ends the recursion for a record that contains its own type.
Choices ValuesOf(const Type& type, int depth = 0) {
    using enum Type::Kind;
    if (depth > 3) return {"nil"};
    switch (type.kind) {
        case Bool: return {"true", "false"};
        case Integer:
        case Enum: return integers;
        case Float:
        case Double: return numbers;
        case String: return strings;
        case Vector2: return Wrap(numbers, "Vector2({0}, {0})");
        case Vector3: return Wrap(numbers, "Vector3({0}, {0}, {0})");
        case Vector4:
        case Quaternion: return Wrap(numbers, "{{ x = {0}, y = {0}, z = {0}, w = {0} }}");
        case Color: return Wrap(numbers, "Color({0}, {0}, {0}, {0})");
        case Class: return {"SceneObject", "BoxCollider", "Transform", "UiRect", "Component", "Material", "XPrefs"};
        case Object: return ObjectsOf(type.classInfo().GetName());
        case Delegate: return callbacks;
        case Value:
            return Wrap({"Transform", "UiRect", "UiImage", "UiText", "UiGroup", "Camera", "Material"}, "Live('{}')") +
                   Choices{"Dead('Transform')", "subject", "Vector3(NaN, huge, 0)", "Wreck", "_G"} + wrongTypes;
        case Optional: return ValuesOf(*type.element, depth) + Choices{"nil"};
        case Array: return Wrap(ValuesOf(*type.element, depth + 1), "{{ {0}, {0}, {0} }}") + Choices{"{}"};
        // Only the first key choice is used. A map from text to integer begins with {
        // ['Effects/Slash'] = 1 }.
        case Map: return Wrap(ValuesOf(*type.element, depth + 1), "{{ [" + ValuesOf(*type.key)[0] + "] = {0} }}");
        case Record: break;
    }
    // Each record after the empty one sets a single field, so their number grows with the sum of
    // the fields' choices and not with the product.
    Choices records = {"{}"};
    for (const FieldInfo& field : type.classInfo().GetFields()) {
        records = records + Wrap(ValuesOf(*field.type, depth + 1), "{{ ['" + std::string(field.name) + "'] = {0} }}");
    }
    return records;
}

/// One way to use a member: a statement with a gap for its arguments.
struct Use {
    std::string className;
    std::string pattern;
    std::vector<Choices> parameters;
    bool isInherited;

    // Asks pick for each argument by position and joins the answers into the gap: with 1 and nil,
    // subject:Name({}) becomes subject:Name(1, nil). The read of a field has no gap, and fmt
    // ignores the unused text.
    template <class Pick>
    std::string Spell(Pick pick) const {
        Choices arguments;
        for (size_t i = 0; i < parameters.size(); ++i) arguments.push_back(pick(i));
        return fmt::format(fmt::runtime(pattern), fmt::join(arguments, ", "));
    }
};

std::vector<Use> UsesOf(const Binding& binding) {
    const ClassInfo& info = *binding.classInfo;
    const std::string table = binding.place == Binding::Place::Globals ? "_G" : info.GetName();
    std::vector<Use> uses;
    for (const FieldInfo& field : info.GetFields()) {
        const std::string place = fmt::format("{}['{}']", field.isStatic ? table : "subject", field.name);
        const bool isInherited = field.owner != &info;
        if (field.Allows(Access::ReadOnly)) uses.push_back({info.GetName(), "local _ = " + place, {}, isInherited});
        if (field.Allows(Access::WriteOnly))
            uses.push_back({info.GetName(), place + " = {}", {ValuesOf(*field.type)}, isInherited});
    }
    for (const MethodInfo& method : info.GetMethods()) {
        if (method.role == Role::Receiver) continue;
        // A role that is neither method nor function is spelled as a call of the class table
        // itself, as in Vector3(1, 2, 3).
        const std::string callee = method.role == Role::Method     ? fmt::format("subject:{}", method.name)
                                   : method.role == Role::Function ? fmt::format("{}.{}", table, method.name)
                                                                   : table;
        Use& use = uses.emplace_back(Use{info.GetName(), callee + "({})", {}, method.owner != &info});
        for (size_t i = 0; i < method.signature->parameters.size(); ++i) {
            // The shift binds tighter than the mask, so this tests bit i. A set bit leaves the
            // parameter out of the call: with outMask 2, a method of three parameters is given the
            // first and the third.
            if (!(method.signature->outMask >> i & 1))
                use.parameters.push_back(ValuesOf(*method.signature->parameters[i]));
        }
    }
    return uses;
}

std::vector<Binding> BoundClasses() {
    std::vector<Binding> bindings = GetEngineBindList();
    std::ranges::copy(BindCustom::GetBindList(), std::back_inserter(bindings));
    // UsesOf dereferences classInfo, so bindings without one are dropped here.
    std::erase_if(bindings, [](const Binding& binding) { return !binding.classInfo; });
    return bindings;
}

class HostileScriptTest : public testing::TestWithParam<Binding>, public World {
protected:
    void SetUp() override {
        // Any text may be taken for an address. Nothing listens on this port, and no name is looked up for a proxy.
        for (const char* name : {"http_proxy", "https_proxy"}) _environment.emplace_back(name, "http://127.0.0.1:1");
        for (const char* name : {"no_proxy", "NO_PROXY"}) _environment.emplace_back(name, "");
        // Done before the engine is restarted and undone after it stops, so that it runs wholly
        // under these values.
        SwapEnvironment();

        Restart(R"({"device": {"screenWidth": 64, "screenHeight": 36}})", Built("package"));
        Specimens::Gather(*this);
        _runtime = Lua();
        _runtime->Bind(Bind<Specimens>());
        RunLua(vocabulary);
    }

    void TearDown() override {
        _runtime->Run("DestroyAll()", "sweep");
        StopEngine();
        SwapEnvironment();
    }

    /// With `subject` as the object of the member's class that `source` gives: "Live" or "Dead". Returns the error.
    template <class Pick>
    std::string Try(const Use& use, Pick pick, std::string_view source = "Live") {
        // subject is set outside the body, so a statement that Again repeats does not first fetch
        // a new object.
        const std::string chunk =
            fmt::format("subject = {}('{}') return Try(function() {} end)", source, use.className, use.Spell(pick));
        if (std::getenv("RINGSIDE_TRACE")) fmt::print(stderr, "{}\n", chunk);
        // No value comes back when the chunk fails outside the script's own Try, for instance
        // because it does not compile. The text put in its place is one that the first pass of the
        // test looks for.
        const Value error = _runtime->Run(chunk, "sweep").value_or("the statement did not run");
        Touch();
        Step();
        CountLogged("");
        return std::holds_alternative<std::string>(error) ? std::get<std::string>(error) : "";
    }

    /// Draws what has been done to the subject, and leaves the next statement a new one.
    void Settle() {
        if (Specimens::AreVisible(*GetParam().classInfo)) Guarded(Graphics::ReadScreen);
        _runtime->Run(fmt::format("Forget('{}')", GetParam().GetName()), "sweep");
        Specimens::ClearAway();
    }

private:
    /// A tap and a drag in the middle of the screen, over and over, one event to a frame.
    void Touch() {
        using enum PointerEvent::Kind;
        constexpr std::pair<PointerEvent::Kind, float> events[] = {{Down, 0},  {Up, 0},    {Down, 0},
                                                                   {Move, 12}, {Move, 16}, {Up, 16}};
        // The list repeats every six frames. The drag ends 16 from the centre (32, 18), still on
        // the 64 by 36 screen.
        const auto [kind, way] = events[Clock::FrameCount() % std::size(events)];
        Input::Post({kind, Vector2(32, 18) + way});
    }

    void SwapEnvironment() {
        for (auto& [name, value] : _environment) {
            // setenv may invalidate the pointer from getenv, so the present value is copied first.
            // It trades places with the stored one, which is why a second call brings the old
            // values back; a variable that was absent returns as an empty text.
            const char* present = std::getenv(name);
            const std::string next = std::exchange(value, present ? present : "");
            setenv(name, next.c_str(), 1);
        }
    }

    std::vector<std::pair<const char*, std::string>> _environment;
    /// Not `Lua()`, which turns to the root's runtime once a root has been made.
    Ref<LuaRuntime> _runtime;
};

TEST_P(HostileScriptTest, EveryMemberSurvives) {
    const std::vector<Use> uses = UsesOf(GetParam());

    // One bad argument at a time, among ordinary ones.
    for (const Use& use : uses) {
        // ValuesOf never returns an empty list, so index 0 exists. The check below also looks for
        // 'subject' in quotes, which Lua writes when a statement indexes a subject that is nil.
        const auto ordinary = [&](size_t i) { return use.parameters[i][0]; };
        // A sweep that the binding layer turns away would prove nothing.
        EXPECT_THAT(Try(use, ordinary), Not(ContainsRegex("expected .*, got|'subject'|did not run"))) << use.pattern;
        // An inherited member gets the ordinary call alone. It skips Settle too, so the next use
        // works on the same subject.
        if (use.isInherited) continue;
        for (size_t bad = 0; bad < use.parameters.size(); ++bad) {
            // One integer parameter takes 9 values and 8 wrong types, 17 statements, on the same
            // subject unless one of them destroys it.
            for (const std::string& value : use.parameters[bad] + wrongTypes) {
                Try(use, [&](size_t i) { return i == bad ? value : ordinary(i); });
            }
        }
        Settle();
    }

    // Then runs of anything, with other classes' members in between, where a bad field meets whatever relies on it.
    // --gtest_random_seed tries other runs.
    std::mt19937 random(GTEST_FLAG_GET(random_seed) * 1000 + uses.size());
    // The generator's seed depends only on the flag and the number of uses, so a run can be
    // repeated. The choices must not be empty, or the remainder would divide by zero.
    const auto anyOf = [&](const auto& choices) { return choices[random() % choices.size()]; };
    const std::vector<Binding> classes = BoundClasses();
    std::vector<Use> others;
    for (size_t turn = 0; turn < 12 * uses.size(); ++turn) {
        if (turn % 32 == 0) {
            Settle();
            others = UsesOf(anyOf(classes));
        }
        // Every fourth turn takes a member of another class, whose own live object is the subject
        // for that statement.
        const Use use = anyOf(turn % 4 == 0 && !others.empty() ? others : uses);
        // With 9 integer choices an argument is ordinary with a chance of 1/2 + 1/18 = 5/9, so
        // that many statements get past the argument checks to the code behind them.
        Try(use, [&](size_t i) { return random() % 2 == 0 ? use.parameters[i][0] : anyOf(use.parameters[i]); });
    }

    // Last, since it uses up the sample's assets.
    for (const Use& use : uses) {
        Try(use, [&](size_t i) { return use.parameters[i][0]; }, "Dead");
    }
}

// GoogleTest allows only letters, digits and underscores in these names, so dots are replaced. The
// class list is built when the tests are registered, before any SetUp runs.
INSTANTIATE_TEST_SUITE_P(, HostileScriptTest, testing::ValuesIn(BoundClasses()),
                         [](const auto& test) { return Text::Replace(test.param.GetName(), ".", "_"); });

}  // namespace

// GoogleTest finds this by argument-dependent lookup, so it has to stand in Binding's own
// namespace and not in the unnamed one. Without it, a failure would show the parameter as raw
// bytes.
void PrintTo(const Binding& binding, std::ostream* out) {
    *out << binding.GetName();
}

}  // namespace ringside
