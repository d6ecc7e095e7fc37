#pragma once

#include <future>

#include "engine/core/Delegate.h"
#include "engine/core/Services.h"

namespace ringside {

/// There is no display, or none with OpenGL ES 3. It ends the frame loop.
class DisplayError : public Error {
public:
    using Error::Error;
};

/// The window and its GL context; in a headless run, a context that draws off screen.
///
/// Neither is made until something is drawn, or until `Prepare` has asked for them. Both then stay up until the process
/// ends, also from one engine to the next: drivers do not take kindly to being closed, and so a texture can be freed at
/// any time.
class Window {
public:
    ~Window();

    /// Sets the making of both going on another thread, for a start that will soon draw: the driver takes longer to
    /// start than most of what comes before the first picture. Nothing is shown until `Open`.
    void Prepare();
    /// Makes the context current on this thread, once it is made. Throws a `DisplayError`, then and at the next try.
    void Open();
    bool IsOpen() const { return _isOpen; }
    /// Whether the window's own framebuffer has depth and a stencil, once it is open.
    bool HasDepth() const { return _isOpen && _hasDepth; }
    /// Minimised, so that drawing would be wasted.
    bool IsHidden() const { return _isHidden; }

    /// Passes on what has happened: pointers to `Input`, the size to `Screen`, closing to `Application`.
    void PollEvents();
    /// Shows what has been drawn into the default framebuffer.
    void Present();

    /// Told true when the window is hidden, and false when it is back.
    Delegate<void(bool)> onPause;

private:
    void SetHidden(bool hidden);

    bool _isOpen = false;
    bool _hasDepth = false;
    bool _isHidden = false;
    /// What `Prepare` has set going.
    std::future<void> _making;
};

/// The system's clipboard. Without a window it only remembers.
class Clipboard {
public:
    static void SetText(std::string text);
    /// What was last set.
    static const std::string& GetText() { return Service<Clipboard>()._text; }

private:
    std::string _text;
};

}  // namespace ringside
