#pragma once
// Windows' API as this front end includes it. windows.h defines the
// character-set names as macros; the window's design names its own
// enumerators the same (with the same values, ANSI_CHARSET 0 and
// DEFAULT_CHARSET 1), so the macros go once the headers are in.

#include <windows.h>

#include <commctrl.h>

#undef ANSI_CHARSET
#undef DEFAULT_CHARSET
