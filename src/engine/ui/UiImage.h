#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/UiGraphic.h"

namespace ringside {

/// A sprite, or without one a plain rectangle of its colour. A late-bound sprite shows once its atlas is there.
class UiImage : public UiGraphic {
public:
    enum class Type {
        Simple,
        /// The sprite's border keeps its size, one unit to the pixel, and the rest stretches.
        Sliced,
        /// Sliced, and only the share `fillAmount` of it shows.
        Filled,
    };
    /// `Radial` goes clockwise from the top, and does not slice.
    enum class FillMethod { FromLeft, FromRight, FromBottom, FromTop, Radial };

    static void Describe(Class<UiImage>& c);

    const Ref<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(const Ref<Sprite>& sprite) { Change(_sprite, sprite); }
    Type GetType() const { return _type; }
    void SetType(Type type) { Change(_type, type); }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { Change(_fillMethod, method); }
    float GetFillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { Change(_fillAmount, Clamp01(amount)); }

    Ref<Texture> GetTexture() override { return _sprite ? _sprite->GetTexture() : nullptr; }

private:
    void BuildMesh(Mesh& mesh, const Rect& rect) override;
    bool IsOutdated() override;

    /// Adds what lies within `shown` of the nine slices.
    void AddSlices(Mesh& mesh, const Rect& rect, const Rect& shown) const;
    void AddFan(Mesh& mesh, const Rect& rect) const;

    Ref<Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::FromLeft;
    float _fillAmount = 1;
    bool _hadTexture = false;
};

/// A texture, or without one a plain rectangle of its colour.
class UiRawImage : public UiGraphic {
public:
    static void Describe(Class<UiRawImage>& c);

    Ref<Texture> GetTexture() override { return _texture; }
    void SetTexture(const Ref<Texture>& texture) { _texture = texture; }
    /// The part of the texture that shows.
    const Rect& GetUvRect() const { return _uvRect; }
    void SetUvRect(const Rect& rect) { Change(_uvRect, rect); }

protected:
    void BuildMesh(Mesh& mesh, const Rect& rect) override { AddQuad(mesh, rect, _uvRect, GetColor()); }

private:
    Ref<Texture> _texture;
    Rect _uvRect = {0, 0, 1, 1};
};

}  // namespace ringside
