#pragma once

#include "engine/assets/AssetSource.h"

namespace ringside {

/// The assets of one zip archive. Until it is unloaded, any asset that is loaded may refer to them.
class Bundle : public AssetSource {
public:
    /// Every file in the archive lies under this.
    static constexpr std::string_view assetFolder = "assets/resources/";

    /// The archive's content, by name below `assetFolder`.
    using Contents = std::map<std::string, std::string>;

    Bundle(std::string name, const std::shared_ptr<const Contents>& contents);

    static void Describe(Class<Bundle>& c) { c.Base<AssetSource>(); }

    /// Reads and checks the whole archive off the main thread. A missing or damaged one is logged and gives none.
    static Task<Ref<Bundle>> LoadFromFileAsync(std::string path);
    /// Throws for a damaged archive.
    static Contents Unpack(std::string_view archive);

    /// The archive's file name.
    const std::string& GetName() const { return _name; }

    /// By its whole name in the archive, such as "assets/resources/ui/bag.json". A fault is logged and gives none.
    Task<Ref<Object>> LoadAssetAsync(std::string name, const ClassInfo* wanted);

private:
    std::string _name;
};

}  // namespace ringside
