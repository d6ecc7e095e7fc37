#include "common/XGameConfig.h"

#include "common/XGameVersion.h"
#include "engine/core/Files.h"
#include "engine/core/Settings.h"

namespace ringside {
namespace {

constexpr std::string_view versionHeader = R"(#pragma once

// Written by `ringside-content version`.
namespace ringside::XGameVersion {{

inline constexpr int code = {};
inline constexpr const char* identifier = {};

}}  // namespace ringside::XGameVersion
)";

/// Always ends in "/".
std::string PatchRoot() {
    const std::string root = Settings::Get("patchRoot");
    return root.ends_with('/') ? root : root + '/';
}

}  // namespace

void XGameConfig::FatChecksumInfo::Describe(Class<FatChecksumInfo>& c) {
    c.Field("android", &FatChecksumInfo::android).Field("ios", &FatChecksumInfo::ios);
}

XGameConfig::VersionInfo::VersionInfo(int main, int sub)
    : MainVersion(main), SubVersion(sub), ResRoot(PatchRoot()), ApkUrl(Settings::Get("storePage")) {}

void XGameConfig::VersionInfo::Describe(Class<VersionInfo>& c) {
    c.Field("MainVersion", &VersionInfo::MainVersion)
        .Field("SubVersion", &VersionInfo::SubVersion)
        .Field("FatChecksumGroup", &VersionInfo::FatChecksumGroup)
        .Field("ResRoot", &VersionInfo::ResRoot)
        .Field("ApkUrl", &VersionInfo::ApkUrl)
        .Field("IpaUrl", &VersionInfo::IpaUrl)
        .Field("versionJson", &VersionInfo::versionJson);
}

std::string XGameConfig::VersionInfo::GetVersion() const {
    return fmt::format("{0}.{1}.{2}.{3}", MainVersion / 100, MainVersion % 100, SubVersion / 100, SubVersion % 100);
}

std::string XGameConfig::VersionInfo::GetShortVersion() const {
    return fmt::format("{0}.{1}", MainVersion, SubVersion);
}

int XGameConfig::VersionInfo::GetVersionCode() const {
    return TruncateToInt(static_cast<double>(MainVersion) * subVersionsPerMain + SubVersion);
}

void XGameConfig::VersionInfo::SetVersionCode(int code) {
    MainVersion = code / subVersionsPerMain;
    SubVersion = code % subVersionsPerMain;
}

XGameConfig::XGameConfig()
    : version(XGameVersion::code),
      versionRequestUrl(Files::Join(PatchRoot(), versionFileName)),
      iOS_Review_State_Root(PatchRoot()) {
    iOS_Review_State_Root.pop_back();
}

void XGameConfig::WriteVersion(int version, const std::string& id, const std::string& projectFolder) {
    const std::string header = Files::Join(projectFolder, "src/common/XGameVersion.h");
    if (!Files::Exists(header)) throw Error("{} does not hold the client's sources", projectFolder);
    Files::Replace(header, fmt::format(versionHeader, version, ToJson(id)));

    if (version <= 0) return;
    Files::Replace(Files::Join(Files::Join(projectFolder, "../game"), versionFileName),
                   ToJson(VersionInfo(version), true));
}

}  // namespace ringside
