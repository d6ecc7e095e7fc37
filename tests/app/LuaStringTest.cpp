/*
 * Checks the string functions that scripts call, both as String.Name(...) and as methods on a
 * text, against tables of expected results. Each test hands its table to Mismatches, which
 * evaluates the expressions in Lua and returns a line for each wrong one, so an empty result means
 * that the whole table holds. The tables are raw C++ literals with a delimiter of their own,
 * because expected texts such as (1.0, 2.0) end in a parenthesis and a quote, which would close a
 * plain raw literal.
 */
#include "support/EngineTest.h"

namespace ringside {
namespace {

/// Each case is a Lua expression and what it must give; the test reports every one that gives something else.
class LuaStringTest : public EngineTest {
protected:
    // Doubled braces here are for fmt; those in the cases are inserted unparsed, so {0} reaches
    // Lua intact. Results are compared without conversion, and in Lua the number 2 differs from
    // the text "2", which is why cases wrap numbers and booleans in tostring. A table is joined
    // with spaces first. An expression that does not compile also gives "error", as loadstring
    // then returns nil and calling that fails.
    std::string Mismatches(std::string_view cases) {
        return std::get<std::string>(RunLua(fmt::format(R"(
            local wrong = {{}}
            for _, case in ipairs({{ {} }}) do
                local expression, expected = case[1], case[2]
                local succeeded, got = pcall(loadstring("return " .. expression))
                if not succeeded then got = "error" end
                if type(got) == "table" then got = table.concat(got, " ") end
                if got ~= expected then table.insert(wrong, expression .. " gave " .. tostring(got)) end
            end
            return table.concat(wrong, "\n"))",
                                                        cases)));
    }
};

// Halves round away from zero, judged by the decimal digits and not the binary value: 1.005 gives
// 1.01 though the double lies slightly below it. A result that rounds to zero loses its minus, so
// -0.4 gives 0. Hexadecimal shows negative numbers in 32 bits. Percent multiplies by 100 before it
// formats, so 1e307 leaves the range of a double and is an error. A negative width pads on the
// right.
TEST_F(LuaStringTest, FormatFillsNumberedItems) {
    EXPECT_EQ(Mismatches(R"lua(
        { [[String.Format("{0} and {1}, {0}", "a", 2)]], "a and 2, a" },
        { [[("{1}{0}"):Format({ "x", "y" })]], "yx" },
        { [[String.Format("[{0,5}|{0,-5}|{1,3}]", "ab", "中")]], "[   ab|ab   |  中]" },
        { [[String.Format("{{{0}}} }}", 7)]], "{7} }" },
        { [[String.Format("{0} {1} {2}", nil, true, Vector3(1, 2.5, 0))]], " True (1, 2.5, 0)" },
        { [[String.Format("{0:F1}", Vector2(1, 2))]], "(1.0, 2.0)" },
        { [[String.Format("[{0}]", nil) .. String.Format("{0}", Color(1, 0, 0, 1))]], "[]RGBA(1, 0, 0, 1)" },
        { [[String.Format("{0:D5}|{1:D}|{2:X}|{3:x4}|{4:X}", 42, -7, 255, 10, -1)]], "00042|-7|FF|000a|FFFFFFFF" },
        { [[String.Format("{0:F2}|{1:F0}|{2:F0}|{3:F}|{4:F3}", 0.125, 2.5, -0.4, 1, 1e-9)]], "0.13|3|0|1.00|0.000" },
        { [[String.Format("{0:F2}|{1:F2}|{2}|{2:R}|{3:F0}", 1.005, 2.675, 0.1 + 0.2, 1e20)]],
          "1.01|2.68|0.3|0.30000000000000004|100000000000000000000" },
        { [[String.Format("{0:N}|{1:N0}|{2:P}|{3:P0}", 1234567.891, -9876543, 0.256, 1)]],
          "1,234,567.89|-9,876,543|25.60 %|100 %" },
        { [[String.Format("{0:E}|{1:e2}|{2:E0}", 1234.5678, -0.000123, 5)]], "1.234568E+003|-1.23e-004|5E+000" },
        { [[String.Format("{0}|{1}|{2}|{3}|{4}|{5}", 0.1, 1e15, 123456789012345, 1e-5, 0.0001, -0.0)]],
          "0.1|1E+15|123456789012345|1E-05|0.0001|0" },
        { [[String.Format("{0:G3}|{1:G}|{2:R}|{3}", 1234.5, 2.5, 1/3, 0/0)]], "1.23E+03|2.5|0.3333333333333333|NaN" },
        { [[String.Format("{0:0.00}|{1:#,##0}|{2:#.#}|{3:000}|{4:0%}", 3.14159, 1234567, 0.05, 7, 0.125)]],
          "3.14|1,234,567|.1|007|13%" },
        { [[String.Format("{0:(###) ###-####}|{1:0.0;(0.0);zero}|{2:0.0;(0.0)}|{3:'#'0}", 5551234567, 0, -2.5, 4)]],
          "(555) 123-4567|zero|(2.5)|#4" },
        { [[String.Format("{0:D}", 1.5)]], "error" },
        { [[String.Format("{1}", 1)]], "error" },
        { [[String.Format("{0", 1)]], "error" },
        { [[String.Format("}", 1)]], "error" },
        { [[String.Format("{x}", 1)]], "error" },
        { [[String.Format("{0:Q}", 1)]], "error" },
        { [[String.Format("{0:P}|{0:0%%}", 1e307)]], "error" },
        { [[String.Format("{0,99999999}", 1)]], "error" },
    )lua"),
              "");
}

// Positions count from 0, so starting at 1 and taking 2 of a, b, c, d joins b-c. Compare puts
// letters before case: apple comes before Banana, and case only breaks a tie, with the small
// letter first. In Equals, mode 5 ignores case, 4 does not, and 9 is refused.
TEST_F(LuaStringTest, JoinConcatCompareAndEquals) {
    EXPECT_EQ(Mismatches(R"lua(
        { [[String.Join(", ", { "a", 1, true })]], "a, 1, True" },
        { [[(""):Join({})]], "" },
        { [[String.Join("-", { "a", "b", "c", "d" }, 1, 2)]], "b-c" },
        { [[String.Join("-", { "a" }, 1, 1)]], "error" },
        { [[String.Concat("a", 1, nil, 2.5)]], "a12.5" },
        { [[String.Concat({ "x", "y", 3 })]], "xy3" },
        { [[String.Empty]], "" },
        { [[tostring(String.Compare("apple", "Banana"))]], "-1" },
        { [[tostring(String.Compare("b", "a"))]], "1" },
        { [[tostring(String.Compare("apple", "Apple"))]], "-1" },
        { [[tostring(String.Compare("Apple", "apple", true))]], "0" },
        { [[tostring(String.Compare("ab", "abc"))]], "-1" },
        { [[tostring(String.Compare("Éa", "éa", true))]], "0" },
        { [[tostring(String.Equals("a", "A"))]], "false" },
        { [[tostring(String.Equals("Ä", "ä", 5))]], "true" },
        { [[tostring(String.Equals("Ä", "ä", 4))]], "false" },
        { [[tostring(String.Equals("a", "a", 9))]], "error" },
    )lua"),
              "");
}

// The emoji takes two units, so padding it to 3 adds one character, and 42 is the code of the
// asterisk. Insert accepts the position just past the end, while Remove does not. A search from 1
// over 2 units of abcabc sees only bc and so misses the a.
TEST_F(LuaStringTest, EditsCountUtf16Units) {
    EXPECT_EQ(Mismatches(R"lua(
        { [[("7"):PadLeft(3, "0")]], "007" },
        { [[("中"):PadRight(3) .. "|"]], "中  |" },
        { [[("😀"):PadLeft(3, 42)]], "*😀" },
        { [[("abc"):PadLeft(2)]], "abc" },
        { [[("a"):PadLeft(-1)]], "error" },
        { [[("a"):PadLeft(2147483647)]], "error" },
        { [[("a"):PadLeft(3, "ab")]], "error" },
        { [[(" \t\u{3000}a b\n"):Trim()]], "a b" },
        { [[("  a  "):TrimStart() .. "|"]], "a  |" },
        { [[("  a  "):TrimEnd() .. "|"]], "  a|" },
        { [[("xxaxy"):TrimStart("x")]], "axy" },
        { [[("xxaxy"):TrimEnd({ "y", 120 })]], "xxa" },
        { [[("abc"):Insert(1, "中")]], "a中bc" },
        { [[("abc"):Insert(3, "!")]], "abc!" },
        { [[("abc"):Insert(4, "!")]], "error" },
        { [[("a中😀b"):Remove(1, 1)]], "a😀b" },
        { [[("a中😀b"):Remove(2)]], "a中" },
        { [[("abc"):Remove(3)]], "error" },
        { [[("abc"):Remove(1, 5)]], "error" },
        { [[tostring(("a中b,c"):IndexOfAny(",b"))]], "2" },
        { [[tostring(("abcabc"):IndexOfAny({ "c", 98 }, 2))]], "2" },
        { [[tostring(("abcabc"):IndexOfAny("a", 1, 2))]], "-1" },
        { [[tostring(("abc"):IndexOfAny("z"))]], "-1" },
        { [[("a中😀"):ToCharArray()]], "97 20013 55357 56832" },
        { [[("abcd"):ToCharArray(1, 2)]], "98 99" },
        { [[("ab"):ToCharArray(1, 2)]], "error" },
    )lua"),
              "");
}

// No letter may change the number of units: ß stays as it is, since its usual capital form SS is
// longer, and a sigma at the end of a word becomes the ordinary small one.
TEST_F(LuaStringTest, CaseChangesEveryScriptOneUnitForOne) {
    EXPECT_EQ(Mismatches(R"lua(
        { [[("ÀBC"):ToLower()]], "àbc" },
        { [[("straße ǆ"):ToUpper()]], "STRAßE Ǆ" },
        { [[("ΣΑΣ Привет"):ToLower()]], "σασ привет" },
        { [[("ｆｕｌｌ𐐨"):ToUpper()]], "ＦＵＬＬ𐐀" },
        { [[("中文 123"):ToUpper()]], "中文 123" },
        { [[tostring(("ß"):ToUpper():Length())]], "1" },
    )lua"),
              "");
}

}  // namespace
}  // namespace ringside
