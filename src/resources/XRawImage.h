#pragma once

#include "engine/ui/UiImage.h"

namespace ringside {

/// A raw image that loads its texture by path. Each load's reference is given back exactly once: when its picture is
/// replaced, when the image is destroyed, or on arrival when a newer change has overtaken it.
class XRawImage : public UiRawImage {
public:
    static void Describe(Class<XRawImage>& c);

    void ChangeRawImage(std::string newPath) { ChangeRawImageCallBack(std::move(newPath), nullptr); }
    /// `complete` is called just before the new picture shows, and at once when the path is the present one.
    void ChangeRawImageCallBack(std::string newPath, Action complete);
    void TryUnLoadTexture(std::string_view path);
    bool IsChange(std::string_view oldPath, std::string_view newPath) { return oldPath != newPath; }

    /// What is shown or being loaded, and what was before.
    std::string m_RawImagePath;
    std::string m_LastRawImagPath;
    Action m_loadComplete;

private:
    void Awake() override;
    void TearDown() override;

    void LoadRawImage(std::string_view oldPath, std::string newPath, Action action);
    void OnArrival(const std::string& path, uint64_t change, const Ref<Texture>& texture);

    /// The path whose reference the image holds.
    std::string _heldPath;
    uint64_t _changes = 0;
};

}  // namespace ringside
