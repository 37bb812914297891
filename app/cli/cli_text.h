#pragma once
// Where zandel-cli's texts change code page, in one place: its arguments
// arrive in the argument code page, the core works in ANSI text, the console
// shows the console code page and the exchange formats are UTF-8. Thread-safe.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "app/operations/interface_language.h"
#include "app/operations/profile_commands.h"

namespace zandel::cli {

// ANSI text as the console shows it.
std::string ToConsole(std::string_view Ansi);
// ANSI text as UTF-8.
std::string AnsiToUtf8(std::string_view Ansi);

// Empty when the text holds a character the ANSI code page cannot hold, so
// that nothing is stored with a stand-in character in its place.
std::optional<std::string> Utf8ToAnsi(std::string_view Utf8);
std::optional<std::string> ArgumentToAnsi(std::string_view Argument);
// A path argument as ANSI text that names the same file: the text itself,
// or on Windows with its folders' short aliases where the code page cannot
// hold a folder's name (platform::AnsiFilePath); empty when none names it.
std::optional<std::string> ArgumentToPath(std::string_view Argument);
// An argument as the profile commands take it: in ANSI text, and where the
// code page cannot hold it, itself beside (as the profile file keeps it),
// so that a stored profile is found and kept by what it really is.
TRealText ArgumentToReal(std::string_view Argument);

// A stored text as UTF-8: its original where the table keeps one.
std::string StoredToUtf8(std::string_view Ansi, std::string_view Original);
// UTF-8 as the console shows it.
std::string Utf8ToConsole(std::string_view Utf8);
// Pattern in the interface language with each "{}" replaced by the next of
// Values, all in UTF-8.
std::string FillUtf8(bool KoreanUI, const TUiText& Pattern,
                     std::initializer_list<std::string_view> Values);

}  // namespace zandel::cli
