#pragma once

#include "engine/core/SafeList.h"
#include "engine/render/Light.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UiDrawing.h"

namespace ringside {

/// How a camera is drawn on demand.
struct RenderOptions {
    /// For a view that mirrors the world.
    bool invertCulling = false;
    /// Shaders read it as "_PixelLights".
    bool pixelLights = true;
    /// In the target's pixels: only what falls inside is drawn. A clear still covers the whole target.
    std::optional<Rect> clip;
};

/// All that there is to draw in this frame, and the drawing of it.
///
/// A picture follows from the state of the world alone, so a headless run draws only the frames that somebody looks at:
/// those that `ReadScreen` asks for, and those in which a camera has a command list.
class Graphics {
public:
    struct LooseMesh {
        Ref<Mesh> mesh;
        Matrix4 matrix;
        Ref<Material> material;
        int layer = 0;
    };

    /// Shows a canvas in this frame.
    static void DrawUi(Ref<UiDrawing> drawing) { Service<Graphics>().uiDrawings.push_back(std::move(drawing)); }
    /// Shows every submesh in this frame, to each camera that sees `layer`.
    static void DrawMesh(Ref<Mesh> mesh, const Matrix4& matrix, Ref<Material> material, int layer) {
        Service<Graphics>().looseMeshes.push_back({std::move(mesh), matrix, std::move(material), layer});
    }

    /// Draws one camera now, whether or not it is enabled.
    static void Render(Camera& camera, const RenderOptions& options = {});

    /// Draws the screen as the world now stands, and gives its pixels.
    static Image ReadScreen();
    static Image ReadPixels(RenderTexture& texture);
    /// Of the last frame that was drawn.
    static int GetDrawCallCount() { return Service<Graphics>()._drawCalls; }

    const Material& GetUnlitMaterial() const { return *_unlit; }
    const Material& GetUiMaterial() const { return *_ui; }

    // For the frame loop.
    /// Forgets what was shown for one frame.
    void BeginFrame();
    /// Throws a `DisplayError` when there is something to show and nothing to show it on.
    void EndFrame();

    // The enabled components, which enter and leave by themselves.
    SafeList<Ref<Camera>> cameras;
    SafeList<Ref<Renderer>> renderers;
    SafeList<Ref<Light>> lights;
    SafeList<Ref<SpriteMask>> masks;

    /// Called just before the cameras of a frame draw, when everything has its final place, and not at all for a frame
    /// that is not drawn. For work that only feeds the picture.
    SafeList<Action> beforeDrawing;

    std::vector<Ref<UiDrawing>> uiDrawings;
    std::vector<LooseMesh> looseMeshes;

private:
    static int ScreenSamples();
    /// What frames are drawn into when somebody reads them, or when the window cannot take them.
    RenderTexture& GetScreen();
    void DrawFrame(RenderTexture& frame);

    Ref<Material> _unlit = New<Material>(Shader::Find(Shader::unlit));
    Ref<Material> _ui = New<Material>(Shader::Find(Shader::ui));
    Ref<RenderTexture> _screen;
    /// Stands for the window itself.
    Ref<RenderTexture> _window;
    std::vector<Ref<Camera>> _byDepth;
    int _drawCalls = 0;
};

}  // namespace ringside
