#pragma once

#include "engine/core/Services.h"

namespace ringside {

/// The version that the client runs, and the update server's addresses, which follow from the setting "patchRoot".
class XGameConfig {
public:
    /// The CRC-32 of the published resource sheet, for each platform; 0 when it is published only as plain text.
    struct FatChecksumInfo {
        static void Describe(Class<FatChecksumInfo>& c);

        uint32_t android = 0;
        uint32_t ios = 0;
    };

    /// A version, and the update server's version document.
    struct VersionInfo {
        static constexpr int subVersionsPerMain = 10000;

        VersionInfo() : VersionInfo(0, 0) {}
        explicit VersionInfo(int code) : VersionInfo() { SetVersionCode(code); }
        VersionInfo(int main, int sub);

        static void Describe(Class<VersionInfo>& c);

        /// "0.49.0.1"
        std::string GetVersion() const;
        /// "49.1"
        std::string GetShortVersion() const;
        /// Saturates.
        int GetVersionCode() const;
        void SetVersionCode(int code);

        int MainVersion;
        int SubVersion;
        FatChecksumInfo FatChecksumGroup;
        std::string ResRoot;
        std::string ApkUrl;
        std::string IpaUrl;
        /// The document's own text, once it has been fetched.
        std::string versionJson;
    };

    struct iOS_Review_Info {
        static void Describe(Class<iOS_Review_Info>& c) { c.Field("iReview", &iOS_Review_Info::iReview); }

        /// 1 while the build is under review.
        int iReview = 0;
    };

    static constexpr std::string_view versionFileName = "GameVersionInfo.txt";

    XGameConfig();

    static XGameConfig& Instance() { return Service<XGameConfig>(); }
    static std::string MakeVersionRequestUrl() { return Instance().versionRequestUrl; }

    /// For the authoring tools: rewrites the built-in version in the sources at `projectFolder` and, for a positive
    /// version, writes its version document to "game/" beside that folder.
    static void WriteVersion(int version, const std::string& id, const std::string& projectFolder);

    VersionInfo version;
    std::string versionRequestUrl;
    std::string iOS_Review_State_Root;
    std::string iOS_Review_State_File = "version.txt";
    std::string versionRequestForce;
};

}  // namespace ringside
