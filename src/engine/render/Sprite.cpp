/*
 * Describes rectangles of textures, and binds sprites to an atlas that arrives later. `GetTexture`
 * starts the late binding: it asks the request hook for the atlas by name, and the answer copies
 * the packed sprite's values through `BindTo`. An atlas gives its sprites their names and its one
 * texture in `OnLoaded`.
 */
#include "engine/render/Sprite.h"

namespace ringside {

void Sprite::Describe(Class<Sprite>& c) {
    c.Base<Asset>()
        .Field("texture", &Sprite::_texture, Access::SavedReadOnly)
        .Field("atlas", &Sprite::_atlasName, Access::SavedOnly)
        .Field("rect", &Sprite::rect, Access::SavedReadOnly)
        .Field("border", &Sprite::border, Access::SavedReadOnly)
        .Field("pivot", &Sprite::pivot, Access::SavedReadOnly)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit, Access::SavedReadOnly)
        .Function("Create", &Create);
}

Ref<Sprite> Sprite::Create(const Ref<Texture>& texture) {
    const Ref<Sprite> sprite = New<Sprite>();
    sprite->name = texture->name;
    sprite->_texture = texture;
    // The rect is still empty here, so this sets it to the whole texture: {0, 0, 64, 32} for one
    // of 64 by 32 pixels.
    sprite->OnLoaded();
    return sprite;
}

const Ref<Texture>& Sprite::GetTexture() {
    // While no hook is set, `_hasAsked` stays false, so a later call can still ask.
    if (_texture || _atlasName.empty() || _hasAsked || !SpriteAtlas::OnRequest()) return _texture;

    // Must be set before the call, as the hook may answer at once and `BindTo` then resets the
    // flag. After an empty answer or a missing sprite it stays true, and the request is not
    // repeated.
    _hasAsked = true;
    SpriteAtlas::OnRequest()(_atlasName, [self = Ref(this)](const Ref<SpriteAtlas>& atlas) {
        if (!self || !atlas) return;
        const Ref<Sprite> packed = atlas->GetSprite(self->name);
        if (!packed) return Log::Error("the atlas {} has no sprite \"{}\"", atlas->name, self->name);
        self->BindTo(*packed);
    });
    return _texture;
}

Rect Sprite::GetUvRect() const {
    // A size of 1 avoids a division by zero while there is no texture. In a texture 256 pixels
    // wide, x = 32 and width = 64 become 0.125 and 0.25.
    const Vector2 size = _texture ? _texture->GetSize() : Vector2(1);
    return {rect.x / size.x, rect.y / size.y, rect.width / size.x, rect.height / size.y};
}

void Sprite::OnLoaded() {
    // Written as a negation so that NaN is refused too.
    if (!(pixelsPerUnit > 0)) throw Error("pixelsPerUnit must be above 0");
    if (_texture && rect == Rect()) rect = {0, 0, _texture->GetSize().x, _texture->GetSize().y};
}

void Sprite::BindTo(const Sprite& packed) {
    _texture = packed._texture;
    rect = packed.rect;
    border = packed.border;
    pivot = packed.pivot;
    pixelsPerUnit = packed.pixelsPerUnit;
    // Should the atlas be unloaded, the sprite asks again.
    _hasAsked = !_texture;
}

void SpriteAtlas::Describe(Class<SpriteAtlas>& c) {
    c.Base<Asset>()
        .Field("texture", &SpriteAtlas::_texture, Access::SavedReadOnly)
        .Field("sprites", &SpriteAtlas::_sprites, Access::SavedOnly)
        .Method<&SpriteAtlas::GetSprite>("GetSprite");
}

SpriteAtlas::RequestHook& SpriteAtlas::OnRequest() {
    // A type of its own keeps this hook apart from other services.
    struct Hook {
        RequestHook function;
    };
    return Service<Hook>().function;
}

Ref<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    const auto found = _sprites.find(spriteName);
    return found == _sprites.end() ? nullptr : found->second;
}

bool SpriteAtlas::HasPartInUse() const {
    // The map itself holds one reference to each sprite, so a count above 1 means that something
    // else holds it as well.
    return std::ranges::any_of(_sprites, [](const auto& entry) { return entry.second->GetReferenceCount() > 1; });
}

void SpriteAtlas::OnLoaded() {
    for (const auto& [spriteName, sprite] : _sprites) {
        sprite->name = spriteName;
        sprite->_texture = _texture;
    }
}

}  // namespace ringside
