#pragma once
// The windows that hold other controls: the panel, a window class of our own
// that paints its background colour and its bevel, and group boxes made
// parents. Either hands the notifications and colour requests of its children
// on to the top-level window, which is where the window's logic listens.

#include "app/win32/win32_api.h"

#include "app/form/form_design.h"

namespace zandel::win32 {

// Registers the panel's window class once per process.
void RegisterPanelClass(HINSTANCE Instance);

// Background: a colour, or CLR_INVALID for the button face colour.
HWND CreatePanel(HWND Parent, int Id, const RECT& Bounds, TBevel Bevel, COLORREF Background,
                 HINSTANCE Instance);

// Whether the user runs a high-contrast theme: then every control takes the
// system's colours, whatever the design gave it.
bool HighContrast();

// The brush and colour a panel paints its background with; nullptr and
// CLR_INVALID for any other window, for a panel of the button face colour
// and under a high-contrast theme.
HBRUSH PanelBrush(HWND Window);
COLORREF PanelColor(HWND Window);

// Makes a group box pass its children's notifications on as a panel does.
void MakeContainer(HWND GroupBox);

}  // namespace zandel::win32
