#include "app/lua/BindCustom.h"

#include "app/XApp.h"
#include "app/XUtility.h"
#include "app/lua/LuaString.h"
#include "app/lua/XLuaScript.h"
#include "common/XPrefs.h"
#include "resources/XRes.h"
#include "ui/audio/XAudioManager.h"

namespace ringside {

std::vector<Binding> BindCustom::GetBindList() {
    // clang-format off
    return {
        Bind<XApp>(),
        Bind<XAudioComponent>(),
        Bind<XAudioManager>(),
        Bind<XLuaScript>(),
        Bind<XPrefs>(),
        Bind<XRes>(),
        Bind<XUtility>(),
        Bind<XAudioComponent::VolumeLevel>(),
        Bind<LuaString>(Binding::Place::Strings),
    };
    // clang-format on
}

}  // namespace ringside
