#pragma once

#include <string>

namespace ringside {

/// Every class and enumeration that scripts reach, from the class descriptions, as Markdown.
std::string MakeReference();

}  // namespace ringside
