/*
 * Runs the consent panel, from showing it to storing the consent and letting the app's root go on
 * to InitSDK. Awake records the panel as the shared instance and shows the main view, and Start
 * connects the buttons. Those either quit, switch the view through Show, or end the panel through
 * Accept, the one place here that stores consent.
 */
#include "app/XAgreement.h"

#include "app/Notices.h"
#include "app/XApp.h"
#include "common/XPreBreakingWindow.h"
#include "common/XPrefs.h"
#include "engine/core/Application.h"

namespace ringside {
namespace {

// Belongs to no single panel, so the names and values here are still valid after a panel has gone.
// Describe exposes them as static fields.
struct Shared {
    Ref<XAgreement> instance;
    /// The preference that holds the consent, and its value once that is given.
    std::string AgreementPrefs = "Agreement";
    int AgreementPrefsValue = 6;
};

}  // namespace

void XAgreement::Describe(Class<XAgreement>& c) {
    c.Base<Component>()
        .StaticProperty("Instance", &Instance)
        .StaticField<&Shared::instance>("instance")
        .StaticField<&Shared::AgreementPrefs>("AgreementPrefs")
        .StaticField<&Shared::AgreementPrefsValue>("AgreementPrefsValue")
        .StaticProperty("contentText", [] { return std::string(Notices::privacyPolicy); })
        .Field("webDemo", &XAgreement::webDemo)
        .Field("panle1", &XAgreement::panle1)
        .Field("panle2", &XAgreement::panle2)
        .Field("WebTransform", &XAgreement::WebTransform)
        .Field("content", &XAgreement::content)
        .Field("Confirm", &XAgreement::Confirm)
        .Field("Cancel", &XAgreement::Cancel)
        .Field("QuitGame", &XAgreement::QuitGame)
        .Field("ConnectGame", &XAgreement::ConnectGame)
        .Field("WebButton", &XAgreement::WebButton)
        .Function("CreateAgreenment", &CreateAgreenment)
        .Method<&XAgreement::ShowWeb>("ShowWeb");
}

Ref<XAgreement> XAgreement::Instance() {
    return Service<Shared>().instance;
}

// Gives null when the template cannot be shown. The shared instance is set by the panel's Awake,
// not here.
Ref<XAgreement> XAgreement::CreateAgreenment() {
    const Ref<SceneObject> panel = ShowOnCanvas(templateName);
    return panel ? panel->GetComponent<XAgreement>() : nullptr;
}

// Hiding only deactivates the page, while every showing initialises and loads it again, after its
// transform has become active.
void XAgreement::ShowWeb(bool show) {
    WebTransform->GetSceneObject().SetActive(show);
    if (!show) return;
    const Ref<WebDemo> page = webDemo;
    page->Init();
    page->Load();
}

void XAgreement::Awake() {
    Service<Shared>().instance = this;
    Show(View::Main);
}

void XAgreement::Start() {
    const Ref<XAgreement> self = this;
    Confirm->onClick.Add([self] { self->Accept(); });
    Cancel->onClick.Add([self] { self->Show(View::SecondThoughts); });
    QuitGame->onClick.Add([] { Application::Quit(); });
    ConnectGame->onClick.Add([self] { self->Show(View::Main); });
    WebButton->onClick.Add([self] { self->Show(View::Web); });
    content->SetText(std::string(Notices::privacyPolicy));
}

void XAgreement::OnDestroy() {
    // A newer panel may have taken the place in its Awake, and an older one that goes later must
    // not clear it.
    if (Instance() == this) Service<Shared>().instance = nullptr;
    // As a part of this panel, it may have been destroyed already.
    if (webDemo.Get()) webDemo->Dispose();
}

void XAgreement::Show(View view) {
    // The first panel stays on in every view, and the others are added to it: SecondThoughts turns
    // on panle2 and hides the web page, while Main hides both.
    panle1->GetSceneObject().SetActive(true);
    panle2->GetSceneObject().SetActive(view == View::SecondThoughts);
    ShowWeb(view == View::Web);
}

void XAgreement::Accept() {
    const Shared& shared = Service<Shared>();
    XPrefs::SetInt(shared.AgreementPrefs, shared.AgreementPrefsValue);
    // The consent is saved before the panel goes and before InitSDK is called.
    XPrefs::Save();
    Destroy(GetSceneObject());
    Log::Info("value ={}  target={}", XPrefs::GetInt(shared.AgreementPrefs, 0), shared.AgreementPrefsValue);
    // Without a root the consent is still stored, and only InitSDK is left out.
    if (const Ref<XApp> root = XApp::GetSingleton()) root->InitSDK();
}

}  // namespace ringside
