/*
 * Writes analytics and attribution calls to local files, one JSON object to a line. Both paths
 * build their text first and end in `AppendLine`, which opens the file anew for each line, so no
 * file handle is kept between calls.
 */
#include "platform/local/LocalAnalytics.h"

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/script/LuaJson.h"

namespace ringside {
namespace {

constexpr std::string_view analyticsFile = "analytics.jsonl";

void AppendLine(std::string_view name, const std::string& line) {
    Guarded([&] {
        const std::string path = Application::LocalFile(name);
        Files::MakeFolders(std::string(Files::FolderOf(path)));
        File(path, File::Mode::Append).Write(line + '\n');
    });
}

}  // namespace

void LocalAnalytics::Start(const std::string& appKey, const std::string& channel) {
    JsonWriter line;
    line.BeginObject().Key("appKey").String(appKey).Key("channel").String(channel).EndObject();
    AppendLine(analyticsFile, line.GetText());
}

// Absent parameters leave the key out, whereas an empty map is written as an empty object.
void LocalAnalytics::RecordEvent(const std::string& id, const std::optional<Parameters>& parameters) {
    JsonWriter line;
    line.BeginObject().Key("event").String(id);
    if (parameters) {
        line.Key("parameters").BeginObject();
        for (const auto& [name, text] : *parameters) line.Key(name).String(text);
        line.EndObject();
    }
    line.EndObject();
    if (_logs) Log::Info("analytics: {}", line.GetText());
    AppendLine(analyticsFile, line.GetText());
}

// A call of `onEventPurchase` with true and "a" becomes
// {"event":"onEventPurchase","values":[true,"a"]}. The values are converted to JSON, but the
// method name goes in as it is, so it must need no escaping. The caller gets an empty value back.
Value RecordAttribution(std::string_view method, const std::vector<Value>& args) {
    std::string values;
    for (const Value& value : args) values += (values.empty() ? "" : ",") + ValueToJson(value);
    AppendLine("attribution.jsonl", fmt::format(R"({{"event":"{}","values":[{}]}})", method, values));
    return {};
}

}  // namespace ringside
