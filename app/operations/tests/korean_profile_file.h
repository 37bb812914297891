#pragma once
// Profile files as a Korean system (code page 949) writes them, for the tests
// of programs whose code page cannot hold Hangul.

#include <string>
#include <string_view>
#include <vector>

#include "app/operations/profile_commands.h"

namespace zandel::testing {

// Text in code page 949, as a Korean system holds it.
std::string Korean(std::u16string_view Text);
std::string Utf8(std::u16string_view Text);

// The whole file of these profiles, written on a Korean system.
std::string SavedOnAKoreanSystem(const std::vector<TProfileTexts>& Profiles);
// One profile's record as that file holds it, to be looked for in a file.
std::string RecordBytes(const TProfileTexts& Profile);

}  // namespace zandel::testing
