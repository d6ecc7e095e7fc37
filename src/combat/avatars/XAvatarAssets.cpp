/*
 * Describes the avatar assets to the class system, field by field, and turns a part's bone weight
 * records into a lookup by name. The quoted names are what outside data and scripts refer to, so
 * they have to stay the same even if a member is renamed.
 */
#include "combat/avatars/XAvatarAssets.h"

namespace ringside {

void XAvaterConfigure::Describe(Class<XAvaterConfigure>& c) {
    // The constructor is registered too, as for XAvatarAttachElement; XAvatarElement registers
    // none.
    c.Base<Asset>()
        .Constructor<>()
        .Field("skeleton", &XAvaterConfigure::skeleton)
        .Field("elements", &XAvaterConfigure::elements)
        .Field("attachments", &XAvaterConfigure::attachments)
        .Method<&XAvaterConfigure::Compare>("Compare");
}

void XBoneWeightRecord::Describe(Class<XBoneWeightRecord>& c) {
    c.Field("BoneName", &XBoneWeightRecord::BoneName).Field("WeightIndex", &XBoneWeightRecord::WeightIndex);
}

void XAvatarElement::Describe(Class<XAvatarElement>& c) {
    c.Base<Asset>()
        .Field("Name", &XAvatarElement::Name, Access::SavedOnly)
        .Field("Prefab", &XAvatarElement::Prefab, Access::SavedOnly)
        .Field("PrefbPath", &XAvatarElement::PrefbPath, Access::SavedOnly)
        .Field("BoneNames", &XAvatarElement::BoneNames, Access::SavedOnly)
        .Field("SharedMaterials", &XAvatarElement::SharedMaterials, Access::SavedOnly)
        .Field("SmrLocalToWorldMatrix", &XAvatarElement::SmrLocalToWorldMatrix, Access::SavedOnly)
        .Field("BindPoses", &XAvatarElement::BindPoses, Access::SavedOnly)
        .Field("BoneWeights", &XAvatarElement::BoneWeights, Access::SavedOnly);
}

std::map<std::string, int> XAvatarElement::GenBoneWeightsDic() const {
    std::map<std::string, int> indices;
    // Assignment through the index, unlike emplace, overwrites: records ("Hips", 0) and ("Hips",
    // 3) leave 3. The map is built anew at each call, so callers with many lookups should keep it.
    for (const XBoneWeightRecord& record : BoneWeights) indices[record.BoneName] = record.WeightIndex;
    return indices;
}

void XAvatarAttachElement::Describe(Class<XAvatarAttachElement>& c) {
    c.Base<Asset>()
        .Constructor<>()
        .Field("Name", &XAvatarAttachElement::Name)
        .Field("Prefab", &XAvatarAttachElement::Prefab)
        .Field("PrefbPath", &XAvatarAttachElement::PrefbPath)
        .Field("nogType", &XAvatarAttachElement::nogType)
        .Field("dimension", &XAvatarAttachElement::dimension)
        .Field("effects", &XAvatarAttachElement::effects);
}

}  // namespace ringside
