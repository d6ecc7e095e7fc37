#include "app/lua/BindCustom.h"

#include "app/XApp.h"
#include "app/XUtility.h"
#include "app/lua/LuaString.h"
#include "app/lua/XLuaScript.h"
#include "common/XPrefs.h"
#include "resources/XRes.h"

namespace ringside {

std::vector<Binding> BindCustom::GetBindList() {
    // clang-format off
    return {
        Bind<XApp>(),
        Bind<XLuaScript>(),
        Bind<XPrefs>(),
        Bind<XRes>(),
        Bind<XUtility>(),
        Bind<LuaString>(Binding::Place::Strings),
    };
    // clang-format on
}

}  // namespace ringside
