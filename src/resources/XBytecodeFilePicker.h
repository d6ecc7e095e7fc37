#pragma once

#include "resources/XBufferAsset.h"
#include "resources/XBytecodeBigFileBufferAsset.h"

namespace ringside {

/// Finds a script's bytecode: in the built-in pack, unless an update has put a file in its place.
class XBytecodeFilePicker {
public:
    /// "UI/Login" as "ui@login".
    static std::string KeyOf(std::string_view module);
    /// "bytecode/" and the MD5 of the bytecode folder and the module's key.
    static std::string AssetNameOf(std::string_view folder, std::string_view module);

    static void InitPicker();
    static void ReleasePicker();

    /// From the built-in pack alone.
    static std::optional<std::string> GetBytecodeByFileName(std::string_view fileName);
    static Ref<XBufferAsset> LoadBytecodeAsset(std::string_view fileName);

private:
    Ref<XBytecodeBigFileBufferAsset> asset;
};

}  // namespace ringside
