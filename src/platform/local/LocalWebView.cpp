/*
 * Shows a web page as plain text in a panel. `Show` creates and places the panel, `Load` starts a
 * fetch, and `ShowText` fills in first a notice and then the page or the error. `Show` should come
 * before `Load`, because text that finds no panel is dropped.
 */
#include "platform/local/LocalWebView.h"

#include "engine/net/Http.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiText.h"
#include "platform/local/PageText.h"

namespace ringside {
namespace {

constexpr double timeout = 10;
/// The text is one mesh, however little of it is in view.
constexpr size_t maxTextBytes = 60'000;

}  // namespace

void LocalWebView::Show(const Margins& margins) {
    // A panel that is still up is reused and only placed anew; one whose object has been destroyed
    // is replaced.
    if (!_panel || !_panel->IsShown()) _panel.emplace("WebView");
    auto& page = _panel->Get<UiRect>("Page");
    const float scale = Canvas::Of(page)->GetScaleFactor();
    const Vector2 low = Vector2(margins.left, margins.bottom) / scale;
    const Vector2 high = Vector2(margins.right, margins.top) / scale;
    // Margins are in screen pixels, the page in canvas units. Margins of 20 left and 40 right at a
    // scale of 2 become 10 and 20: the size delta is -30 and the position -5. This fits a page
    // that stretches over its parent with a central pivot.
    page.SetSizeDelta(-low - high);
    page.SetAnchoredPosition((low - high) / 2.f);
}

void LocalWebView::Load(const std::string& url) {
    // Without this, a slow answer for the previous address could overwrite the newer page.
    _fetching.Stop();
    _fetching = Fetch(url);
    onLoadingUrl.Invoke(url);
}

void LocalWebView::Close() {
    _fetching.Stop();
    _panel.reset();
}

void LocalWebView::Dispose() {
    Close();
    onLoadingUrl.Clear();
}

Task<> LocalWebView::Fetch(std::string url) {
    ShowText("Loading…");
    const HttpResponse response = co_await Http::Send({.url = url, .timeout = timeout});
    const std::string error = response.GetError();
    ShowText(error.empty() ? PageText(response.body).substr(0, maxTextBytes)
                           : fmt::format("The page could not be loaded.\n\n{}", error));
}

void LocalWebView::ShowText(std::string text) {
    // The panel may have gone while the fetch was waiting.
    if (!_panel || !_panel->IsShown()) return;
    auto& label = _panel->Get<UiText>("Page/Scroll/Content");
    label.SetText(std::move(text));
    // Returns the list to its starting position, wherever the last text was scrolled to.
    label.GetUiRect().SetAnchoredPosition({});
}

}  // namespace ringside
