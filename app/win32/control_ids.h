#pragma once
// The control IDs of the window's controls, taken from their places in the
// window's design, so that a program outside (the tests' probe) finds a
// control by its design name. Constant: safe on any thread.

#include <string_view>

#include "app/win32/win32_api.h"

namespace zandel::win32 {

// The IDs the dialog manager sends for Enter and Escape (IDOK, IDCANCEL) lie
// below every control's.
inline constexpr int FirstControlId = 100;

// The ID of the design's control Name; 0 when the design has none.
int ControlId(std::string_view Name);
// The design name of the control with ID Id; empty when none has it.
std::string_view ControlName(int Id);

// The design's control Name among Main's children, at any depth, in this
// process or another; nullptr when there is none.
HWND FindControl(HWND Main, std::string_view Name);

}  // namespace zandel::win32
