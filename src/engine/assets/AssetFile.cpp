/*
 * Gives a loader what it needs around one file: its stem, its companions and the assets that it
 * refers to. LoadJsonAsset passes Resolve on as the resolver, so reading one file can load others
 * midway.
 */
#include "engine/assets/AssetFile.h"

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/core/Files.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateReader.h"

namespace ringside {

std::string_view AssetFile::Stem() const {
    return Files::WithoutExtension(Files::NameOf(name));
}

Ref<Object> AssetFile::Resolve(std::string_view path, const ClassInfo& wanted) const {
    Assets& assets = Service<Assets>();
    // The file's own source comes first, so a bundle's reference prefers the bundle's own content.
    const Ref<AssetSource> holder = source && source->FindFile(path) ? source : assets.FindSource(path);
    if (!holder) throw Error("there is no asset \"{}\"", path);
    // Reported before loading, so that a reference is known even if its load fails.
    assets.onReference(name, *holder->FindFile(path));

    Ref<Object> asset = holder->Load(path, wanted);
    if (!asset) throw Error("\"{}\" is no {}", path, wanted.GetName());
    return asset;
}

std::string AssetFile::ReadBeside(std::string_view relativeName) const {
    // ReadFile looks names up as plain text, so "models/a/../b.bin" must first become
    // "models/b.bin".
    const std::string file = std::filesystem::path(Files::Join(Files::FolderOf(name), relativeName)).lexically_normal();
    return source->ReadFile(file);
}

Ref<TextAsset> AssetFile::AsText() const {
    Ref<TextAsset> text = New<TextAsset>();
    text->name = Stem();
    text->bytes = bytes;
    return text;
}

Ref<Object> LoadJsonAsset(const AssetFile& file) {
    const JsonDocument document(file.bytes, file.name);
    const JsonView root = document.Root();
    if (!root.IsObject() || !root.Find("class")) return file.AsText();

    const ClassInfo& info = JsonReader::ReadClass(root, ClassOf<Object>());
    if (&info == &ClassOf<SceneObject>()) return ReadTemplate(root, file.Stem(), file.GetResolver());
    if (&info == &ClassOf<SceneAsset>()) return New<SceneAsset>(ReadTemplate(root, "", file.GetResolver()));
    return JsonReader(file.GetResolver()).ReadNew(root, ClassOf<Asset>());
}

}  // namespace ringside
