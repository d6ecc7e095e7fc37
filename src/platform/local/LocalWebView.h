#pragma once

#include "platform/local/StandInPanel.h"
#include "platform/services/WebViewService.h"

namespace ringside {

/// Fetches the page and shows its text, or why it did not come, in a list that scrolls.
class LocalWebView final : public WebViewService {
public:
    void Show(const Margins& margins) override;
    void Load(const std::string& url) override;
    void Close() override;
    void Dispose() override;

private:
    Task<> Fetch(std::string url);
    void ShowText(std::string text);

    std::optional<StandInPanel> _panel;
    Task<> _fetching;
};

}  // namespace ringside
