#!/usr/bin/env python3
"""Writes the templates of the sample's screens, which content/scripts/ui brings to life."""
from ui_kit import *

GLASS = "#141a2ec0"


def pooled_list(name, place, path, kind, card, sideways=False, **fields):
    """A scroll view at `path` below the template's root, whose cards are copies of `card`."""
    return node(
        name, place, part("ScrollView", horizontal=sideways, vertical=not sideways),
        part(kind, scrollRect=f"@{path}", scrollList=f"@{path}/Content", prefab=f"@{path}/{card['name']}", **fields),
        node("Content", rect((0, 0), (0, 1), LEFT, (0, 0), (0, 0)) if sideways else None),
        {"name": card["name"], "active": False, **card}, template="UI/Widgets/ScrollView")


def title():
    gradient = {"keys": [{"time": 0.05, "color": CORAL}, {"time": 0.9, "color": "#ffe680"}]}
    video = node("Video", inset(6), part("UiRawImage", raycastTarget=False),
                 part("VideoPlayer", clip="UI/Screens/Searchlights"), part("XPlayVideoOnUGUI", wait=0.2))
    write("UI/Screens/Title", node(
        "Title", inset(),
        node("BigScreen", at(TOP_RIGHT, -28, -52, 220, 129), image("panel", NAVY), video,
             node("Edge", inset(), image("frame", GOLD))),
        node("Emblem", at(TOP, -272, -44, 124, 124), image("emblem")),
        node("Name", at(TOP, 66, -100, 700, 124, CENTRE), text("RINGSIDE", 112, "#ffffff", bold=True, wrap=False),
             part("XFontGradient", _gradientType="Vertical", _effectGradient=gradient),
             part("UiOutline", color=NAVY, distance=(4, 4))),
        node("Motto", at(TOP, 66, -156, 600, 36), text("One knight. Every round. No bell.", 24),
             part("UiOutline", color="#141a2e80")),
        button("Start", at(BOTTOM, 0, 56, 280, 72), "Start")))


def edition(path, words, color):
    """The ribbon on the title, of which the patch brings another."""
    write(path, node("Edition", at(TOP, 66, -200, 220, 34), image("pill", color),
                     node("Text", inset(), text(words, 18, NAVY, bold=True))))


def settings():
    def volume(name, y):
        return [node(f"{name}Label", at(TOP_LEFT, 48, y, 160, 44), text(name, 24, TEXT, "MiddleLeft")),
                node(name, at(TOP_RIGHT, -36, y, 400, 44), template="UI/Widgets/Slider")]

    window = panel(
        "Window", at(CENTRE, 0, 0, 660, 372),
        node("Heading", at(TOP_LEFT, 48, -24, 400, 52), text("Settings", 32, GOLD, "MiddleLeft", bold=True)),
        *volume("Music", -104), *volume("Effects", -168),
        button("Policy", at(BOTTOM, -196, 40, 180, 60), "Privacy", EDGE),
        button("Restart", at(BOTTOM, 0, 40, 180, 60), "Restart", EDGE),
        button("Done", at(BOTTOM, 196, 40, 180, 60), "Done"))
    write("UI/Screens/Settings", node("Settings", inset(), image(None, "#080b16b0", hit=True), window))


def joystick():
    travel = 56
    arrows = [node(f"Btn{side}", at(CENTRE, x * travel, y * travel, 8, 8), image("pill", "#f2f0e870"))
              for side, x, y in (("Left", -1, 0), ("Right", 1, 0), ("Down", 0, -1), ("Up", 0, 1))]
    return node(
        "Joystick", at(BOTTOM_LEFT, 124, 112, 168, 168, CENTRE), image("disc", "#141a2e90", hit=True),
        part("XJoystick"),
        node("Back", inset(), part("BoxCollider", size=(900, 700, 0))),
        node("Circle1", inset(), image("ring", "#f2f0e850"), part("CircleCollider2D", radius=travel)),
        node("Circle2", inset(), part("CircleCollider2D", radius=travel)),
        node("Circle3", inset(), part("CircleCollider2D", radius=84)),
        *arrows,
        node("CircleNormal", at(CENTRE, 0, 0, 40, 40), image("disc", "#f2f0e820")),
        node("Circle0", at(CENTRE, 0, 0, 72, 72), image("disc", "#f2f0e8e0"),
             node("Cap", inset(10), image("ring", MUTED))))


def hud():
    status = node(
        "Status", at(TOP_LEFT, 20, -20, 340, 84), image("panel", GLASS),
        node("Stage", at(TOP_LEFT, 18, -8, 180, 36), text("Stage 1", 26, TEXT, "MiddleLeft", bold=True, wrap=False)),
        node("Coins", at(TOP_RIGHT, -50, -8, 140, 36), text("0", 24, GOLD, "MiddleRight", bold=True, wrap=False)),
        node("Coin", at(CENTRE, 138, 16, 28, 28), symbol("coin", "#ffffff")),
        node("Heart", at(BOTTOM_LEFT, 16, 11, 24, 24), symbol("heart", CORAL)),
        node("Health", at(BOTTOM_LEFT, 48, 15, 274, 16), image("pill", EDGE),
             node("Trail", inset(), image("pill", TEXT, type="Filled")),
             node("Bar", inset(), image("pill", CORAL, type="Filled"))))

    def menu(name, place, sprite, label):
        return node(name, at(TOP_RIGHT, -20 - 96 * place, -20, 84, 84), image("panel", GLASS, hit=True),
                    part("Button", targetGraphic=f"@{name}/Icon"),
                    node("Icon", at(TOP, 0, -9, 44, 44), symbol(sprite, GOLD if name == "Ad" else TEXT)),
                    node("Label", across(0, 7, 22), text(label, 15, wrap=False)))

    skill = node(
        "Skill", at(CENTRE, 0, 0, 88, 96), image("panel", PANEL, hit=True), part("Button"),
        node("Edge", inset(), image("frame", EDGE)), node("Icon", at(CENTRE, 0, 11, 54, 54), symbol("Bolt", TEAL)),
        node("Label", across(0, 6, 22), text("", 16)))
    row = node("Row", at(CENTRE, 0, 0, 300, 20), text("", 16, TEXT, "UpperLeft"), part("UiSizeFitter"))

    write("UI/Screens/Hud", node(
        "Hud", inset(), part("XGesture"), status,
        menu("Settings", 0, "gear", "Settings"), menu("Bag", 1, "bag", "Bag"), menu("Ad", 2, "play", "Free coins"),
        joystick(),
        # Three whole cards, so that none shows cut off while the strip is at rest.
        node("Skills", at(BOTTOM, 0, 20, 3 * 88 + 2 * 10 + 2 * 12, 120), image("panel", GLASS),
             pooled_list("List", inset(12), "Skills/List", "HorizontalScrollPool", skill, sideways=True, spacing=10,
                         isLoop=True)),
        node("Log", at(BOTTOM_RIGHT, -20, 20, 332, 120), image("panel", GLASS),
             pooled_list("List", inset(16, 10, 16, 10), "Log/List", "VerticalScrollPool", row, spacing=6,
                         variableSize=True))))


def bag():
    slot = node(
        "Slot", at(CENTRE, 0, 0, 124, 132), image("panel", NAVY, hit=True), part("Button"),
        node("Item", inset(),
             node("Edge", inset(), image("frame", EDGE)), node("Icon", at(CENTRE, 0, 14, 76, 76), symbol("Sword")),
             node("Label", across(0, 10, 22), text("", 14, wrap=False)),
             node("Worn", at(TOP_RIGHT, -7, -7, 26, 26), image("pill", GOLD),
                  node("Check", inset(3), image("check", NAVY)))))

    def worn(name, y):
        return node(
            name, at(TOP_LEFT, 32, y, 280, 200), image("panel", NAVY),
            node("Kind", at(TOP_LEFT, 18, -12, 200, 24), text(name.upper(), 15, MUTED, "MiddleLeft", bold=True)),
            node("Icon", at(CENTRE, 0, 24, 96, 96), symbol("Sword")),
            node("Label", across(0, 40, 30), text("", 22, bold=True)),
            node("Stat", across(0, 14, 24), text("", 18, TEAL)))

    window = panel(
        "Window", at(CENTRE, 0, 0, 920, 544),
        node("Heading", at(TOP_LEFT, 36, -18, 400, 52), text("Bag", 32, GOLD, "MiddleLeft", bold=True)),
        node("Close", at(TOP_RIGHT, -24, -16, 56, 56), image("panel", "#00000000", hit=True),
             part("Button", targetGraphic="@Content/Window/Close/Icon"), node("Icon", inset(10), symbol("close"))),
        worn("Weapon", -92), worn("Armor", -308),
        pooled_list("Grid", at(TOP_RIGHT, -32, -92, 544, 416), "Content/Window/Grid", "GridScrollPool", slot,
                    spacing=(16, 16)))
    write("UI/Screens/Bag", node(
        "Bag", inset(), part("XUIStaticBluredScreen", m_Blur=2),
        part("XUIStaticBluredScreenLayer", hideBeforeBlur="@Content"),
        node("Content", inset(), image(None, "#080b1670", hit=True), window)))


if __name__ == "__main__":
    title()
    edition("UI/Edition", "OPENING NIGHT", MUTED)
    edition("../update/resources/UI/Edition", "NIGHT FIGHTS", TEAL)
    settings()
    hud()
    bag()
