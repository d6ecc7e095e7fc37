#pragma once

#include "engine/ui/UiText.h"

namespace ringside {

/// A text in which "<href=NAME>LABEL</href>" shows as the label, in the link colour, and can be clicked.
class HyperlinkText : public UiText {
public:
    struct HyperlinkInfo {
        /// Vertices of the text's mesh, up to but without `endIndex`.
        int startIndex = 0;
        int endIndex = 0;
        std::string name;
        /// In local space, one for each line that the link is on, and the vertex at which each starts.
        std::vector<Rect> boxes;
        std::vector<int> linefeedIndexList;
    };

    HyperlinkText() { raycastTarget = true; }

    static void Describe(Class<HyperlinkText>& c);

    /// The text without the link markup.
    std::string GetShownText() override;
    /// In the order of the text.
    std::vector<HyperlinkInfo> FindLinks();

    const Color& GetInnerTextColor() const { return _innerTextColor; }
    void SetInnerTextColor(const Color& color) { Change(_innerTextColor, color); }

    /// Is given the link's name.
    Delegate<void(std::string)> onHyperlinkClick;

private:
    void BuildMesh(Mesh& mesh, const Rect& rect) override;
    bool Takes(UiEventType type) const override;
    void OnPointerEvent(UiEventType type, UiPointerEvent& event) override;

    Color _innerTextColor = Color::FromBytes(255, 173, 31);
};

}  // namespace ringside
