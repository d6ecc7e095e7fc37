#pragma once

#include "common/XBoneNogType.h"
#include "effects/XEffectConfigObject.h"
#include "engine/render/Material.h"

namespace ringside {

/// The recipe of an avatar, as resource paths.
class XAvaterConfigure : public Asset {
public:
    static void Describe(Class<XAvaterConfigure>& c);

    /// Exact, and in order.
    bool Compare(const std::string& skeletonName, const std::vector<std::string>& elementPaths) const {
        return skeleton == skeletonName && elements == elementPaths;
    }

    std::string skeleton;
    std::vector<std::string> elements;
    /// For the scripts.
    std::vector<std::string> attachments;
};

struct XBoneWeightRecord {
    static void Describe(Class<XBoneWeightRecord>& c);

    std::string BoneName;
    int WeightIndex = 0;
};

/// One interchangeable part: a skinned mesh with one material, bound to a skeleton's bones by name.
class XAvatarElement : public Asset {
public:
    static void Describe(Class<XAvatarElement>& c);

    /// `BoneWeights` by bone name. Of two records with one name, the later stands.
    std::map<std::string, int> GenBoneWeightsDic() const;

    std::string Name;
    /// A template whose root has the part's skinned mesh renderer.
    Ref<Object> Prefab;
    std::string PrefbPath;
    /// In the order of the mesh's bone indices.
    std::vector<std::string> BoneNames;
    std::vector<Ref<Material>> SharedMaterials;

    // Authored with the part, but not read: the skin comes from the mesh. A matrix is its four columns.
    std::vector<Vector4> SmrLocalToWorldMatrix;
    std::vector<std::vector<Vector4>> BindPoses;
    std::vector<XBoneWeightRecord> BoneWeights;
};

enum class XAttachDimension { Normal, Big, Small, Middle };

/// Something that the scripts hang on an attach point.
class XAvatarAttachElement : public Asset {
public:
    static void Describe(Class<XAvatarAttachElement>& c);

    std::string Name;
    Ref<Object> Prefab;
    std::string PrefbPath;
    XBoneNogType nogType = XBoneNogType::None;
    XAttachDimension dimension = XAttachDimension::Normal;
    std::vector<Ref<XEffectConfigObject>> effects;
};

}  // namespace ringside
