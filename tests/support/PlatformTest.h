#pragma once

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "platform/SDK.h"
#include "support/EngineTest.h"
#include "support/Finger.h"

namespace ringside {

/// The sample's package with a channel's proxy, which scripts know as `proxy`, on an object that pumps it as the root
/// does. The Lua function `note` is a callback that writes down what it hears.
class PlatformTest : public EngineTest {
protected:
    struct Pump : Component {
        static void Describe(Class<Pump>& c) { c.Base<Component>(); }

        void Update() override { SDK::Update(); }
    };

    void Start(std::string settings = "", std::string_view channel = "TAPTAP") {
        Restart(std::move(settings), Built("package"));
        SDK::SetHost(SceneObject::Create("Host"));
        SDK::GetHost()->AddComponent<Pump>();
        SDK::InitSDKProxy(channel);
        RunLua(R"(
            heard = {}
            function note(code, data) heard[#heard + 1] = code .. ' ' .. data end
            proxy = SDK.GetSDKProxy()
            proxy:Init(SDKConfig()))");
    }

    /// What `note` has heard since the last call, after a few frames more.
    std::string Heard(int frames = 4) {
        Step(frames);
        return std::get<std::string>(RunLua("local all = table.concat(heard, '|') heard = {} return all"));
    }

    static std::string ReadLocal(std::string_view name) { return Files::Read(Application::LocalFile(name)); }

    Finger finger{*this};
};

}  // namespace ringside
