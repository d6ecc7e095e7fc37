#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Text.h"
#include "resources/XSheet/XAssetIndex.h"

namespace ringside {

/// Every built-in script in one block, with an index of named slices.
///
/// Its file is the index as one line of JSON, followed by the block.
class XBytecodeBigFileBufferAsset : public Asset {
public:
    struct FileSign {
        static void Describe(Class<FileSign>& c);

        std::string FileName;
        uint32_t Offset = 0;
        int Length = 0;
    };

    static constexpr std::string_view resourceName = "xbytecodebigfilebufferasset";

    /// Throws when the index cannot be read.
    explicit XBytecodeBigFileBufferAsset(std::string_view file);

    static void Describe(Class<XBytecodeBigFileBufferAsset>& c) { c.Base<Asset>(); }

    /// The file that holds these scripts, by asset name.
    static std::string Write(const std::map<std::string, std::string>& scripts);

    const std::string& Holder() const { return _index.holder; }
    const std::vector<FileSign>& FileSigns() const { return _index.fileSigns; }
    const std::string& BigBytes() const { return _bytes; }

    /// The first entry of that name. Its range is as the file gave it, unchecked.
    const FileSign* Find(std::string_view fileName) const;

private:
    struct Index {
        static void Describe(Class<Index>& c);

        std::string holder;
        std::vector<FileSign> fileSigns;
    };

    Index _index;
    std::string _bytes;
    /// The first entry of each name, as it stands in the list.
    XAssetIndex<FileSign> _byName;
};

}  // namespace ringside
