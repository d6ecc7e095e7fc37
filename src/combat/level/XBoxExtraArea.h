#pragma once

#include "combat/boxes/XBoxRect.h"
#include "engine/scene/Collider.h"

namespace ringside {

class XBoxExtraArea;

enum class XBoxExtraProperty {
    /// Registered, but never tested.
    Wall,
    /// Can be jumped through. Any body lands on it; only one with `BodyColliderDescBox` goes on standing there.
    HollowGround,
    /// Carries every body, and blocks it from the side.
    SolidGround,
    Trigger,
};

enum class XBoxExtraAreaType { None, Transfer, Generator, Event };

/// An area as the box system knows it, in thousandths. Scripts can only pass one along.
class XBoxExtraRect : public Object, public XBoxRect {
public:
    XBoxExtraRect(XBoxExtraProperty property, Ref<XBoxExtraArea> area)
        : Property(property), extraArea(std::move(area)) {}

    static void Describe(Class<XBoxExtraRect>&) {}

    const XBoxExtraProperty Property;
    Ref<XBoxExtraArea> extraArea;
};

/// Ground or a trigger, the size of the object's box collider and centred on the object. It is registered with the box
/// system from its creation to its destruction, and follows its object for as long as it is enabled.
class XBoxExtraArea : public Component {
public:
    static void Describe(Class<XBoxExtraArea>& c);

    Ref<BoxCollider> box;
    Ref<XBoxExtraRect> groundExtraRect;
    /// Read once, at creation.
    XBoxExtraProperty ExtraGroundProperty = XBoxExtraProperty::HollowGround;
    /// The edges in the world.
    float left = 0, right = 0, top = 0, bottom = 0;
    /// What it means to the scripts.
    XBoxExtraAreaType type = XBoxExtraAreaType::None;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace ringside
