#include "common/XPrefs.h"

#include "common/GLog.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/JsonMapper.h"

namespace ringside {
namespace {

XPrefs::PrefsData& Data() {
    return Service<XPrefs::PrefsData>();
}

std::string Path() {
    return Files::Join(Application::DataFolder(), XPrefs::fileName);
}

template <class T>
T ValueOr(const std::map<std::string, T>& values, const std::string& key, const T& fallback) {
    const auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
}

}  // namespace

void XPrefs::PrefsData::Describe(Class<PrefsData>& c) {
    c.Field("IntPrefs", &PrefsData::IntPrefs).Field("StrPrefs", &PrefsData::StrPrefs);
}

void XPrefs::Describe(Class<XPrefs>& c) {
    c.Constructor<>()
        .Function("GetInt", &GetInt, 0)
        .Function("SetInt", &SetInt)
        .Function("GetString", &GetString, "")
        .Function("SetString", &SetString)
        .Function("Load", &Load)
        .Function("Save", &Save)
        .Function("Clear", &Clear);
}

int XPrefs::GetInt(const std::string& key, int defaultValue) {
    return ValueOr(Data().IntPrefs, key, defaultValue);
}

void XPrefs::SetInt(const std::string& key, int value) {
    Data().IntPrefs[key] = value;
}

std::string XPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return ValueOr(Data().StrPrefs, key, defaultValue);
}

void XPrefs::SetString(const std::string& key, const std::string& value) {
    Data().StrPrefs[key] = value;
}

void XPrefs::Load() {
    if (!Files::Exists(Path())) return;
    try {
        if (auto prefsData = FromJson<PrefsData>(Files::Read(Path()), Path())) Data() = std::move(*prefsData);
    } catch (const Error& error) {
        GLog::LogError("The preferences cannot be read. {0}", error.what());
    }
}

void XPrefs::Save() {
    try {
        Files::Replace(Path(), ToJson(Data(), true));
    } catch (const FileError& error) {
        Log::Warning("{}", error.what());
        GLog::LogError("gamePrefs preferences file create error");
    }
}

void XPrefs::Clear() {
    Data() = {};
    Save();
}

}  // namespace ringside
