#include "app/win32/control_ids.h"

#include "app/form/form_design.h"

namespace zandel::win32 {

int ControlId(std::string_view Name) {
  const auto controls = FormMainDesign().Controls;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].Name == Name) {
      return FirstControlId + static_cast<int>(i);
    }
  }
  return 0;
}

namespace {

struct TSearch {
  int Id;
  HWND Found = nullptr;
};

BOOL CALLBACK MatchId(HWND Window, LPARAM Data) {
  auto* search = reinterpret_cast<TSearch*>(Data);
  if (GetDlgCtrlID(Window) == search->Id) {
    search->Found = Window;
    // Ends the enumeration at the first match.
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HWND FindControl(HWND Main, std::string_view Name) {
  TSearch search{ControlId(Name)};
  // 0 means the design has no such name; searching for it could match a child window that was
  // created without an ID.
  if (search.Id != 0) {
    EnumChildWindows(Main, MatchId, reinterpret_cast<LPARAM>(&search));
  }
  return search.Found;
}

std::string_view ControlName(int Id) {
  const auto controls = FormMainDesign().Controls;
  const int index = Id - FirstControlId;
  if (index < 0 || static_cast<std::size_t>(index) >= controls.size()) {
    return {};
  }
  return controls[static_cast<std::size_t>(index)].Name;
}

}  // namespace zandel::win32
