#pragma once

#include <string>
#include <string_view>

namespace ringside {

/// What a reader sees of an HTML page: no tags, comments, title, styles or scripts, white space run together, and an
/// empty line between blocks.
std::string PageText(std::string_view html);

}  // namespace ringside
