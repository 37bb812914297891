#pragma once
// UTF-8 over UTF-16 code units, the way the value stream stores texts: every
// unit is encoded on its own, each half of a surrogate pair included, so the
// result is not always standard UTF-8. Stateless and thread-safe.

#include <optional>
#include <string>
#include <string_view>

namespace zandel {

std::string EncodeUtf8Units(std::u16string_view Units);

// Empty optional for a malformed or truncated sequence; the value stream then
// reads the whole text as empty.
std::optional<std::u16string> DecodeUtf8Units(std::string_view Bytes);

}  // namespace zandel
