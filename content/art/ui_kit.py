"""The parts that the UI's templates are put together from, and a writer of JSON that reads well."""
import json
from pathlib import Path

RESOURCES = Path(__file__).resolve().parent.parent / "resources"
NAVY, PANEL, EDGE, GOLD, CORAL, TEAL = "#141a2e", "#222b47", "#3a4670", "#ffc247", "#ff6b5e", "#2fd6c3"
TEXT, MUTED = "#f2f0e8", "#9aa4c7"

CENTRE, TOP, BOTTOM, LEFT, RIGHT = (0.5, 0.5), (0.5, 1), (0.5, 0), (0, 0.5), (1, 0.5)
TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT = (0, 1), (1, 1), (0, 0), (1, 0)


def rect(anchor_min, anchor_max, pivot, position, size):
    return {"class": "UiRect", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
            "anchoredPosition": position, "sizeDelta": size}


def at(anchor, x, y, width, height, pivot=None):
    """A rectangle of a fixed size whose own corner or side is offset from the same one of its parent."""
    return rect(anchor, anchor, pivot or anchor, (x, y), (width, height))


def inset(left=0, bottom=None, right=None, top=None):
    """A rectangle that covers its parent but for margins; one number is all four."""
    bottom, right, top = (left if side is None else side for side in (bottom, right, top))
    return rect((0, 0), (1, 1), CENTRE, ((left - right) / 2, (bottom - top) / 2), (-left - right, -bottom - top))


def across(edge, y, height, margin=0):
    """A band as wide as its parent, at its top (1), middle or bottom (0)."""
    return rect((0, edge), (1, edge), (0.5, edge), (0, y), (-2 * margin, height))


def node(name, place, *parts, **more):
    """An object. Its parts are components and, told by their names, children."""
    components = [part for part in parts if "name" not in part]
    children = [part for part in parts if "name" in part]
    made = {"name": name, **more, "transform": place, "components": components, "children": children}
    return {key: value for key, value in made.items() if value not in (None, [])}


def part(kind, **fields):
    return {"class": kind, **fields}


def image(sprite=None, color="#ffffff", hit=False, **more):
    fields = {"color": color, "raycastTarget": hit}
    if sprite:
        fields = {"sprite": sprite if "/" in sprite else f"SpriteAtlas/Widgets#{sprite}", "type": "Sliced", **fields}
    return part("UiImage", **{**fields, **more})


def symbol(name, color=TEXT):
    return image(f"SpriteAtlas/Symbols#{name}", color)


def text(words, size, color=TEXT, align="MiddleCenter", kind="UiText", **more):
    return part(kind, text=words, fontSize=size, color=color, alignment=align, **more)


def button(name, place, label, color=None, **more):
    look = [part("UiImage", color=color)] if color else []
    ink = {"color": TEXT} if color == EDGE else {}
    return node(name, place, *look, node("Text", None, part("UiText", text=label, **ink)),
                template="UI/Widgets/Button", **more)


def panel(name, place, *parts):
    return node(name, place, *parts, template="UI/Widgets/Panel")


def _format(value, indent, used):
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    if not isinstance(value, (dict, list, tuple)):
        return json.dumps(value, ensure_ascii=False)

    is_object = isinstance(value, dict)
    members = [(f'"{key}": ', member) for key, member in value.items()] if is_object else [("", item) for item in value]
    texts = [key + _format(member, indent + "  ", len(key)) for key, member in members]
    line = "{ " + ", ".join(texts) + " }" if is_object else "[" + ", ".join(texts) + "]"
    if "\n" not in line and len(indent) + used + len(line) < 120:
        return line

    # A component's fields fill their lines; objects and lists take a line for each member.
    lines = []
    for member in texts:
        fits = lines and "\n" not in lines[-1] + member and len(indent + lines[-1] + member) < 114
        if fits and is_object and "name" not in value:
            lines[-1] += ", " + member
        else:
            lines.append(member)
    body = ",\n".join(indent + "  " + each for each in lines)
    return ("{\n%s\n%s}" if is_object else "[\n%s\n%s]") % (body, indent)


def write(path, root):
    file = RESOURCES / f"{path}.json"
    file.parent.mkdir(parents=True, exist_ok=True)
    file.write_text(_format({"class": "SceneObject", **root}, "", 0) + "\n")
