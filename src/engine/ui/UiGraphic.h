#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/UiComponent.h"

namespace ringside {

/// Something that a canvas draws in its object's rectangle, and that a finger can hit there.
class UiGraphic : public UiComponent {
public:
    static void Describe(Class<UiGraphic>& c);

    /// Adds four vertices, clockwise from the top left, and their two triangles.
    static void AddQuad(Mesh& mesh, const Rect& place, const Rect& uv, const Color& color);

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { Change(_color, color); }

    /// Has the mesh built anew before it is next drawn.
    void MarkDirty() { _dirty = true; }
    /// In local space and with the mesh effects applied. It is rebuilt only after a change.
    const Mesh& GetMesh();
    /// Empty for plain colour.
    virtual Ref<Texture> GetTexture() = 0;

    /// Empty for the default one.
    Ref<Material> material;
    /// Whether fingers hit it or pass through.
    bool raycastTarget = true;
    /// Multiplies the finished mesh. It is the controls' way to show their state.
    Color tint = Color::White();

protected:
    UiGraphic() = default;

    virtual void BuildMesh(Mesh& mesh, const Rect& rect) = 0;
    /// Whether something other than the graphic's own setters and its rectangle has outdated the mesh.
    virtual bool IsOutdated() { return false; }

    /// True when the value is new.
    template <class T>
    bool Change(T& field, T value) {
        if (field == value) return false;
        field = std::move(value);
        return _dirty = true;
    }

private:
    Ref<Mesh> _mesh;
    Rect _builtFor;
    Color _color = Color::White();
    bool _dirty = true;
};

/// Changes the mesh of the graphic on its object each time that is built. Effects apply in their order.
class UiMeshEffect : public UiComponent {
public:
    static void Describe(Class<UiMeshEffect>& c);

    /// It must call nothing back and leave the scene alone.
    virtual void ModifyMesh(Mesh& mesh) = 0;

protected:
    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }

    void MarkDirty();
};

/// Draws copies of the mesh in one colour around it.
class UiOutline : public UiMeshEffect {
public:
    static void Describe(Class<UiOutline>& c);

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color);
    Vector2 GetDistance() const { return _distance; }
    void SetDistance(Vector2 distance);

    void ModifyMesh(Mesh& mesh) override;

private:
    Color _color = {0, 0, 0, 0.5f};
    Vector2 _distance = {1, 1};
};

}  // namespace ringside
