#pragma once

#include "engine/core/SafeList.h"
#include "engine/render/Light.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UiDrawing.h"

namespace ringside {

/// All that there is to draw in this frame.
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

    const Material& GetUnlitMaterial() const { return *_unlit; }
    const Material& GetUiMaterial() const { return *_ui; }

    /// For the frame loop: forgets what was shown for one frame.
    void BeginFrame() {
        uiDrawings.clear();
        looseMeshes.clear();
    }

    // The enabled components, which enter and leave by themselves.
    SafeList<Ref<Camera>> cameras;
    SafeList<Ref<Renderer>> renderers;
    SafeList<Ref<Light>> lights;
    SafeList<Ref<SpriteMask>> masks;

    std::vector<Ref<UiDrawing>> uiDrawings;
    std::vector<LooseMesh> looseMeshes;

private:
    Ref<Material> _unlit = New<Material>(Shader::Find(Shader::unlit));
    Ref<Material> _ui = New<Material>(Shader::Find(Shader::ui));
};

}  // namespace ringside
