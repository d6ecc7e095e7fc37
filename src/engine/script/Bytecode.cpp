#include "engine/script/Bytecode.h"

#include <lua.hpp>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Error.h"

namespace ringside {
namespace {

/// The compiler writes a table constructor's constant keys in hash order, which differs from run to run and would make
/// every script look changed to the updater. This walks a dump and sorts them where they stand.
class KeySorter {
public:
    explicit KeySorter(std::string& dump) : _dump(dump) {}

    void Run() {
        _at = signatureSize;
        Number();
        Skip(Number());
        while (const size_t length = Number()) {
            const size_t end = _at + length;
            SortFunction();
            _at = end;
        }
    }

private:
    static constexpr size_t signatureSize = 4;
    // Tags. In both kinds of constant, a string's is this plus its length.
    static constexpr size_t stringTag = 5;
    static constexpr size_t tableTag = 1;
    static constexpr size_t integerTag = 3;
    static constexpr size_t numberTag = 4;

    void SortFunction() {
        Skip(3);  // flags, parameter count, frame size
        const size_t upvalues = Byte();
        const size_t constants = Number();
        Number();  // numeric constants
        const size_t instructions = Number();
        if (Number() != 0) SkipNumbers(2);  // debug information, and its line range
        Skip(instructions * 4 + upvalues * 2);

        for (size_t i = 0; i < constants; ++i) {
            const size_t tag = Number();
            if (tag == tableTag) {
                SortTable();
            } else if (tag >= stringTag) {
                Skip(tag - stringTag);
            } else if (tag != 0) {
                SkipNumbers(tag == numberTag ? 4 : 2);  // a complex number, or a 64-bit integer
            }
        }
    }

    void SortTable() {
        const size_t arraySize = Number();
        std::vector<std::string> pairs(Number());
        for (size_t i = 0; i < arraySize; ++i) SkipTableConstant();

        auto out = _dump.begin() + static_cast<ptrdiff_t>(_at);
        for (std::string& pair : pairs) {
            const size_t start = _at;
            SkipTableConstant();
            SkipTableConstant();
            pair = _dump.substr(start, _at - start);
        }
        std::ranges::sort(pairs);
        for (const std::string& pair : pairs) out = std::ranges::copy(pair, out).out;
    }

    void SkipTableConstant() {
        const size_t tag = Number();
        if (tag >= stringTag) Skip(tag - stringTag);
        if (tag == integerTag) SkipNumbers(1);
        if (tag == numberTag) SkipNumbers(2);
    }

    size_t Byte() { return static_cast<unsigned char>(_dump.at(_at++)); }
    void Skip(size_t bytes) { _at += bytes; }

    /// Seven bits to a byte, lowest first.
    size_t Number() {
        const size_t byte = Byte();
        return byte < 0x80 ? byte : (byte & 0x7F) | Number() << 7;
    }

    void SkipNumbers(int count) {
        while (count-- > 0) Number();
    }

    std::string& _dump;
    size_t _at = 0;
};

int Append(lua_State*, const void* bytes, size_t size, void* dump) {
    static_cast<std::string*>(dump)->append(static_cast<const char*>(bytes), size);
    return 0;
}

}  // namespace

std::string CompileLua(std::string_view source, const std::string& fileName) {
    const std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), lua_close);
    if (luaL_loadbufferx(state.get(), source.data(), source.size(), ("@" + fileName).c_str(), "t") != 0) {
        throw Error("{}", lua_tostring(state.get(), -1));
    }
    std::string dump;
    lua_dump(state.get(), Append, &dump);
    KeySorter(dump).Run();
    return dump;
}

}  // namespace ringside
