#pragma once

#include "engine/ui/UiText.h"

namespace ringside {

/// Fills the text on its object from the scripts' language table. Without that table the text stays as it is.
class XLanguageText : public Component {
public:
    static void Describe(Class<XLanguageText>& c);

    /// Empty for id 0 and while there is no table; none when the table has no text of that id.
    static std::optional<std::string> GetLangText(int id);

    Ref<UiText> languageText;
    /// 0 for none.
    int languageID = 0;

private:
    void Awake() override { languageText = GetSceneObject().GetComponent<UiText>(); }
    void Start() override;
};

}  // namespace ringside
