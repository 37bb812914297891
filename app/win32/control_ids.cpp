#include "app/win32/control_ids.h"

#include "app/form_design.h"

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

std::string_view ControlName(int Id) {
  const auto controls = FormMainDesign().Controls;
  const int index = Id - FirstControlId;
  if (index < 0 || static_cast<std::size_t>(index) >= controls.size()) {
    return {};
  }
  return controls[static_cast<std::size_t>(index)].Name;
}

}  // namespace zandel::win32
