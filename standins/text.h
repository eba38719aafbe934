#pragma once

#include <string>
#include <string_view>

namespace standin {

// `text` without the white space at its ends (space, tab, CR, LF, VT, FF).
std::string_view Trimmed(std::string_view text);

// `text` with every `from` replaced by `to`.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

}  // namespace standin
