#pragma once

#include "engine/scene/Component.h"

namespace ringside {

/// Asks the game's activity to open the chat app on the players' group, whose keys are in the setting "qqGroup".
class JoinQQGroupComponent : public Component {
public:
    static void Describe(Class<JoinQQGroupComponent>& c);

    /// False when the app is missing or too old. The bridge's errors are thrown.
    bool JoinQQGroup();
    /// Logs any failure, and then answers false.
    void OnClickJoinQQGroup(Delegate<void(bool)> action);
    void TestJoin();
    void SetAndroidKey(std::string key);
};

}  // namespace ringside
