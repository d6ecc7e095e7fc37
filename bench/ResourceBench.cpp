/*
 * Checks that reading a resource sheet costs little more than parsing its JSON, and that finding a
 * name costs about the same in a table of 20000 entries as in one of 100. Names are derived from
 * an index, so the first hundred are the same in every table, and both sides of a comparison look
 * up the same hundred strings.
 */
#include "Measure.h"
#include "common/Hashes.h"
#include "engine/core/Files.h"
#include "engine/core/JsonMapper.h"
#include "resources/XBytecodeBigFileBufferAsset.h"
#include "resources/XSheet/XResourceSheet.h"
#include "support/World.h"

namespace ringside {
namespace {

constexpr int few = 100;
constexpr int many = 20000;
// "The same", give or take what the larger table costs in cache misses.
constexpr double sameCost = 1.25;

std::string NameOf(int index) {
    return "bytecode/" + Hashes::Md5Sum(std::to_string(index));
}

XResourceSheet SheetOf(int count) {
    XResourceSheet sheet;
    for (int i = 0; i < count; ++i) {
        XResourceSheet::XFile file;
        file.name = NameOf(i) + ".bytes";
        file.checksum = Hashes::CrcHash(file.name);
        sheet.Add(file);
    }
    return sheet;
}

XBytecodeBigFileBufferAsset PackOf(int count) {
    std::map<std::string, std::string> scripts;
    for (int i = 0; i < count; ++i) scripts[NameOf(i)] = "bytecode";
    return XBytecodeBigFileBufferAsset(XBytecodeBigFileBufferAsset::Write(scripts));
}

// The work holds its own names but only a reference to the table. The callers pass temporaries,
// which live until the whole Compare call is over; work that is kept for longer would be left with
// a dead table.
template <class Table>
Work FindEachOfFew(const Table& table) {
    std::vector<std::string> names;
    for (int i = 0; i < few; ++i) names.push_back(NameOf(i));
    return [&table, names] {
        for (const std::string& name : names) benchmark::DoNotOptimize(table.Find(name));
    };
}

void SheetRead(benchmark::State& state) {
    World world;
    SheetOf(many).Save("", true);
    // Read once beforehand, so that the floor is parsing alone.
    const std::string text = Files::Read(XResourceSheet::ExtPath());
    Compare(state, 1.5, [] { XResourceSheet::Instance().Initialize(); }, [&] { JsonDocument(text, ""); });
}
BENCHMARK(SheetRead)->Iterations(15);

void SheetFind(benchmark::State& state) {
    Compare(state, sameCost, FindEachOfFew(SheetOf(many)), FindEachOfFew(SheetOf(few)), few);
}
BENCHMARK(SheetFind)->Iterations(20000);

void ScriptLookup(benchmark::State& state) {
    Compare(state, sameCost, FindEachOfFew(PackOf(many)), FindEachOfFew(PackOf(few)), few);
}
BENCHMARK(ScriptLookup)->Iterations(20000);

}  // namespace
}  // namespace ringside
