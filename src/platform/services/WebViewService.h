#pragma once

#include "engine/ui/Listeners.h"

namespace ringside {

/// The one view that shows a web page over the game. Main thread only.
class WebViewService {
public:
    /// From the edges of the screen, in pixels.
    struct Margins {
        int top, bottom, left, right;
    };

    virtual ~WebViewService() = default;

    virtual void Show(const Margins& margins) = 0;
    virtual void Load(const std::string& url) = 0;
    virtual void Close() = 0;
    /// Closes the view and forgets its listener.
    virtual void Dispose() = 0;

    /// Each hears every address as it begins to load.
    Listeners<std::string> onLoadingUrl;
};

}  // namespace ringside
