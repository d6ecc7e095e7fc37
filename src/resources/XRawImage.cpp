/*
 * Loads a texture by path and shows it, while scripts may change the path again before it arrives.
 * LoadRawImage numbers each change, and OnArrival accepts only the result of the latest one.
 * `_heldPath` names the reference to give back when the picture is replaced or torn down.
 */
#include "resources/XRawImage.h"

#include "resources/XRes.h"

namespace ringside {

void XRawImage::Describe(Class<XRawImage>& c) {
    c.Base<UiRawImage>()
        .Field("m_RawImagePath", &XRawImage::m_RawImagePath)
        .Field("m_LastRawImagPath", &XRawImage::m_LastRawImagPath, Access::ScriptOnly)
        .Field("m_loadComplete", &XRawImage::m_loadComplete, Access::WriteOnly)
        .Method<&XRawImage::ChangeRawImage>("ChangeRawImage")
        .Method<&XRawImage::ChangeRawImageCallBack>("ChangeRawImageCallBack")
        .Method<&XRawImage::TryUnLoadTexture>("TryUnLoadTexture")
        .Method<&XRawImage::IsChange>("IsChange");
}

void XRawImage::ChangeRawImageCallBack(std::string newPath, Action complete) {
    LoadRawImage(m_RawImagePath, std::move(newPath), std::move(complete));
}

void XRawImage::TryUnLoadTexture(std::string_view path) {
    if (!path.empty()) XRes::TryUnloadAsset(path);
}

void XRawImage::Awake() {
    // A script may have started a load while the object was still inactive.
    if (_changes == 0) LoadRawImage("", m_RawImagePath, nullptr);
}

void XRawImage::TearDown() {
    UiRawImage::TearDown();
    // With the path empty, a load still under way no longer matches in OnArrival and gives its
    // reference back there.
    m_RawImagePath.clear();
    TryUnLoadTexture(std::exchange(_heldPath, ""));
}

void XRawImage::LoadRawImage(std::string_view oldPath, std::string newPath, Action action) {
    if (newPath.empty()) return Log::Warning("Load RawIamge Faild path={0}", newPath);
    // `oldPath` may be a view of m_RawImagePath, so it must be read before the exchange below
    // changes that string.
    if (!IsChange(oldPath, newPath)) return action();
    if (!IsAlive()) return;

    m_LastRawImagPath = std::exchange(m_RawImagePath, newPath);
    m_loadComplete = std::move(action);
    XRes::LoadAsync(newPath, &ClassOf<Texture>(),
                    [self = Ref(this), newPath, change = ++_changes](const Ref<Object>& asset) {
                        self->OnArrival(newPath, change, Cast<Texture>(asset));
                    });
}

void XRawImage::OnArrival(const std::string& path, uint64_t change, const Ref<Texture>& texture) {
    // The path alone is not enough: after changes to A, B and A again, the first A arrives as
    // change 1 while `_changes` is 3, and its extra reference goes back.
    if (change != _changes || m_RawImagePath != path) return TryUnLoadTexture(path);
    TryUnLoadTexture(std::exchange(_heldPath, path));
    // The callback is taken out before it runs, so that a load it starts can store its own. It may
    // also destroy the image, hence the test that follows.
    if (const Action complete = std::exchange(m_loadComplete, nullptr)) complete.Try();
    if (IsAlive()) SetTexture(texture);
}

}  // namespace ringside
