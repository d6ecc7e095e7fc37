#pragma once

#include "support/Finger.h"
#include "ui/scroll/ScrollPool.h"

namespace ringside {

/// A canvas with the object "List": a "Horizontal", "Vertical" or "Grid" scroll pool with these further fields in JSON,
/// whose cards are images of 100 by 100.
inline Ref<ScrollPool> SpawnScrollList(World& world, std::string_view kind, std::string_view fields, Vector2 viewSize) {
    const bool sideways = kind == "Horizontal" || fields.find("Vertical") != fields.npos;
    SpawnCanvas(world, fmt::format(R"({{
        "name": "List", "transform": {{"class": "UiRect", "sizeDelta": [{}, {}]}},
        "components": [
            {{"class": "UiImage"}}, {{"class": "UiClip"}},
            {{"class": "ScrollView", "content": "@Canvas/List/Content", "horizontal": {}, "vertical": {}}},
            {{"class": "{}ScrollPool", "scrollRect": "@Canvas/List", "scrollList": "@Canvas/List/Content",
              "prefab": "@Canvas/List/Card", {}}}],
        "children": [
            {{"name": "Content",
             "transform": {{"class": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}}},
            {{"name": "Card", "active": false, "transform": {{"class": "UiRect"}},
             "components": [{{"class": "UiImage"}}]}}]}})",
                                   viewSize.x, viewSize.y, sideways, !sideways, kind, fields));
    return ComponentAt<ScrollPool>("List");
}

}  // namespace ringside
