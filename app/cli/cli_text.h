#pragma once
// Where zandel-cli's texts change code page, in one place: its arguments
// arrive in the argument code page, the core works in ANSI text, the console
// shows the console code page and the exchange formats are UTF-8. Thread-safe.

#include <optional>
#include <string>
#include <string_view>

namespace zandel::cli {

// ANSI text as the console shows it.
std::string ToConsole(std::string_view Ansi);
// ANSI text as UTF-8.
std::string AnsiToUtf8(std::string_view Ansi);

// Empty when the text holds a character the ANSI code page cannot hold, so
// that nothing is stored with a stand-in character in its place.
std::optional<std::string> Utf8ToAnsi(std::string_view Utf8);
std::optional<std::string> ArgumentToAnsi(std::string_view Argument);

}  // namespace zandel::cli
