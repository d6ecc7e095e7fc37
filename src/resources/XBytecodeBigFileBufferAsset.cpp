/*
 * Packs many scripts into one file and reads it back: `Write` puts them end to end behind a JSON
 * index, and the constructor splits the two and builds a lookup by name for `Find`.
 */
#include "resources/XBytecodeBigFileBufferAsset.h"

#include "engine/core/JsonMapper.h"

namespace ringside {

using Pack = XBytecodeBigFileBufferAsset;

void Pack::FileSign::Describe(Class<FileSign>& c) {
    c.Field("FileName", &FileSign::FileName).Field("Offset", &FileSign::Offset).Field("Length", &FileSign::Length);
}

void Pack::Index::Describe(Class<Index>& c) {
    c.Field("holder", &Index::holder).Field("fileSigns", &Index::fileSigns);
}

Pack::XBytecodeBigFileBufferAsset(std::string_view file) {
    // Only the first line break divides the file, so the block may contain others, but the index
    // must not.
    const size_t lineEnd = file.find('\n');
    if (lineEnd == file.npos) throw Error("{} has no index", resourceName);
    _index = FromJson<Index>(file.substr(0, lineEnd), resourceName).value_or(Index());
    _bytes = file.substr(lineEnd + 1);
    size_t keyBytes = 0;
    for (const FileSign& sign : _index.fileSigns) keyBytes += sign.FileName.size();
    _byName.Reserve(_index.fileSigns.size(), keyBytes);
    for (const FileSign& sign : _index.fileSigns) {
        if (!_byName.Find(sign.FileName)) _byName.Set(sign.FileName, sign);
    }
}

std::string Pack::Write(const std::map<std::string, std::string>& scripts) {
    Index index;
    std::string block;
    for (const auto& [fileName, bytecode] : scripts) {
        // The offset is the block's size before the script is added: scripts of 3 and 5 bytes get
        // offsets 0 and 3.
        index.fileSigns.push_back({fileName, static_cast<uint32_t>(block.size()), static_cast<int>(bytecode.size())});
        block += bytecode;
    }
    return ToJson(index) + '\n' + block;
}

const Pack::FileSign* Pack::Find(std::string_view fileName) const {
    return _byName.Find(fileName);
}

}  // namespace ringside
