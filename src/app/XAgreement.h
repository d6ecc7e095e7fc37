#pragma once

#include "engine/ui/UiControl.h"
#include "platform/WebDemo.h"

namespace ringside {

/// Shows the whole privacy policy, built in or as its web page. Confirming is remembered and initialises the platform
/// services again; cancelling asks whether to quit.
class XAgreement : public Component {
public:
    static constexpr std::string_view templateName = "XAgreement";

    static void Describe(Class<XAgreement>& c);

    /// Empty while there is no such panel.
    static Ref<XAgreement> Instance();
    /// Empty when the package lacks the template.
    static Ref<XAgreement> CreateAgreenment();

    void ShowWeb(bool show);

    Ref<WebDemo> webDemo;
    /// The main panel, and the one that `Cancel` shows over it.
    Ref<Transform> panle1, panle2;
    Ref<Transform> WebTransform;
    Ref<UiText> content;
    Ref<Button> Confirm, Cancel, QuitGame, ConnectGame, WebButton;

private:
    enum class View { Main, SecondThoughts, Web };

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Show(View view);
    void Accept();
};

}  // namespace ringside
