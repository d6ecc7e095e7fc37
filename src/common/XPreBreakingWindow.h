#pragma once

#include "engine/ui/UiControl.h"
#include "engine/ui/UiText.h"

namespace ringside {

/// The client's one modal dialog. It never closes itself: that is for its callbacks to do.
class XPreBreakingWindow : public Component {
public:
    /// Of the built-in template, and of each open dialog's object.
    static constexpr std::string_view windowName = "UIPreBreakingWindow";

    static void Describe(Class<XPreBreakingWindow>& c);

    /// Opens an empty dialog over the whole canvas. Empty when the template is missing.
    static Ref<XPreBreakingWindow> ShowBreakingWindow();
    /// Closes one of the open dialogs.
    static void CloseBreakingWidnow();

    /// With one button. In both forms, the callbacks of earlier calls stay.
    void ShowBreackingInfo(std::string title, std::string content, std::string buttonText, Action confirmCallback);
    /// With two. An empty title or button text keeps what is there.
    void ShowBreackingInfo(std::string title, std::string content, std::string confirmText, std::string cancleText,
                           Action confirmCallback, Action cancleCallBack);

    void ClearWindowOnClick();
    /// Adds a callback to each button.
    void RefreshWindowOnClick(Action confirmCallback, Action cancleCallBack);
    void CloseMe();

private:
    void FindParts();

    Ref<UiText> _title, _content, _confirmText, _cancleText;
    Ref<Button> _confirm, _cancle;
    bool _isInited = false;
};

/// Puts a copy of a built-in template, under the template's name, on top of the canvas at "UI/Canvas". Empty when there
/// is no such template.
Ref<SceneObject> ShowOnCanvas(std::string_view templateName);

}  // namespace ringside
