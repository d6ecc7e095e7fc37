/*
 * Hands out an effect's paths by variant and, once the asset has loaded, passes its cap on to
 * XEffectManager, which checks it at each spawn of such a path.
 */
#include "effects/XEffectConfigObject.h"

#include "effects/XEffectManager.h"

namespace ringside {

void XEffectConfigObject::Describe(Class<XEffectConfigObject>& c) {
    using Self = XEffectConfigObject;
    c.Base<Asset>()
        .Constructor<>()
        .Field("effectFiles", &Self::effectFiles)
        .Field("linkBone", &Self::linkBone)
        .Field("follow", &Self::follow)
        .Field("interrupt", &Self::interrupt)
        .Field("freezeByAnimation", &Self::freezeByAnimation)
        .Field("isIgnoreMorror", &Self::isIgnoreMorror)
        .Field("isBoss", &Self::isBoss)
        .Field("scaleParam", &Self::scaleParam)
        .Field("offsetParam", &Self::offsetParam)
        .Field("maxSameEffectCount", &Self::maxSameEffectCount)
        .Field("isDecideByStar", &Self::isDecideByStar)
        .Field("isDecideByEquipStar", &Self::isDecideByEquipStar)
        .Field("attackType", &Self::attackType)
        .Method<&Self::getRes>("getRes");
}

const std::string& XEffectConfigObject::getRes(int index) const {
    // With two paths, 0 and 1 are valid, while -1 and 2 throw.
    if (index < 0 || index >= std::ssize(effectFiles)) throw Error("the effect \"{}\" has no variant {}", name, index);
    return effectFiles[index];
}

void XEffectConfigObject::OnLoaded() {
    // Without a cap the asset leaves alone one set for the same path elsewhere. The paths are
    // counted apart: two with a cap of 3 allow 6 live effects.
    if (maxSameEffectCount <= 0) return;
    for (const std::string& path : effectFiles) XEffectManager::Instance().SetMaxEffectCount(path, maxSameEffectCount);
}

}  // namespace ringside
