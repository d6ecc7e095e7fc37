/*
 * Serves script bytecode by name, from one pack held in memory for built-in scripts and from
 * `XRes` for others. `InitPicker` must have loaded the pack first; without it, `LoadBytecodeAsset`
 * sends built-in scripts to `XRes` too.
 */
#include "resources/XBytecodeFilePicker.h"

#include "common/Hashes.h"
#include "engine/assets/Assets.h"
#include "resources/XRes.h"
#include "resources/XSheet/XResourceSheet.h"

namespace ringside {

std::string XBytecodeFilePicker::KeyOf(std::string_view module) {
    // "UI/Main" becomes "ui@main".
    return Text::ToLower(Text::Replace(module, "/", "@"));
}

std::string XBytecodeFilePicker::AssetNameOf(std::string_view folder, std::string_view module) {
    return fmt::format("bytecode/{0}", Hashes::Md5Sum(fmt::format("{}/{}", folder, KeyOf(module))));
}

void XBytecodeFilePicker::InitPicker() {
    // `pack` refers to the service's own field. It is cleared first, so a failed load leaves no
    // older pack in use.
    auto& pack = Service<XBytecodeFilePicker>().asset = nullptr;
    if (const auto file = Assets::Load<TextAsset>(XBytecodeBigFileBufferAsset::resourceName)) {
        Guarded([&] { pack = New<XBytecodeBigFileBufferAsset>(file->bytes); });
    }
    if (pack) {
        Log::Info("InitPicker Success!");
    } else {
        Log::Error("Highest alert XBytecodeBigFileBufferAsset NULL");
    }
}

void XBytecodeFilePicker::ReleasePicker() {
    Service<XBytecodeFilePicker>().asset = nullptr;
}

std::optional<std::string> XBytecodeFilePicker::GetBytecodeByFileName(std::string_view fileName) {
    const auto& pack = Service<XBytecodeFilePicker>().asset;
    if (!pack) return std::nullopt;

    const auto* sign = pack->Find(fileName);
    if (!sign) {
        Log::Error("Highest alert!!! Can't find bytecode file :  {}", fileName);
        return std::nullopt;
    }
    // `Find` does not check ranges. A negative length is ruled out before the cast would make it
    // huge. In a block of 8 bytes, offset 3 with length 5 passes, and length 6 is refused.
    if (sign->Length < 0 || size_t{sign->Offset} + static_cast<size_t>(sign->Length) > pack->BigBytes().size()) {
        Log::Error("The bytecode of {} lies outside the pack", fileName);
        return std::nullopt;
    }
    return pack->BigBytes().substr(sign->Offset, static_cast<size_t>(sign->Length));
}

Ref<XBufferAsset> XBytecodeFilePicker::LoadBytecodeAsset(std::string_view fileName) {
    const auto* info = XResourceSheet::Instance().Find(Text::ToLower(fileName));
    const bool isBuiltIn = info && info->locationType == XResourceSheet::XLocationType::Resource;
    if (!isBuiltIn || !Service<XBytecodeFilePicker>().asset) return XRes::Load<XBufferAsset>(fileName);

    std::optional<std::string> bytecode = GetBytecodeByFileName(fileName);
    // A built-in script that the pack lacks gives null; `XRes` is not tried for it.
    return bytecode ? XBufferAsset::From(std::move(*bytecode)) : nullptr;
}

}  // namespace ringside
