#include "engine/core/FrameStep.h"
#include "engine/core/SafeList.h"
#include "engine/script/LuaStack.h"
#include "support/EngineTest.h"

// The rules that the script module and the lists beneath it keep, each broken on purpose where a checked build sees it.
namespace ringside {

template <class T>
struct SafeListPeer {
    static void SetLastTicket(SafeList<T>& list, typename SafeList<T>::Ticket ticket) { list._lastTicket = ticket; }
};

namespace {

class StackRulesTest : public EngineTest {
protected:
    /// Runs `breakRule` and expects a checked build to report `rule`.
    template <class Break>
    void ExpectCaught(std::string_view rule, Break breakRule) {
        const CheckCapture capture;
        breakRule();
        if (!Checked::kEnabled) {
            EXPECT_EQ(capture.Failures(), 0);
            return;
        }
        EXPECT_GE(capture.Failures(), 1);
        EXPECT_THAT(capture.Last(), testing::HasSubstr(std::string(rule)));
    }
};

TEST_F(StackRulesTest, AUseOfTheStackThatLeavesAValueIsCaught) {
    ExpectCaught("a use of the Lua stack left 1 values on it", [&] {
        const LuaCall call(Lua());
        lua_pushnil(call.L);
    });
    // The next use finds the stack in order all the same.
    EXPECT_EQ(RunLua("return 1 + 1"), Value(2.0));
}

// A C function that pushes more than the results it gives.
int LeaveAValue(lua_State* L) {
    return Protected(
        L, [] { return "Leaky"; },
        [&] {
            lua_pushnil(L);
            lua_pushboolean(L, true);
            return 1;
        });
}

TEST_F(StackRulesTest, AnEntryPointThatPushesMoreThanItsResultsIsCaught) {
    {
        const LuaCall call(Lua());
        lua_pushcfunction(call.L, LeaveAValue);
        lua_setglobal(call.L, "leaky");
    }
    ExpectCaught("Leaky left 2 values on the Lua stack for 1 results", [&] { RunLua("assert(leaky() == true)"); });
}

TEST_F(StackRulesTest, AReferenceTakenBesideTheHandlesIsReportedWhenTheStateCloses) {
    const Ref<LuaRuntime> runtime = LuaRuntime::Open();
    {
        const LuaCall call(*runtime);
        lua_newtable(call.L);
        luaL_ref(call.L, LUA_REGISTRYINDEX);
    }
    ExpectCaught("the registry holds 1 references where handles keep 0", [&] { DestroyImmediate(runtime); });
}

TEST_F(StackRulesTest, AFixedPlaceThatWasTakenIsCaught) {
    lua_State* L = luaL_newstate();
    lua_newtable(L);
    luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushboolean(L, true);
    ExpectCaught("the registry's place Runtime was taken before it was filled", [&] { SetFixed(L, Fixed::Runtime); });
    lua_close(L);
}

TEST(SafeListRulesTest, TicketsThatStopAscendingAreCaught) {
    SafeList<int> list;
    list.Add(1);
    SafeListPeer<int>::SetLastTicket(list, std::numeric_limits<SafeList<int>::Ticket>::max());
    const CheckCapture capture;
    list.Add(2);
    EXPECT_EQ(capture.Failures(), Checked::kEnabled ? 1 : 0);
}

// The frame steps are bits in the masks of components and routines.
static_assert(stepsFitIn<uint32_t> && !stepsFitIn<uint16_t>, "19 steps fit in 32 bits and not in 16");

}  // namespace
}  // namespace ringside
