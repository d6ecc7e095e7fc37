#pragma once

#include "combat/level/XBoxExtraArea.h"
#include "effects/XEffectConfigObject.h"
#include "resources/XChunk.h"

namespace ringside {

// Areas that carry authored data to the scripts that meet them. The client reads none of it.

class XBoxExtraTransfer : public XBoxExtraArea {
public:
    static void Describe(Class<XBoxExtraTransfer>& c);

    std::vector<Vector3> transfers;
};

class XLevelEvent : public XBoxExtraArea {
public:
    static void Describe(Class<XLevelEvent>& c);

    bool active = false;
};

class XLevelGenerator : public XBoxExtraArea {
public:
    static void Describe(Class<XLevelGenerator>& c);

    bool active = false;
    std::vector<int> groups;
    int gid = 0;
};

class XLevelTransfer : public XBoxExtraArea {
public:
    static void Describe(Class<XLevelTransfer>& c);

    std::vector<Vector3> transfers;
    bool rand = true;
    std::vector<Ref<XChunk>> chunks;
    std::vector<Ref<XEffectConfigObject>> effects;
};

}  // namespace ringside
