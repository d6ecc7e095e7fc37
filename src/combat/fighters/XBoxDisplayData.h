/*
 * Scripts read and fill these plain structs through the names that each Describe registers: an
 * attack box, and a body box with a list of damage boxes. A new field needs its own entry in
 * Describe as well. Apart from turning hundredths into an attack box, nothing here computes or
 * checks a value.
 */
#pragma once

#include "engine/animation/HumanBone.h"
#include "engine/core/Class.h"

namespace ringside {

// Boxes in world units, which scripts keep on a fighter to show them. The client does not read them.

struct XBoxAttackData {
    static void Describe(Class<XBoxAttackData>& c) {
        c.Field("Offset", &XBoxAttackData::Offset)
            .Field("Width", &XBoxAttackData::Width)
            .Field("Height", &XBoxAttackData::Height)
            .Field("IsFollowBone", &XBoxAttackData::IsFollowBone)
            .Field("FollowBone", &XBoxAttackData::FollowBone)
            .Field("scale", &XBoxAttackData::scale);
    }

    /// From hundredths.
    static XBoxAttackData CreateAttackBoxData(int offsetX, int offsetY, int width, int height) {
        // Dividing by a float keeps the fraction: an offset of (25, 150) becomes (0.25, 1.5), and
        // a size of 80 by 120 becomes 0.8 by 1.2. The fields not named below keep their defaults,
        // so the box follows no bone and has scale 1.
        const Vector2 size = Vector2(width, height) / 100.f;
        return {.Offset = Vector2(offsetX, offsetY) / 100.f, .Width = size.x, .Height = size.y};
    }

    Vector2 Offset;
    float Width = 0.5f;
    float Height = 0.5f;
    bool IsFollowBone = false;
    HumanBone FollowBone = HumanBone::None;
    float scale = 1;
};

// Unlike an attack box, which starts half a unit wide and high, this one starts without size and
// without damage boxes.
struct XBodyBoxConfigDataTemple {
    struct XBodyReceiveDamageBox {
        static void Describe(Class<XBodyReceiveDamageBox>& c) {
            c.Field("BoxOffset", &XBodyReceiveDamageBox::BoxOffset)
                .Field("BoxWidth", &XBodyReceiveDamageBox::BoxWidth)
                .Field("BoxHeight", &XBodyReceiveDamageBox::BoxHeight);
        }

        Vector2 BoxOffset;
        float BoxWidth = 0;
        float BoxHeight = 0;
    };

    static void Describe(Class<XBodyBoxConfigDataTemple>& c) {
        c.Field("BodyBoxOffset", &XBodyBoxConfigDataTemple::BodyBoxOffset)
            .Field("BodyBoxWidth", &XBodyBoxConfigDataTemple::BodyBoxWidth)
            .Field("BodyBoxHeight", &XBodyBoxConfigDataTemple::BodyBoxHeight)
            .Field("ReceiveDamageBoxes", &XBodyBoxConfigDataTemple::ReceiveDamageBoxes);
    }

    Vector2 BodyBoxOffset;
    float BodyBoxWidth = 0;
    float BodyBoxHeight = 0;
    std::vector<XBodyReceiveDamageBox> ReceiveDamageBoxes;
};

}  // namespace ringside
