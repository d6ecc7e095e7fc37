#!/usr/bin/env python3
"""Writes the templates of the consent panels, the platform's stand-ins and the log viewer."""
import re

from ui_client import heading
from ui_kit import *

DIM = image(None, "#080b16b8", hit=True)


def pair(left, right):
    """A panel's two buttons, each a name and a label. The right one goes on."""
    return (button(left[0], at(BOTTOM, -126, 32, 220, 64), left[1], EDGE),
            button(right[0], at(BOTTOM, 126, 32, 220, 64), right[1]))


def scrolling_text(place, color, **more):
    return node("Scroll", place, node("Content", None, text("", 22, color, "UpperLeft", lineSpacing=1.1, **more),
                                      part("UiSizeFitter")), template="UI/Widgets/ScrollView")


def overlay(name, order, *parts):
    """A canvas of its own, over the game's."""
    return node(name, inset(), part("Canvas", sortingOrder=order), *parts)


def link_ranges(markup):
    """Where the labels are in the text as it is shown."""
    pieces = re.split(r"<href=[^>]+>|</href>", markup)
    return [{"startIndex": len("".join(pieces[:i])), "endIndex": len("".join(pieces[:i + 1]))}
            for i in range(1, len(pieces), 2)]


def privacy_policy():
    words = ("欢迎来到 Ringside！\n\n开始游戏前，请仔细阅读<href=用户协议>《用户协议》</href>和"
             "<href=隐私政策>《隐私政策》</href>，了解我们如何使用和保护您的信息。\n\n"
             "点击“同意”，即表示您已了解并接受其中的全部内容。")
    write("XPrivacyPolicy", node(
        "XPrivacyPolicy", inset(), DIM,
        part("XPrivacyPolicy", cancel="@Panel/Cancel", agree="@Panel/Agree", hyperlinkText="@Panel/Text",
             textExpand="@Panel/Text", hyperIndexInfos=link_ranges(words)),
        panel("Panel", at(CENTRE, 0, 0, 720, 440), heading("Title", "用户协议及隐私政策"),
              node("Text", inset(48, 112, 48, 92), text(words, 24, TEXT, "MiddleLeft", "HyperlinkText", lineSpacing=1.15),
                   part("UiUnderline")),
              *pair(("Cancel", "不同意"), ("Agree", "同意")))))


def agreement():
    write("XAgreement", node(
        "XAgreement", inset(), DIM,
        part("XAgreement", webDemo="@Web", WebTransform="@Web", panle1="@Panel", panle2="@Reminder",
             content="@Panel/Scroll/Content", Confirm="@Panel/Confirm", Cancel="@Panel/Cancel",
             WebButton="@Panel/WebButton", QuitGame="@Reminder/Box/QuitGame", ConnectGame="@Reminder/Box/ConnectGame"),
        panel("Panel", at(CENTRE, 0, 0, 880, 600), heading("Title", "隐私政策"),
              scrolling_text(inset(44, 116, 44, 92), TEXT),
              button("Cancel", at(BOTTOM, -252, 32, 220, 64), "不同意", EDGE),
              button("WebButton", at(BOTTOM, 0, 32, 220, 64), "查看网页版", EDGE),
              button("Confirm", at(BOTTOM, 252, 32, 220, 64), "同意")),
        node("Reminder", inset(), DIM,
             panel("Box", at(CENTRE, 0, 0, 640, 320), heading("Title", "提示"),
                   node("Text", inset(40, 104, 40, 84), text("需要同意隐私政策后才可开始游戏。", 24)),
                   *pair(("QuitGame", "退出游戏"), ("ConnectGame", "再看看"))), active=False),
        node("Web", inset(), image(None, NAVY, hit=True),
             part("WebDemo", top=104, bottom=32, left=120, right=120, msgContent="@Web/Address/Text", btnClose="@Web/Close"),
             node("Address", rect((0, 1), (1, 1), TOP_LEFT, (120, -24), (-396, 56)), image("panel", PANEL), part("UiClip"),
                  node("Text", inset(20, 0, 20, 0), text("", 20, MUTED, "MiddleLeft", wrap=False, richText=False))),
             button("Close", at(TOP_RIGHT, -120, -24, 140, 56), "关闭"), active=False)))


def sign_in():
    write("StandIns/SignIn", overlay(
        "SignIn", 1000, DIM,
        panel("Panel", at(CENTRE, 0, 0, 600, 400), heading("Title", "Sign in"),
              node("Account", across(1, -104, 108, margin=64), image("panel", NAVY),
                   node("Picture", at(LEFT, 16, 0, 80, 80), image("emblem")),
                   node("Name", inset(112, 48, 16, 14), text("", 28, TEXT, "MiddleLeft", bold=True, richText=False)),
                   node("Kind", inset(112, 18, 16, 60), text("Local account", 20, TEAL, "MiddleLeft"))),
              node("Note", across(1, -224, 64, margin=40), text(
                  "This stands in for the store's sign-in.\nNothing leaves this device.", 20, MUTED)),
              *pair(("Cancel", "Cancel"), ("Confirm", "Sign in")))))


def rewarded_ad():
    write("StandIns/RewardedAd", overlay(
        "RewardedAd", 1100, image("UI/Backdrop", hit=True),
        node("Panel", inset(), image(None, "#141a2ea0"),
             node("Badge", at(TOP_LEFT, 32, -32, 72, 40), image("panel", EDGE), node("Text", inset(), text("AD", 20, bold=True))),
             button("Close", at(TOP_RIGHT, -32, -24, 160, 56), "Close", EDGE),
             node("Title", at(CENTRE, 0, 200, 900, 70), text("Your ad could be here", 52, GOLD, bold=True)),
             node("Note", at(CENTRE, 0, 144, 900, 32), text("This stands in for a rewarded video.", 22, MUTED)),
             node("Dial", at(CENTRE, 0, -20, 200, 200), image("disc", EDGE),
                  node("Ring", inset(), image("disc", TEAL, type="Filled", fillMethod="Radial", fillAmount=0)),
                  node("Face", inset(14), image("disc", NAVY)),
                  node("Seconds", inset(), text("", 84, bold=True)),
                  node("Check", inset(56), image("check", TEAL))),
             node("Waiting", at(CENTRE, 0, -170, 900, 40), text("Watch to the end to earn your reward.", 26)),
             node("Earned", at(CENTRE, 0, -170, 900, 40), text("Reward earned. Close to collect it.", 26, TEAL, bold=True)))))


def web_view():
    write("StandIns/WebView", overlay(
        "WebView", 900,
        node("Page", inset(), image("panel", TEXT, hit=True), scrolling_text(inset(36, 20, 36, 24), NAVY, richText=False))))


def reporter():
    write("Reporter", overlay(
        "Reporter", 2000, part("Reporter", text="@Log/Text"),
        node("Log", across(0, 0, 250), image(None, "#080b16d0"), part("UiClip"),
             node("Text", inset(12, 8, 12, 8), text("", 16, TEXT, "LowerLeft", wrap=False)))))


if __name__ == "__main__":
    privacy_policy()
    agreement()
    sign_in()
    rewarded_ad()
    web_view()
    reporter()
