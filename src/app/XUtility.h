#pragma once

#include "engine/scene/Component.h"

namespace ringside {

/// Odds and ends for the scripts: hashes, text, and small changes to scene objects. All static.
class XUtility : public Component {
public:
    static void Describe(Class<XUtility>& c);

    /// A new random one, in the hyphenated lower-case form.
    static std::string GUID();
    /// Throws for text that is not Base64.
    static std::string Base64ToString(std::string_view text);

private:
    static void DescribeSceneHelpers(Class<XUtility>& c);
};

}  // namespace ringside
