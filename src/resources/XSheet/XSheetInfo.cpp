// The sheet's file format.

#include <set>

#include "common/XPrefs.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/JsonMapper.h"
#include "resources/XSheet/XResourceSheet.h"

namespace ringside {
namespace {

using Sheet = XResourceSheet;

// Binds the fields that the three kinds share, for reading and writing alike. `entryType` is left
// out because the constructor of each kind sets it. A field added here also needs its key in
// `fieldKeys` and a case in `ReadField`; without them `ReadEntry` would skip it as unknown and
// leave its default.
template <class Entry>
void DescribeEntry(Class<Entry>& c) {
    c.Field("checksum", &Entry::checksum)
        .Field("name", &Entry::name)
        .Field("size", &Entry::size)
        .Field("locationType", &Entry::locationType)
        .Field("cacheType", &Entry::cacheType)
        .Field("compressType", &Entry::compressType)
        .Field("packType", &Entry::packType);
}

/// Whether a download of that name would land on something that the client keeps in the data folder for itself.
bool IsReserved(std::string_view name) {
    constexpr std::string_view own[] = {XPrefs::fileName, XProcessPack::BundleZipName, Sheet::name,
                                        Sheet::scratchSheetName, Application::localFolderName};
    // Some file systems ignore letter case.
    std::string top = Text::ToLower(name.substr(0, name.find('/')));
    // The list is compared with the first part of the path alone, so `FAT.TMP/a` is refused just
    // as `fat.tmp` is. One of those names followed by the suffix of a replacement in progress is
    // refused as well.
    if (top.ends_with(Files::replacementSuffix)) top.resize(top.size() - Files::replacementSuffix.size());
    return std::ranges::count(own, top) > 0 || Text::ToLower(Files::ExtensionOf(name)) == Sheet::scratchSuffix;
}

template <class Entry>
void RequireSafeNames(const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        if (!Files::StaysInside(entry.name) || IsReserved(entry.name)) {
            throw Error("\"{}\" cannot be the name of a resource", entry.name);
        }
    }
}

// `seen` may carry over from an earlier call, which is how a file is found to clash with a pack.
// It holds views of the entries' names, so the lists must stay unchanged while it is in use.
template <class Entry>
void RequireUnique(const std::vector<Entry>& entries, std::set<std::string_view>& seen) {
    for (const Entry& entry : entries) {
        if (!seen.insert(entry.name).second) throw Error("the sheet lists \"{}\" twice", entry.name);
    }
}

/// Reads JSON text in place, as far as it is sure to read it as the document reader would. It gives up, by answering
/// false, at whatever it is unsure of: escapes, text beyond ASCII, exponents, and every fault.
class Scanner {
public:
    // Keeps pointers into `text`, as do the views that `String` hands out, so the text must
    // outlive both.
    explicit Scanner(std::string_view text) : _at(text.data()), _end(text.data() + text.size()) {}

    // Moves past `wanted` when it is next. After a false answer nothing but white space is
    // consumed, so the caller can try another character.
    bool Take(char wanted) {
        SkipSpace();
        if (_at == _end || *_at != wanted) return false;
        ++_at;
        return true;
    }

    bool AtEnd() {
        SkipSpace();
        return _at == _end;
    }

    bool Null() { return Word("null"); }

    // Gives what is between the quotes as a view, with nothing copied or unescaped. After a false
    // answer the position may be inside the string, so the caller has to give up.
    bool String(std::string_view& text) {
        if (!Take('"')) return false;
        for (const char* start = _at; _at != _end; ++_at) {
            const auto c = static_cast<unsigned char>(*_at);
            if (c == '"') {
                text = {start, _at++};
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80) return false;
        }
        return false;
    }

    // Leaves `number` alone when it fails. A fraction is refused, even `1.0`. For `1e3` it reads 1
    // and stops at the `e`, where the caller's next `Take` fails.
    template <class Number>
    bool Integer(Number& number) {
        const Type::IntegerOps& range = *typeOf<Number>.integer;
        SkipSpace();
        const char* end = NumberEnd();
        if (end == _at || std::find(_at, end, '.') != end) return false;
        int64_t value = 0;
        // `NumberEnd` allows at most 18 digits, so the value stays below 10^18 and cannot
        // overflow. `-12` goes through 1 and 12 and is then negated, and the range check refuses
        // it for an unsigned field.
        for (const char* digit = _at + (*_at == '-'); digit != end; ++digit) value = value * 10 + (*digit - '0');
        if (*_at == '-') value = -value;
        if (value < range.min || value > range.max) return false;
        number = static_cast<Number>(value);
        _at = end;
        return true;
    }

    /// Any one value.
    bool Skip() {
        // The closing bracket of each open array or object.
        std::string open;
        // Each turn reads one value, or opens a container and goes round again for its first
        // value. The string of pending brackets stands in for recursion, so deep nesting does not
        // use up the stack. In `{"a":[1,2]}` it grows to `}` and then `}]`; after the 2 both are
        // popped and the value is complete.
        for (;;) {
            SkipSpace();
            if (_at == _end) return false;
            const char c = *_at;
            std::string_view text;
            if (c == '{' || c == '[') {
                ++_at;
                open += c == '{' ? '}' : ']';
                // An empty container closes at once and counts as a finished value. Otherwise an
                // object's first key is read here, and its later keys after each comma below.
                if (Take(open.back())) {
                    open.pop_back();
                } else {
                    if (c == '{' && !(String(text) && Take(':'))) return false;
                    continue;
                }
            } else if (c == '"') {
                if (!String(text)) return false;
            } else if (c == 't' || c == 'f' || c == 'n') {
                if (!Word("true") && !Word("false") && !Null()) return false;
            } else {
                const char* end = NumberEnd();
                if (end == _at) return false;
                _at = end;
            }
            // After a value, the containers that it ends.
            for (;;) {
                // This comes before the look for a comma, because a comma after the outermost
                // value belongs to the caller.
                if (open.empty()) return true;
                if (Take(',')) {
                    if (open.back() == '}' && !(String(text) && Take(':'))) return false;
                    break;
                }
                if (!Take(open.back())) return false;
                open.pop_back();
            }
        }
    }

private:
    void SkipSpace() {
        while (_at != _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t')) ++_at;
    }

    // What follows the word is not looked at. In `nullx` the `x` stays behind and fails the
    // caller's next `Take` or `AtEnd`.
    bool Word(std::string_view word) {
        SkipSpace();
        if (static_cast<size_t>(_end - _at) < word.size() || std::string_view(_at, word.size()) != word) return false;
        _at += word.size();
        return true;
    }

    /// The end of a number that starts here, short enough to hold no surprise; here when there is none. An exponent is
    /// left over, for the caller to give up at.
    const char* NumberEnd() const {
        const auto digitsFrom = [&](const char* from) {
            while (from != _end && *from >= '0' && *from <= '9') ++from;
            return from;
        };
        const char* digits = _at != _end && *_at == '-' ? _at + 1 : _at;
        const char* end = digitsFrom(digits);
        // A lone `0` is a number, but `01` is not, nor is a minus sign without digits.
        if (end == digits || end - digits > 18 || (*digits == '0' && end - digits > 1)) return _at;
        if (end != _end && *end == '.') {
            // `end` is at the point, so the limit of 18 counts it too and leaves 17 digits for the
            // fraction. `1.` has no digits there and is refused.
            const char* fraction = digitsFrom(end + 1);
            if (fraction == end + 1 || fraction - end > 18) return _at;
            end = fraction;
        }
        return end;
    }

    const char* _at;
    const char* _end;
};

/// The keys of the entries' fields: those that all have, a scene's own, and a pack's own.
constexpr std::string_view fieldKeys[] = {"checksum",     "name",     "size",       "locationType", "cacheType",
                                          "compressType", "packType", "bundleName", "files",        "dependencies"};
// These are positions in `fieldKeys`, as are the case labels in `ReadField`. Whoever moves a key
// has to change them along with it.
constexpr int sceneField = 7;
constexpr int firstPackField = 8;

/// -1 for a key that the entry has no field of.
template <class Entry>
int FieldOf(std::string_view key) {
    // A key of another kind is treated like an unknown one. `files` is at 8, which a pack accepts,
    // while a scene or a loose file gets -1 and `ReadEntry` skips the value.
    const auto found = std::ranges::find(fieldKeys, key);
    const int field = found == std::end(fieldKeys) ? -1 : static_cast<int>(found - std::begin(fieldKeys));
    if (field == sceneField && !std::is_same_v<Entry, Sheet::XScene>) return -1;
    if (field >= firstPackField && !std::is_same_v<Entry, Sheet::XPack>) return -1;
    return field;
}

// The empty array is dealt with first, since the loop wants a string after the bracket and after
// each comma. `["a",]` fails for that reason.
bool ReadStrings(Scanner& in, std::vector<std::string>& list) {
    if (!in.Take('[')) return false;
    if (in.Take(']')) return true;
    std::string_view text;
    do {
        if (!in.String(text)) return false;
        list.emplace_back(text);
    } while (in.Take(','));
    return in.Take(']');
}

template <class Entry>
bool ReadField(Scanner& in, int field, Entry& entry) {
    std::string_view text;
    switch (field) {
        case 0: return in.Integer(entry.checksum);
        case 1:
            if (!in.String(text)) return false;
            entry.name = text;
            return true;
        case 2: return in.Integer(entry.size);
        case 3: return in.Integer(entry.locationType);
        case 4: return in.Integer(entry.cacheType);
        case 5: return in.Integer(entry.compressType);
        case 6: return in.Integer(entry.packType);
        default: break;
    }
    // `if constexpr` is needed because `bundleName`, `files` and `dependencies` each exist on one
    // kind, and a plain `if` would not compile for the others. `FieldOf` has already kept out
    // foreign fields, so a scene arrives here with 7 and a pack with 8 or 9.
    if constexpr (std::is_same_v<Entry, Sheet::XScene>) {
        if (!in.String(text)) return false;
        entry.bundleName = text;
        return true;
    } else if constexpr (std::is_same_v<Entry, Sheet::XPack>) {
        return ReadStrings(in, field == firstPackField ? entry.files : entry.dependencies);
    }
    return false;
}

/// An object with each field at most once.
template <class Entry>
bool ReadEntry(Scanner& in, Entry& entry) {
    if (!in.Take('{')) return false;
    if (in.Take('}')) return true;
    uint32_t seen = 0;
    do {
        std::string_view key;
        if (!in.String(key) || !in.Take(':')) return false;
        const int field = FieldOf<Entry>(key);
        if (field < 0) {
            if (!in.Skip()) return false;
            // In a do-while loop `continue` goes to the condition, so the comma after the skipped
            // value is still taken.
            continue;
        }
        // Of a field given twice, the document reader takes the last.
        const uint32_t bit = 1u << field;
        if (seen & bit) return false;
        seen |= bit;
        // A null leaves the field's default in place, though its key still counts as seen.
        if (!in.Null() && !ReadField(in, field, entry)) return false;
    } while (in.Take(','));
    return in.Take('}');
}

/// Null, or an array of entries whose names are safe and new.
template <class Entry>
bool ReadEntries(Scanner& in, Sheet::Table<Entry>& table, std::vector<const Entry*>& order) {
    if (in.Null()) return true;
    if (!in.Take('[')) return false;
    if (in.Take(']')) return true;
    do {
        Entry entry;
        if (!ReadEntry(in, entry)) return false;
        // Scene names are let through unchecked, as they are in `Parse`.
        if constexpr (!std::is_same_v<Entry, Sheet::XScene>) {
            if (!Files::StaysInside(entry.name) || IsReserved(entry.name)) return false;
        }
        // With a hint, `try_emplace` returns the place but not whether it is new, so an unchanged
        // size is what reveals a duplicate.
        const size_t before = table.size();
        // Sheets are written sorted, so the hint is nearly always right.
        const auto place = table.try_emplace(table.end(), entry.name);
        if (table.size() == before) return false;
        // The key was copied from the name before this, so the move cannot empty it. Map elements
        // stay where they are while others are added, which keeps the pointers in `order` valid.
        place->second = std::move(entry);
        order.push_back(&place->second);
    } while (in.Take(','));
    return in.Take(']');
}

}  // namespace

// Fills the tables first and indexes the paths afterwards, since the three lists may come in any
// order in the text. The order vectors keep the sequence of the text, which the tables lose by
// sorting on the name.
bool Sheet::ReadDirectly(std::string_view text) {
    Scanner in(text);
    std::vector<const XPack*> packOrder;
    std::vector<const XFile*> fileOrder;
    std::vector<const XScene*> sceneOrder;
    if (!in.Take('{')) return false;
    if (!in.Take('}')) {
        std::string_view seen[3];
        size_t seenCount = 0;
        do {
            std::string_view key;
            if (!in.String(key) || !in.Take(':')) return false;
            if (key != "packs" && key != "files" && key != "scenes") {
                if (!in.Skip()) return false;
                continue;
            }
            // Refusing a list that is given twice also keeps `seenCount` within the three slots.
            if (std::ranges::count(seen, key) > 0) return false;
            seen[seenCount++] = key;
            const bool read = key == "packs"   ? ReadEntries(in, packs, packOrder)
                              : key == "files" ? ReadEntries(in, files, fileOrder)
                                               : ReadEntries(in, scenes, sceneOrder);
            if (!read) return false;
        } while (in.Take(','));
        if (!in.Take('}')) return false;
    }
    if (!in.AtEnd()) return false;

    // As `Initialize` registers them: files, and then packs, each in the order of the text.
    size_t keyCount = fileOrder.size();
    // One key for each loose file and one for each asset of a pack: 2 files and packs of 3 and 4
    // assets give 9.
    for (const XPack* pack : packOrder) keyCount += pack->files.size();
    fastIndexs.Reserve(keyCount, text.size() / 4);
    for (const XFile* file : fileOrder) AddFastIndex(file->name, {file->locationType, "", file->name});
    for (const XPack* pack : packOrder) {
        // A pack's own Data or Streaming location is not passed on to its assets; they are marked
        // Bundle unless the pack is a built-in resource.
        const XLocationType location = pack->Nobundle() ? XLocationType::Resource : XLocationType::Bundle;
        for (const std::string& member : pack->files) AddFastIndex(member, {location, pack->name, member});
    }
    return true;
}

void Sheet::XPack::Describe(Class<XPack>& c) {
    DescribeEntry(c.Field("files", &XPack::files).Field("dependencies", &XPack::dependencies));
}

void Sheet::XFile::Describe(Class<XFile>& c) {
    DescribeEntry(c);
}

void Sheet::XScene::Describe(Class<XScene>& c) {
    DescribeEntry(c.Field("bundleName", &XScene::bundleName));
}

void Sheet::XSheetInfo::Describe(Class<XSheetInfo>& c) {
    c.Field("packs", &XSheetInfo::packs).Field("files", &XSheetInfo::files).Field("scenes", &XSheetInfo::scenes);
}

// Duplicate names are not looked for here; `RequireUniqueNames` does that separately.
std::optional<Sheet::XSheetInfo> Sheet::XSheetInfo::Parse(std::string_view text) {
    std::optional<XSheetInfo> info = FromJson<XSheetInfo>(text, name);
    if (info) {
        RequireSafeNames(info->packs);
        RequireSafeNames(info->files);
    }
    return info;
}

void Sheet::XSheetInfo::RequireUniqueNames() const {
    // Packs and files are installed in the same folder.
    std::set<std::string_view> paths, sceneNames;
    RequireUnique(packs, paths);
    RequireUnique(files, paths);
    // Scenes have a set of their own, so a scene may share its name with a pack or a file.
    RequireUnique(scenes, sceneNames);
}

}  // namespace ringside
