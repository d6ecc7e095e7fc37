#!/usr/bin/env python3
"""Writes the templates of the widgets, the modal dialog and the boot screen."""
from ui_kit import *


def widgets():
    write("UI/Widgets/Button", node(
        "Button", at(CENTRE, 0, 0, 220, 64), image("button", GOLD, hit=True), part("Button"),
        node("Text", inset(8, 5, 8, 0), text("Button", 26, NAVY, bold=True, wrap=False))))

    write("UI/Widgets/Panel", node(
        "Panel", at(CENTRE, 0, 0, 640, 400),
        node("Shadow", inset(-30, -40, -30, -20), image("shadow", "#00000090")),
        node("Face", inset(), image("panel", PANEL, hit=True)),
        node("Edge", inset(), image("frame", EDGE))))

    write("UI/Widgets/Toggle", node(
        "Toggle", at(CENTRE, 0, 0, 260, 44), image("panel", "#00000000", hit=True),
        part("Toggle", targetGraphic="@Box/Edge", graphic="@Box/Check"),
        node("Box", at(LEFT, 6, 0, 32, 32), image("panel", NAVY),
             node("Edge", inset(), image("frame", MUTED)), node("Check", inset(3), image("check", TEAL))),
        node("Text", inset(50, 0, 0, 0), text("Toggle", 24, align="MiddleLeft", wrap=False))))

    write("UI/Widgets/Slider", node(
        "Slider", at(CENTRE, 0, 0, 320, 44), image("panel", "#00000000", hit=True),
        part("Slider", targetGraphic="@Track/Handle", fillRect="@Track/Fill", handleRect="@Track/Handle", value=0.5),
        node("Track", across(0.5, 0, 10, margin=16), image("pill", NAVY),
             node("Fill", inset(), image("pill", TEAL)),
             node("Handle", at(CENTRE, 0, 0, 30, 30), image("pill", TEXT)))))

    write("UI/Widgets/ScrollView", node(
        "ScrollView", at(CENTRE, 0, 0, 400, 300), image("panel", "#00000000", hit=True), part("UiClip"),
        part("ScrollView", content="@Content", horizontal=False), node("Content", across(1, 0, 300))))


def heading(name, words):
    return node(name, across(1, 0, 78), node("Title", inset(), text(words, 30, GOLD, bold=True)),
                node("Rule", across(0, 0, 2, margin=32), image(None, EDGE)))


def dialog():
    write("UIPreBreakingWindow", node(
        "UIPreBreakingWindow", inset(), image(None, "#080b16b8", hit=True),
        panel("Background", at(CENTRE, 0, 0, 640, 380), heading("Title", "提示")),
        node("Mask", at(CENTRE, 0, 10, 560, 184), part("UiClip"),
             node("Content", inset(), text("", 24, lineSpacing=1.15))),
        node("ButtonContainer", at(CENTRE, 0, -128, 472, 64), part("UiStack", horizontal=True, spacing=32),
             part("UiSizeFitter", horizontal=True, vertical=False),
             button("Cancle", None, "取消", EDGE), button("Confirm", None, "确定"))))


def arena(*sky):
    """A ring's ropes and floor before the dusk, or before whatever `sky` lays over that."""
    ropes = [node("Rope", across(0, y, 5), image(None, color))
             for y, color in ((214, "#2a2140"), (246, "#33254a"), (278, "#3d2a52"))]
    posts = [node("Post", at(side, x, 170, 26, 150), image("panel", "#1a1830"),
                  node("Pad", at(TOP, 0, -18, 38, 100), image("panel", color)))
             for side, x, color in ((BOTTOM_LEFT, 110, "#8c3f4c"), (BOTTOM_RIGHT, -110, "#1f6f78"))]
    return node("Background", inset(), image("UI/Backdrop", hit=True), *sky, *ropes, *posts,
                node("Floor", across(0, 0, 186), image(None, NAVY),
                     node("Edge", across(1, 0, 3), image(None, "#ffc24760"))))


def notice_window():
    paragraph = [across(1, 0, 30), part("UiSizeFitter")]
    return node(
        "AntiaddictionWindow", inset(), image(None, "#080b16b8", hit=True), part("Button", pressedTint="#ffffff"),
        panel("Trip", at(CENTRE, 0, 10, 800, 540),
              node("Title", across(1, 0, 78), text("", 30, GOLD, bold=True)),
              node("Rule", across(1, -76, 2, margin=32), image(None, EDGE)),
              node("Scroll", inset(44, 28, 44, 92),
                   node("Content", None, part("UiStack", spacing=12), part("UiSizeFitter"),
                        node("Desc", *paragraph, text("", 24, TEAL, "UpperLeft", bold=True)),
                        node("Text", *paragraph, text("", 22, TEXT, "UpperLeft", lineSpacing=1.1))),
                   template="UI/Widgets/ScrollView")),
        node("Hint", at(CENTRE, 0, -290, 400, 30), text("点击任意位置关闭", 20, MUTED)), active=False)


def boot_screen():
    links = "我已阅读并同意<href=用户协议>《用户协议》</href>和<href=隐私政策>《隐私政策》</href>"
    bottom = node(
        "Bottom", at(BOTTOM, 0, 0, 760, 186),
        node("Stage", at(TOP_LEFT, 0, -72, 380, 26), text("", 18, TEXT, "MiddleLeft")),
        node("State", at(TOP_RIGHT, 0, -72, 380, 26), text("", 18, MUTED, "MiddleRight")),
        node("Track", across(1, -102, 14), image("pill", PANEL),
             node("Bar", inset(2), image("pill", GOLD, type="Filled", fillAmount=0))),
        node("Prompt", across(1, -120, 26), text("", 18, MUTED)),
        node("Advice", across(0, 10, 22, margin=-200), text(
            "请安排好游戏时间，每打完几场就起身休息一下。", 15, "#7883ab")))
    start = node(
        "Start", at(BOTTOM, 0, 214, 280, 72), part("Button", interactable=False),
        node("Text", None, part("UiText", text="开始游戏", fontSize=30)),
        node("Links", at(BOTTOM, 22, -84, 410, 36),
             text(links, 20, align="MiddleLeft", kind="HyperlinkText", wrap=False)),
        template="UI/Widgets/Button")
    age = node(
        "AntiaddictionButton", at(BOTTOM_LEFT, 28, 52, 84, 100), image("panel", "#2f7fd6", hit=True), part("Button"),
        node("Edge", inset(4), image("frame", "#ffffffc0")),
        node("Age", across(1, -10, 50), text("12+", 32, bold=True)), node("Label", across(0, 14, 22), text("适龄提示", 15)))
    strip = node(
        "LoginMessage", at(TOP, 0, -20, 760, 40), text("", 20), part("UiOutline"),
        node("Cn", across(0, -2, 2, margin=200), image(None, TEAL)), active=False)

    write("XBootstrap", node(
        "XBootstrap", inset(),
        part("XBootstrap", progressValue="@Bottom/Stage", progressState="@Bottom/State",
             progressBar="@Bottom/Track/Bar",
             prompt="@Bottom/Prompt", version="@Version", addictionText="@LoginMessage",
             logicImages=["@LoginMessage/Cn"],
             zoneButton="@Zone", startButton="@Start", Bottom="@Bottom", AntiaddictionWindow="@AntiaddictionWindow",
             AntiaddictionButton="@AntiaddictionButton", PrivacyConsent="@PrivacyConsent"),
        arena(),
        node("Emblem", at(CENTRE, 0, 186, 210, 210), image("emblem")),
        node("Name", at(CENTRE, 0, 26, 800, 110), text("RINGSIDE", 84, GOLD, bold=True),
             part("UiOutline", color=NAVY, distance=(3, 3))),
        node("Version", at(TOP_RIGHT, -24, -16, 300, 26), text("", 18, MUTED, "MiddleRight")),
        bottom, start,
        node("PrivacyConsent", at(BOTTOM, -208, 126, 44, 44), node("Text", None, active=False),
             template="UI/Widgets/Toggle"),
        button("Zone", at(TOP_LEFT, 24, -20, 180, 56), "选择区服", EDGE, active=False),
        age, strip, notice_window()))


if __name__ == "__main__":
    widgets()
    dialog()
    boot_screen()
