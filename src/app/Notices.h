#pragma once

#include <string_view>

namespace ringside {

/// The built-in legal notices and their links. An operator replaces these texts with its own.
namespace Notices {

inline constexpr std::string_view ageRating =
    "1. 本游戏是一款放置类动作游戏，适用于年满12周岁及以上的用户，建议未成年人在家长监护下使用。\n\n"
    "2. 本游戏的背景和人物均为虚构，不会与现实生活相混淆。\n\n"
    "3. 本游戏设有实名认证系统。认证为未成年人的用户，仅可在周五、周六、周日和法定节假日的20时至21时登录游戏。\n\n"
    "4. 本游戏以搭配装备和挑战关卡为主要玩法，有助于锻炼玩家的观察和规划能力。";

inline constexpr std::string_view consent =
    "欢迎来到 Ringside！\n\n"
    "开始游戏前，请仔细阅读《用户协议》和《隐私政策》。勾选同意，即表示您已了解并接受其中的全部内容。\n\n"
    "为提供更新、登录、防沉迷和广告服务，我们会使用必要的设备信息和网络信息，并把游戏设置保存在本机。"
    "除法律另有规定外，未经您的同意，我们不会把这些信息用于其他目的。\n\n"
    "您可以随时取消勾选以撤回同意，也可以通过《隐私政策》所列的方式查询、更正或删除您的信息。";

/// Opens the web page that a link's name stands for: that of the setting "userAgreementUrl" or "privacyPolicyUrl".
/// Other names do nothing.
void OpenLink(std::string_view name);

}  // namespace Notices
}  // namespace ringside
