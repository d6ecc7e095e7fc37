#pragma once

#include "engine/assets/AssetSource.h"
#include "engine/core/JsonMapper.h"

namespace ringside {

/// What a loader makes an asset of.
struct AssetFile {
    /// Empty for bytes from elsewhere.
    Ref<AssetSource> source;
    /// With its folder and extension.
    std::string name;
    std::string bytes;

    /// The name without folder and extension.
    std::string_view Stem() const;

    /// The asset that this file refers to as `path`: from its own source, a loaded bundle or the built-in resources.
    /// Throws when there is none. It is by these calls that the packer learns what depends on what.
    Ref<Object> Resolve(std::string_view path, const ClassInfo& wanted) const;
    JsonReader::Resolver GetResolver() const { return std::bind_front(&AssetFile::Resolve, this); }

    /// The bytes of a companion file in the same source, named relative to this one.
    std::string ReadBeside(std::string_view relativeName) const;

    Ref<TextAsset> AsText() const;
};

/// The loader of ".json": a template, a scene or any described asset, as its "class" says; a text asset without one.
Ref<Object> LoadJsonAsset(const AssetFile& file);

}  // namespace ringside
