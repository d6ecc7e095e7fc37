#pragma once

#include "engine/ui/UiText.h"

namespace ringside {

/// A debugging label that names a host, in the top left corner over everything else.
class XHostGUI : public Component {
public:
    static void Describe(Class<XHostGUI>& c);

    void UpdateHost(std::string_view newHost);

    /// The label shows while this is not empty.
    std::string host;
    /// Its rich text.
    std::string content;

private:
    void LateUpdate() override;
    void OnDisable() override;

    /// On a canvas of its own.
    Ref<UiText> _label;
};

}  // namespace ringside
