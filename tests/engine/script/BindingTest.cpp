/*
 * Checks what Lua scripts see of C++ classes bound to them: values, overloads, views, error texts,
 * callbacks, routines and bytecode. Three small classes describe their own members, the fixture
 * binds them and leaves a Gadget in the global `g`, and the tests run Lua chunks and compare
 * results, errors and the log. Globals last from one RunLua to the next within a test, so later
 * chunks build on what earlier ones defined. Several tests depend on whether the JIT is on, and on
 * loops long enough for it to compile.
 */
#include "engine/core/Checked.h"
#include "engine/core/CollectionView.h"
#include "engine/script/Bytecode.h"
#include "support/EngineTest.h"

namespace ringside {
namespace {

// None of its members is marked plain, so its methods are free to run callbacks, as Filter does.
class Gadget : public Object {
public:
    // On is 5 and not the 1 it would get by position, so reading `g.mode` back as 5 shows that the
    // enumerator's value crosses.
    enum class Mode { Off, On = 5 };

    // The access kinds fail differently. `serial` can be read but says it cannot be written,
    // `filter` is the reverse, and `secret`, which is the same C++ member as `serial`, is reported
    // as no member at all. The three Which overloads return different words, so a script can tell
    // which one its arguments chose.
    static void Describe(Class<Gadget>& c) {
        c.Constructor<>()
            .Constructor<int>()
            .Field("count", &Gadget::count)
            .Field("mode", &Gadget::mode)
            .Field("area", &Gadget::area)
            .Field("parts", &Gadget::parts)
            .Field("anything", &Gadget::anything)
            .Field("serial", &Gadget::serial, Access::ReadOnly)
            .Field("filter", &Gadget::filter, Access::WriteOnly)
            .Field("secret", &Gadget::serial, Access::SavedOnly)
            .StaticProperty("limit", [] { return 7; })
            .Method("Which", [](Gadget&, float) { return std::string("number"); })
            .Method("Which", [](Gadget&, Vector3) { return std::string("vector"); })
            .Method("Which", [](Gadget&, const Ref<Gadget>&, Action) { return std::string("object"); })
            .Method(
                "Range",
                [](Gadget& self, int& low, int& high, int width) {
                    // The two references are out parameters: a script passes only the width and
                    // gets low and high back as results. With a count of 3, Range() uses the
                    // default 10 and gives 3 and 13, and Range(1) gives 3 and 4.
                    low = self.count;
                    high = low + width;
                },
                10)
            .Method("Filter", [](Gadget& self, int value) { return self.filter(value); })
            .Method("Parts", [](Gadget& self) { return New<CollectionView>(self, self.parts); })
            .Method("Stock", [](Gadget& self) { return New<CollectionView>(self, self.stock); })
            .Method("Break", [](Gadget&) { throw Error("it broke"); })
            .Method<&Gadget::Grow>("Grow", 1);
    }

    explicit Gadget(int start = 0) : count(start) {}

    // Returns the count after the change. Starting from 3, Grow() with its default of 1 gives 4,
    // and Grow(2) then gives 6.
    int Grow(int by) { return count += by; }

    int count;
    int serial = 42;
    Mode mode = Mode::Off;
    Rect area;
    // A gadget may hold a reference to itself here, as one test makes it do before it assigns nil.
    std::vector<Ref<Gadget>> parts;
    // Not bound as a field, so scripts reach it only through the view that Stock returns.
    std::map<std::string, int> stock = {{"bolts", 3}};
    Value anything;
    // Called by Filter from scripts and directly from C++. A callback that fails or returns the
    // wrong type gives 0.
    Delegate<int(int)> filter;
};

/// Plain members, which compiled scripts reach by the short way.
class Meter : public Object {
public:
    // Switch tests the value it has just stored: with `on` true it sets the gain and returns it,
    // with `on` false it leaves the gain alone and returns 0. Break spells out its return type
    // because a body that only throws would be deduced as void.
    static void Describe(Class<Meter>& c) {
        c.Constructor<>()
            .Field("level", &Meter::level)
            .Field("on", &Meter::on)
            .Field("gain", &Meter::gain)
            .Field("ask", &Meter::ask)
            .PlainMethod("Add", [](Meter& self, int amount) { return self.level += amount; })
            .PlainMethod("Switch",
                         [](Meter& self, bool on, double gain) { return (self.on = on) ? self.gain = gain : 0; })
            .PlainMethod("Break", [](Meter&) -> bool { throw Error("it broke"); })
            // Wrongly marked: it calls a script.
            .PlainMethod("Ask", [](Meter& self) { return self.ask(); })
            .PlainMethod<&Meter::Scaled>("Scaled");
    }

    int Scaled(int by) const { return level * by; }

    int level = 0;
    bool on = false;
    float gain = 1;
    // The callback behind both deliberate mismarkings: Ask runs it and Dial's Forget clears it.
    Delegate<int()> ask;
};

/// Adds members to a class that has some of its own.
class Dial : public Meter {
public:
    // Through Base a Dial also answers to Meter's members, such as Scaled and level. Label is
    // bound with Method among plain neighbours, which lets a test tell the two kinds apart by the
    // count of compiled calls.
    static void Describe(Class<Dial>& c) {
        c.Base<Meter>()
            .Constructor<>()
            .Field("turns", &Dial::turns)
            .PlainProperty("half", [](Dial& self) { return self.turns / 2; })
            .PlainProperty("broken", [](Dial&) -> int { throw Error("it broke"); })
            .PlainMethod<&Dial::Turn>("Turn")
            .Method("Label", [](Dial& self) { return fmt::format("{} turns", self.turns); })
            // Wrongly marked: it drops whatever callback the meter holds.
            .PlainMethod("Forget", [](Dial& self) { self.ask = {}; });
    }

    // Turn(0) gives the present value without changing it, so a loop can repeat the call and still
    // expect one result.
    int Turn(int by) { return turns += by; }

    int turns = 0;
};

class BindingTest : public EngineTest {
protected:
    // Gadget has to be bound before the chunk that calls its constructor, as the name would
    // otherwise be nil there.
    BindingTest() {
        Lua().Bind(Bind<Meter>());
        Lua().Bind(Bind<Dial>());
        Lua().Bind(Bind<Gadget>());
        Lua().Bind(Bind<Gadget::Mode>());
        RunLua("g = Gadget(3)");
    }

    /// Runs `check` with the JIT on, where members are looked up in Lua, and off, where they are looked up in C, each
    /// time with a new `g`.
    template <class Check>
    void WithEitherLookUp(Check check) {
        // The new `g` in each pass keeps what the first pass wrote, such as a changed count, from
        // reaching the second.
        for (const char* setUp : {"jit.on(); g = Gadget(3)", "jit.off(); g = Gadget(3)"}) {
            SCOPED_TRACE(setUp);
            RunLua(setUp);
            check();
        }
        RunLua("jit.on()");
    }
};

TEST_F(BindingTest, ValuesCrossBothWays) {
    // An integer field drops the fraction, so 4.9 becomes 4. Reading `area` gives a copy, so
    // setting x on it leaves the gadget's own x at 1, and the height left out of the table is 0.
    // Using `g` as a table key shows that one object comes back as the same Lua value each time,
    // which `==` alone would not prove.
    WithEitherLookUp([&] {
        RunLua(R"(
        assert(g.count == 3 and g.serial == 42 and Gadget.limit == 7 and Gadget().count == 0)
        g.count, g.mode = 4.9, Gadget.Mode.On
        assert(g.count == 4 and g.mode == 5)

        g.area = { x = 1, width = 2 }
        g.area.x = 99
        assert(g.area.x == 1 and g.area.width == 2 and g.area.height == 0)

        local part, note = Gadget(), {}
        g.parts = { part, g }
        assert(#g.parts == 2 and g.parts[1] == part and ({ [g] = true })[g.parts[2]])
        g.parts = nil
        for _, value in ipairs({ 1.5, "text", false, Vector2(1, 2), Color(0, 1, 0), part, note, print }) do
            g.anything = value
            assert(g.anything == value)
        end
        assert(-(Vector3(1, 2, 3) * 2 - Vector3.one) == Vector3(-1, -3, -5) and Vector2(3, 4).magnitude == 5)
    )");
    });
}

TEST_F(BindingTest, OverloadsDefaultsAndOutParameters) {
    // Nil and missing arguments fit only the overload that takes an object and a callback, so
    // Which(nil, nil) and Which(g) both choose it.
    WithEitherLookUp([&] {
        RunLua(R"(
        assert(g:Which(1) == "number" and g:Which(Vector3.up) == "vector")
        assert(g:Which(g, print) == "object" and g:Which(nil, nil) == "object" and g:Which(g) == "object")
        local low, high = g:Range()
        assert(low == 3 and high == 13 and select(2, g:Range(1)) == 4)
        assert(g:Grow() == 4 and g:Grow(2) == 6 and g.count == 6)
    )");
    });
}

TEST_F(BindingTest, AViewShowsTheCollectionAsItIsNow) {
    // The view is taken while the list is empty and still shows the two gadgets assigned later.
    // Dropping `g` and collecting garbage checks that the view keeps its owner alive. Positions
    // start at 1, and a position past the end or a key of the wrong type gives nil, not an error.
    RunLua(R"(
        local parts, stock = g:Parts(), g:Stock()
        assert(#parts == 0 and parts[1] == nil)
        g.parts = { Gadget(1), Gadget(2) }
        g = nil
        collectgarbage()
        assert(parts.Count == 2 and parts[2].count == 2 and parts[3] == nil)
        assert(stock.bolts == 3 and stock.nuts == nil and stock[{}] == nil)
        for key, value in stock:Pairs() do assert(key == "bolts" and value == 3) end
    )");
}

TEST_F(BindingTest, MisuseIsAnErrorThatNamesTheClassAndTheMember) {
    // Some messages are given only in part: the one with `Gadget: 0x` stops before the address,
    // which varies. The newproxy cases put a bound class's metatable on a userdata that is no such
    // object, so the metatable alone must not be enough to pass as one. 2^31 is one more than the
    // largest 32-bit int.
    const std::pair<const char*, const char*> cases[] = {
        {"return g.cuont", "test:1: Gadget has no member 'cuont'"},
        {"return g[1]", "test:1: Gadget has no member '1'"},
        {"local m = Meter(); return m[g]", "test:1: Meter has no member 'Gadget: 0x"},
        {"local f = newproxy(); debug.setmetatable(f, debug.getmetatable(Gadget())); return f.count",
         "Gadget.count: called on"},
        {"local f = newproxy(); debug.setmetatable(f, debug.getmetatable(Gadget())); f:Filter(1)",
         "Gadget.Filter: called on"},
        {"local f = newproxy(); debug.setmetatable(f, debug.getmetatable(Gadget())); f:Grow(1)",
         "Gadget.Grow: called on"},
        {"g:Grow(2^31)", "Gadget.Grow: expected (integer), got (2147483648)"},
        {"g.secret = 1", "Gadget has no member 'secret'"},
        {"g.serial = 1", "Gadget.serial cannot be written"},
        {"return g.filter", "Gadget.filter cannot be read"},
        {"Gadget.limit = 1", "Gadget.limit cannot be written"},
        {"return Gadget.Mode.Half", "Gadget.Mode has no member 'Half'"},
        {"g.count = '1'", "Gadget.count: expected integer, got string"},
        {"g.count = 2^31", "expected integer, got 2147483648"},
        {"g.count = 0/0", "Gadget.count: expected integer"},
        {"g.parts = { g, io.stdout }", "expected Gadget[], got table"},
        {"g:Which('x')", "Gadget.Which: expected (number) or (Vector3) or (Gadget, function), got (string)"},
        {"g:Filter(1, 2)", "Gadget.Filter: expected (integer), got (1, 2)"},
        {"g.Filter(1)", "test:1: Gadget.Filter: called on 1; call a method with a colon"},
        {"local t = { f = g.Filter }; t:f(1)", "test:1: Gadget.Filter: called on table; call a method with a colon"},
        {"g.Filter(SceneObject('x'), 1)", "called on SceneObject"},
        {"g:Break()", "Gadget.Break: it broke"},
        {"Transform()", "Transform has no constructor"},
        {"SceneObject('x'):AddComponent(Gadget)", "Gadget is no component"},
        {"local o = SceneObject('x'); DestroyImmediate(o); return o.transform", "scene object x has been destroyed"},
        {"Json.Encode(_G)", "Json.Encode:"},
    };
    // The whole table runs in both modes, so the look-up in Lua and the one in C must word each
    // error alike.
    WithEitherLookUp([&] {
        for (const auto& [source, message] : cases) {
            EXPECT_THAT([&] { RunLua(source); }, FailsWith(message)) << source;
        }
    });
}

// Each call runs in a loop long enough for the JIT to compile it, and the odd argument comes last, into the trace.
TEST_F(BindingTest, CompiledCodeGetsTheSameResultsAndRefusals) {
    // `hot` passes true only in the last of its 300 rounds and returns that round's result.
    // `forged` has the metatable of a Meter but is none.
    RunLua(R"(
        m = Meter()
        function hot(call)
            local result
            for i = 1, 300 do result = call(i == 300) end
            return result
        end
        forged = newproxy()
        debug.setmetatable(forged, debug.getmetatable(m))
    )");
    // Each line builds on the level the one before it left: 300 times 2 is 600, then the last call
    // adds 1.9 cut to 1 for 601, and 601 times 3 is 1803. Switch ends with `on` false, so it
    // returns 0 while the gain keeps 2.5 from earlier rounds. The sum then adds 601 + 0 + 2.5 in
    // each round.
    RunLua(R"(
        assert(hot(function() return m:Add(2) end) == 600 and m.level == 600)
        assert(hot(function(last) return m:Switch(not last, 2.5) end) == 0 and m.on == false and m.gain == 2.5)
        assert(hot(function(last) return m:Add(last and 1.9 or 0) end) == 601)
        assert(hot(function() return m:Scaled(3) end) == 1803)
        local sum = 0
        hot(function() sum = sum + m.level + (m.on and 1 or 0) + m.gain end)
        assert(sum == 300 * 603.5)
    )");

    // Each text is the body of a function whose parameter `last` is true in the final round only,
    // so 299 good calls come before the refused one. Plain Lua arithmetic would turn '1' into a
    // number, but the binding refuses it.
    const std::pair<const char*, const char*> cases[] = {
        {"m:Add(last and '1' or 1)", "Meter.Add: expected (integer), got (string)"},
        {"m:Add(last and 2^31 or 1)", "Meter.Add: expected (integer), got (2147483648)"},
        {"if last then m:Add(1, 2) else m:Add(1) end", "Meter.Add: expected (integer), got (1, 2)"},
        {"m:Switch(last and 1 or true, 1)", "Meter.Switch: expected (boolean, number), got (1, 1)"},
        {"m:Scaled(last and 2^31 or 1)", "Meter.Scaled: expected (integer), got (2147483648)"},
        {"m.Add(last and forged or m, 1)", "Meter.Add: called on userdata"},
        {"return (last and forged or m).level", "Meter.level: called on userdata"},
        {"if last then m:Break() end", "test:1: Meter.Break: it broke"},
    };
    for (const auto& [call, message] : cases) {
        const std::string source = fmt::format("hot(function(last) {} end)", call);
        EXPECT_THAT([&] { RunLua(source); }, FailsWith(message)) << call;
    }
}

// Every route to a member comes from its class's one table of members, so that what a description adds is found on
// each: the look-up in Lua, the calls from compiled code, and the look-up in C while the JIT is off.
TEST_F(BindingTest, AMemberThatADescriptionAddsIsOnEveryRoute) {
    RunLua(R"(
        function hot(call)
            local result
            for _ = 1, 300 do result = call() end
            return result
        end
    )");
    // The braces in `call` take the member's expression. `compiled` says whether the route should
    // raise the count of calls made from compiled code. The route through C keeps its result in a
    // local so that it can turn the JIT on again before returning.
    const struct {
        const char* route;
        const char* call;
        bool compiled;
    } routes[] = {
        {"the look-up in Lua", "return (function() return {} end)()", false},
        {"compiled calls", "return hot(function() return {} end)", true},
        {"the look-up in C", "jit.off(); local result = (function() return {} end)(); jit.on(); return result", false},
    };
    // Lua numbers are doubles, so the integers are expected as 4.0 and the like. Scaled(2) gives 6
    // from the level of 3 set below.
    const std::pair<const char*, Value> members[] = {
        {"d:Turn(0)", 4.0},   {"d.turns", 4.0}, {"d:Label()", std::string("4 turns")},
        {"d:Scaled(2)", 6.0}, {"d.level", 3.0},
    };
    const CompiledCalls& compiled = Lua().GetCompiledCalls();
    for (const auto& route : routes) {
        for (const auto& [member, expected] : members) {
            SCOPED_TRACE(fmt::format("{} on {}", member, route.route));
            RunLua("d = Dial(); d.turns, d.level = 4, 3");
            // Only growth is checked, because how many of the 300 calls run compiled depends on
            // when the JIT finishes a trace.
            const uint64_t before = compiled.reached;
            EXPECT_EQ(RunLua(fmt::format(fmt::runtime(route.call), member)), expected);
            // Label must give the right result on each route, but never by the compiled way.
            const bool isPlain = std::string_view(member) != "d:Label()";
            EXPECT_EQ(compiled.reached > before, route.compiled && isPlain);
        }
        // `d` is still the Dial from the last round of the inner loop. On the route through C the
        // error ends the chunk before its jit.on(), so that route has to stay last in the list.
        EXPECT_THAT([&] { RunLua(fmt::format(fmt::runtime(route.call), "d.broken")); },
                    FailsWith("Dial.broken: it broke"))
            << route.route;
    }
}

// With the JIT off the check must return false and also log why, instead of raising an error.
TEST_F(BindingTest, TheStartFindsThatCompiledCodeReachesPlainMethods) {
    EXPECT_TRUE(Lua().CheckCompiledRoute());
    RunLua("jit.off()");
    EXPECT_FALSE(Lua().CheckCompiledRoute());
    EXPECT_TRUE(Logged("compiled scripts do not reach the engine's plain methods the short way"));
    RunLua("jit.on()");
}

// A wrong mark is caught in a checked build, on whichever way the method was called; elsewhere the script is not
// called from compiled code, and the rest goes on.
TEST_F(BindingTest, APlainMethodThatReachesAScriptIsCaughtAndLeavesItAlone) {
    const CheckCapture capture;
    RunLua("m = Meter(); m.ask = function() return 7 end");
    RunLua("for _ = 1, 300 do m:Ask() end");
    EXPECT_TRUE(Logged("a method marked plain has reached a script"));
    // The log line is expected in either kind of build, but only a checked one also counts a
    // failure.
    if (Checked::kEnabled) {
        EXPECT_GT(capture.Failures(), 0);
        EXPECT_THAT(capture.Last(), testing::HasSubstr("a method marked plain has reached a script"));
    } else {
        RunLua("jit.off(); assert(m:Ask() == 7); jit.on()");
    }
}

// Dropping a callback writes to the Lua state, which a trace may be running on. The slot is let go of at the next
// call instead, so the function is still collected.
TEST_F(BindingTest, APlainMethodThatDropsACallbackLetsGoOfItSoundly) {
    const CheckCapture capture;
    // The table has weak keys and so keeps no function alive. Each closure captures its own `i`,
    // which makes 300 separate functions, and the table is empty only once nothing refers to any
    // of them.
    RunLua(R"(
        d = Dial()
        dropped = setmetatable({}, { __mode = "k" })
        for i = 1, 300 do
            local ask = function() return i end
            dropped[ask] = true
            d.ask = ask
            d:Forget()
        end
    )");
    EXPECT_EQ(RunLua("collectgarbage(); collectgarbage(); return next(dropped) == nil"), Value(true));
    if (Checked::kEnabled) {
        EXPECT_THAT(capture.Last(), testing::HasSubstr("a method marked plain has dropped a Lua value"));
    }
}

// Code that stays interpreted makes the look-up hot, and the JIT then compiles the look-up on its own. The
// interpreter enters that trace at every call, and must still be handed the usual way.
TEST_F(BindingTest, AnInterpretedCallerIsNeverHandedTheCompiledWay) {
    const uint64_t before = Lua().GetCompiledCalls().reached;
    // jit.off(calls) keeps this one function interpreted while the JIT stays on for the rest. Add
    // returns the new level, so the sum is 1 + 2 + ... + 2000, which is 2001000.
    RunLua(R"(
        m = Meter()
        local function calls()
            local sum = 0
            for _ = 1, 2000 do sum = sum + m:Add(1) end
            return sum
        end
        jit.off(calls)
        assert(calls() == 2001000)
    )");
    EXPECT_EQ(Lua().GetCompiledCalls().reached, before);
}

// The engine calls a callback until the JIT compiles it, and each call hands its result on to a builtin, whose frame
// then lies straight on the engine's.
TEST_F(BindingTest, ACallbackThatEndsInABuiltinIsCompiled) {
    const auto gadget = ObjectIn<Gadget>(RunLua("g.filter = function(n) return math.floor(n / 2) end; return g"));
    int sum = 0;
    for (int i = 0; i < 1000; ++i) sum += gadget->filter(i);
    // Halving and rounding down gives each of 0 to 499 twice, so the total is 499 times 500.
    EXPECT_EQ(sum, 249500);
}

// The error does not reach the calling script: Filter returns 0 and the chunk goes on. The name
// 'inner' in the log shows that the traceback is taken where the error was raised.
TEST_F(BindingTest, AFailingCallbackIsLoggedWithItsTracebackAndGivesADefault) {
    RunLua("g.filter = function(n) return n * 2 end; assert(g:Filter(4) == 8)");
    RunLua("local function inner() error('no good') end; g.filter = function() inner() end; assert(g:Filter(4) == 0)");
    EXPECT_THAT(UnexpectedErrors(), testing::AllOf(testing::HasSubstr("no good"), testing::HasSubstr("'inner'")));

    RunLua("g.filter = function() return {} end; assert(g:Filter(4) == 0)");
    EXPECT_TRUE(Logged("a callback returned table in place of integer"));
    // The callback calls itself through C++ without end. It must be stopped with a logged error,
    // and RunLua must still return normally.
    RunLua("g.filter = function(n) return g:Filter(n) end; g:Filter(1)");
    EXPECT_TRUE(Logged("too deeply"));
}

// Whatever raises it, the VM or a script, an error is reported once: its message, then the script's frames from the one
// that failed out, without the host's own.
TEST_F(BindingTest, AnErrorIsReportedOnceFromTheFrameThatFailed) {
    // Line breaks in the sources give each frame a line number of its own. `g` stores the result
    // of `f` before returning it, since a tail call would drop the frame of `g` from the
    // traceback.
    const std::pair<const char*, const char*> cases[] = {
        {"local function f(t) return t.x end\nlocal function g() local x = f(nil) return x end\ng()",
         "test:1: attempt to index local 't' (a nil value)\nstack traceback:\n\ttest:1: in function 'f'\n"
         "\ttest:2: in function 'g'\n\ttest:3: in main chunk"},
        {"local function f() error('no good') end\nf()",
         "test:1: no good\nstack traceback:\n\ttest:1: in function 'f'\n\ttest:2: in main chunk"},
        {"local function f(n) return n + nil end\ng.filter = f\ng:Filter(1)",
         "test:1: attempt to perform arithmetic on a nil value\nstack traceback:\n\ttest:1: in function <test:1>\n"
         "\ttest:3: in main chunk"},
        {"StartRoutine(function()\ncoroutine.yield()\nlocal t\nreturn t.x\nend)",
         "test:4: attempt to index local 't' (a nil value)\nstack traceback:\n\ttest: in function <test:1>"},
    };
    for (const auto& [source, report] : cases) {
        // What stops the chunk comes back as its error, and what stops a callback or a routine is logged.
        std::string reported;
        try {
            RunLua(source);
        } catch (const std::exception& error) {
            reported = error.what();
        }
        // The routine yields once before it fails, so frames have to pass before its error exists.
        Step(2);
        // Joining the two sources and comparing the whole text fails if an error is both thrown
        // and logged, or logged twice.
        EXPECT_EQ(reported + UnexpectedErrors(), std::string(report) + "\n") << source;
    }
}

// The script destroys the runtime it runs in and must still finish its chunk. The callback is gone
// by then, so Filter gives 0 and the sum is just the count of 3. C++ gets the same 0 from the
// delegate, and the final count of 1 means that only the local `gadget` still holds the object.
TEST_F(BindingTest, TheRuntimeMayBeDestroyedUnderARunningScript) {
    const auto gadget = ObjectIn<Gadget>(RunLua("g.filter = function() return 1 end; return g"));
    SetGlobal("runtime", Lua());
    EXPECT_EQ(RunLua("DestroyImmediate(runtime); collectgarbage(); return g:Filter(1) + g.count"), Value(3.0));
    EXPECT_EQ(gadget->filter(1), 0);
    EXPECT_EQ(gadget->GetReferenceCount(), 1);
}

TEST_F(BindingTest, AFunctionRunsAsARoutine) {
    // The routine runs at once up to its first yield, which gives the mark 0. The inner routine's
    // error is logged and does not stop the outer one waiting for it. Destroying the owner ends
    // the routine at its next yield, so the last mark is never made.
    RunLua(R"(
        frames = {}
        local function mark() table.insert(frames, Time.frameCount) end
        local owner = SceneObject("Owner")
        StartRoutine(function()
            mark()
            coroutine.yield()
            mark()
            coroutine.yield(0.1)
            mark()
            coroutine.yield(StartRoutine(function() coroutine.yield(0.1) error("inside") end))
            coroutine.yield(function() return Time.frameCount >= 12 end)
            mark()
            DestroyImmediate(owner)
            coroutine.yield()
            mark()
        end, owner)
    )");
    // Twenty steps go well past frame 12, so a fifth mark would have had time to appear.
    Step(20);
    EXPECT_EQ(RunLua("return table.concat(frames, ' ')"), Value("0 1 4 12"));
    EXPECT_TRUE(Logged("inside"));
}

TEST_F(BindingTest, JsonAndStrings) {
    // Length counts UTF-16 units: the letter, the space and the Chinese character take one each
    // and the emoji two, which makes 5. Substring and IndexOf count from 0, while the list from
    // Split starts at 1 as in Lua. RemoveAllSpaces leaves the tab in place.
    RunLua(R"(
        local text = '{"a":[1,2.5,"é"],"b":{"c":true}}'
        assert(Json.Encode(Json.Decode(text)) == text and not pcall(Json.Decode, "{"))
        assert(("a 中😀"):Length() == 5 and ("a 中😀"):Substring(2, 1) == "中" and ("a 中"):IndexOf("中") == 2)
        assert((" a\t b "):RemoveAllSpaces() == "a\tb" and ("a,b"):Split(",")[2] == "b")
    )");
}

TEST_F(BindingTest, BytecodeIsTheSameEveryTimeAndRuns) {
    // Named keys sit in a hash, whose order the source does not fix, so constant tables with many
    // of them are a hard case for identical output. The result is 7 + 1 + 2.5 - 3 + 3 = 10.5,
    // joined with "b".
    const std::string source = R"(
        local t = { 7, alpha = 1, beta = "b", gamma = 2.5, delta = true, epsilon = -3, [40] = false, zeta = 1e99 }
        return (function() return t[1] + t.alpha + t.gamma + t.epsilon + ({ x = 1, y = 2, z = 3 }).z .. t.beta end)())";
    const std::string bytecode = CompileLua(source, "Sum.lua");
    for (int i = 0; i < 20; ++i) EXPECT_EQ(CompileLua(source, "Sum.lua"), bytecode);
    EXPECT_EQ(RunLua(bytecode), Value("10.5b"));
}

}  // namespace
}  // namespace ringside
