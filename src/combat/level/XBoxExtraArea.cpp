/*
 * Keeps one registered rectangle in step with a scene object's box collider. Awake creates it and
 * hands it to the box system, Update rewrites it in place, and OnDestroy takes it out again.
 * Without a collider no rectangle is made and Update does nothing.
 */
#include "combat/level/XBoxExtraArea.h"

#include "combat/boxes/XBoxSystem.h"
#include "common/GLog.h"

namespace ringside {

void XBoxExtraArea::Describe(Class<XBoxExtraArea>& c) {
    c.Base<Component>()
        .Field("ExtraGroundProperty", &XBoxExtraArea::ExtraGroundProperty)
        .Field("type", &XBoxExtraArea::type)
        .Field("box", &XBoxExtraArea::box, Access::ScriptOnly)
        .Field("groundExtraRect", &XBoxExtraArea::groundExtraRect, Access::ScriptOnly)
        .Field("left", &XBoxExtraArea::left, Access::ScriptOnly)
        .Field("right", &XBoxExtraArea::right, Access::ScriptOnly)
        .Field("top", &XBoxExtraArea::top, Access::ScriptOnly)
        .Field("bottom", &XBoxExtraArea::bottom, Access::ScriptOnly);
}

void XBoxExtraArea::Awake() {
    box = GetSceneObject().GetComponent<BoxCollider>();
    if (!box) return GLog::LogError("the area {0} has no box collider", GetSceneObject().name);
    groundExtraRect = New<XBoxExtraRect>(ExtraGroundProperty, this);
    XBoxSystem::GetSingleton().RegisterExtraBox(groundExtraRect);
    // Fills the rectangle at once, so that it does not stay without a size until the first regular
    // update.
    Update();
}

void XBoxExtraArea::Update() {
    if (!box || !groundExtraRect) return;
    const Vector3 centre = GetTransform().GetPosition();
    const Vector3 extents = box->GetBounds().extents;
    left = centre.x - extents.x;
    right = centre.x + extents.x;
    top = centre.y + extents.y;
    bottom = centre.y - extents.y;
    // Assigns just the XBoxRect part, leaving Property and extraArea as they are. A centre x of 2
    // with an extent of 0.5 gives a left edge of 1500 and a width of 1000.
    static_cast<XBoxRect&>(*groundExtraRect) = {ToThousandths(left), ToThousandths(bottom),
                                                ToThousandths(extents.x * 2), ToThousandths(extents.y * 2)};
}

void XBoxExtraArea::OnDestroy() {
    XBoxSystem::GetSingleton().UnRegisterExtraBox(groundExtraRect);
}

}  // namespace ringside
