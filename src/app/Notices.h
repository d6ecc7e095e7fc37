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

inline constexpr std::string_view privacyPolicy =
    "本文是示例文本，运营者应在发布前替换为自己的隐私政策。\n\n"
    "<b>一、我们收集的信息</b>\n登录账号的标识、年龄段，以及必要的设备信息和网络信息。\n\n"
    "<b>二、信息的用途</b>\n提供更新、登录、防沉迷和广告服务，并统计游戏的使用情况。\n\n"
    "<b>三、信息的保存</b>\n游戏设置和登录状态保存在本机，退出登录时即删除登录状态。\n\n"
    "<b>四、信息的共享</b>\n除附录所列的服务和法律另有规定外，我们不向他人提供您的信息。\n\n"
    "<b>五、信息的安全</b>\n游戏与服务器之间的通信均经过加密。\n\n"
    "<b>六、您的权利</b>\n您可以查询、更正或删除您的信息，也可以随时撤回同意。\n\n"
    "<b>七、未成年人保护</b>\n未成年人应在监护人同意后使用本游戏。\n\n"
    "<b>八、政策的变更</b>\n本政策如有重大变更，我们会再次征求您的同意。\n\n"
    "<b>九、联系我们</b>\nprivacy@ringside.example\n\n"
    "<b>附录：第三方服务</b>\n商店登录、防沉迷、激励广告、数据统计和投放归因。";

/// Opens the web page that a link's name stands for: that of the setting "userAgreementUrl" or "privacyPolicyUrl".
/// Other names do nothing.
void OpenLink(std::string_view name);

}  // namespace Notices
}  // namespace ringside
