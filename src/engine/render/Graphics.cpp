#include "engine/render/Graphics.h"

#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/render/CommandList.h"
#include "engine/render/Painter.h"

namespace ringside {

void Graphics::Render(Camera& camera, const RenderOptions& options) {
    RenderTexture& target = camera.targetTexture ? *camera.targetTexture : Service<Graphics>().GetScreen();
    Service<Painter>().PaintCamera(camera, target, options);
    for (const Ref<CommandList>& list : camera.commandLists) Guarded([&] { list->Execute(target); });
}

Image Graphics::ReadScreen() {
    Graphics& graphics = Service<Graphics>();
    graphics.DrawFrame(graphics.GetScreen());
    Image image = ReadPixels(graphics.GetScreen());
    // Through a local pointer and size: a byte stored through the vector's own might be its own pointer, which the
    // compiler would then read again at each pixel.
    uint8_t* const bytes = image.bytes.data();
    for (size_t alpha = 3, size = image.bytes.size(); alpha < size; alpha += 4) bytes[alpha] = 255;
    return image;
}

Image Graphics::ReadPixels(RenderTexture& texture) {
    return Service<Gpu>().Read(texture);
}

void Graphics::BeginFrame() {
    uiDrawings.clear();
    looseMeshes.clear();
}

void Graphics::EndFrame() {
    Window& window = Service<Window>();
    const bool hasContent = !cameras.Empty() || !uiDrawings.empty();
    const bool isSeen = !Application::Options().headless && !window.IsHidden() && (hasContent || window.IsOpen());
    bool isCaptured = false;
    cameras.ForEach([&](const Ref<Camera>& camera) { isCaptured |= !camera->commandLists.empty(); });

    if (!isSeen) {
        if (isCaptured) DrawFrame(GetScreen());
        return;
    }
    // Straight into the window, unless a command list reads the frame or the screen smooths edges with samples that
    // the window does not have.
    Gpu& gpu = Service<Gpu>();
    if (!isCaptured && ScreenSamples() == 1 && window.HasDepth()) {
        if (!_window || _window->GetSize() != Screen::Size()) {
            _window = RenderTexture::Window(Screen::Width(), Screen::Height(), true);
        }
        DrawFrame(*_window);
    } else {
        DrawFrame(GetScreen());
        gpu.Present(GetScreen());
    }
    window.Present();
}

int Graphics::ScreenSamples() {
    // Smooth edges are nearly free on a graphics card. Headless pictures are to be alike on every machine.
    const bool smooth = !Application::Options().headless && !Service<Gpu>().IsSoftware();
    return Settings::Get("antiAliasing", smooth ? 4 : 1);
}

RenderTexture& Graphics::GetScreen() {
    if (!_screen || _screen->GetSize() != Screen::Size()) {
        _screen = New<RenderTexture>(Screen::Width(), Screen::Height(), true, ScreenSamples());
    }
    return *_screen;
}

void Graphics::DrawFrame(RenderTexture& frame) {
    Gpu& gpu = Service<Gpu>();
    const int callsBefore = gpu.GetDrawCallCount();
    beforeDrawing.ForEach([](const Action& action) { action.Try(); });

    _byDepth.clear();
    cameras.ForEach([&](const Ref<Camera>& camera) {
        const auto isLater = [&](const Ref<Camera>& other) { return other->depth > camera->depth; };
        _byDepth.insert(std::ranges::find_if(_byDepth, isLater), camera);
    });

    Painter& painter = Service<Painter>();
    gpu.SetTarget(frame);
    gpu.ClearColor({0, 0, 0, 1});
    gpu.ClearDepth();
    for (const Ref<Camera>& camera : _byDepth) {
        RenderTexture& target = camera->targetTexture ? *camera->targetTexture : frame;
        painter.PaintCamera(*camera, target, {});
        for (const Ref<CommandList>& list : camera->commandLists) Guarded([&] { list->Execute(target); });
    }
    painter.PaintOverlays(frame);
    painter.EndFrame();
    gpu.EndFrame();

    _byDepth.clear();
    _drawCalls = gpu.GetDrawCallCount() - callsBefore;
}

}  // namespace ringside
