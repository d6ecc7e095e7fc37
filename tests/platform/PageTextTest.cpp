/*
 * Checks how PageText turns HTML into readable text, with a table of pages and the text expected
 * from each.
 */
#include "platform/local/PageText.h"

#include <gtest/gtest.h>

namespace ringside {
namespace {

TEST(PageTextTest, KeepsWhatAReaderSees) {
    // Entities are decoded once, a number beyond Unicode gives U+FFFD, and an unfinished tag or
    // script is cut off with what follows.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<!DOCTYPE html><title>T</title><STYLE>p > a {}</STYLE><h1>Head</h1>\n<p class='x'>a\n  <b>b</b>c</p>",
         "Head\n\na bc"},
        {"<ul><li>one</li> <li>two<br/>three</li></ul>end", "one\ntwo\nthree\n\nend"},
        {"a<!-- <p> -->b<script>if (a<b) '<p>'</script>c", "abc"},
        {"&lt;b&gt; &amp;amp; &#20013;&#x6587; &#99999999;", "<b> &amp; 中文 \uFFFD"},
        {"1 < 2 & 3 &odd; &#; &", "1 < 2 & 3 &odd; &#; &"},
        {"cut <a href", "cut"},
        {"cut <script>never ends", "cut"},
        {"<", "<"},
    };
    for (const auto& [html, text] : cases) EXPECT_EQ(PageText(html), text);
}

}  // namespace
}  // namespace ringside
