#pragma once
// Which control of the window is which: one adapter per member of
// TFormControls, of the kind that control is, made from the control's name in
// the window's design (app/form/form_design.h). Each front end supplies its
// adapter types and a maker; the list is app/form/form_control_list.h.

#include <string_view>
#include <type_traits>

#include "app/form/form_main.h"

namespace zandel {

// TKit names the adapter types: Window, Screen, Application, Label, Button,
// GroupBox, CheckBox, Panel, Edit, ComboBox, ProgressBar, Memo and Timer.
// A maker M makes them: M.Window(), M.Screen(), M.Application(), M.Timer(),
// and M.template Control<Adapter>(Name) for the design's control Name. Each
// returns its adapter by value, so adapters need not be movable.
template <class TKit>
class TFormControlSet {
 public:
  // clang-format off
  template <class TMaker>
  explicit TFormControlSet(const TMaker& M)
      : Window(M.Window()),
        Screen(M.Screen()),
        Application(M.Application())
#define ZANDEL_MAKE_CONTROL(Kind, Name) , Name(Make<typename TKit::Kind>(M, #Name))
        ZANDEL_FORM_CONTROLS(ZANDEL_MAKE_CONTROL)
#undef ZANDEL_MAKE_CONTROL
  {}
  // clang-format on

  TFormControls Controls() {
    return PointAt(*this);
  }

  typename TKit::Window Window;
  typename TKit::Screen Screen;
  typename TKit::Application Application;
#define ZANDEL_CONTROL_MEMBER(Kind, Name) typename TKit::Kind Name;
  ZANDEL_FORM_CONTROLS(ZANDEL_CONTROL_MEMBER)
#undef ZANDEL_CONTROL_MEMBER

 private:
  // The timer is not in the design: the maker makes it without a name.
  template <class TAdapter, class TMaker>
  static TAdapter Make(const TMaker& M, std::string_view Name) {
    if constexpr (std::is_same_v<TAdapter, typename TKit::Timer>) {
      return M.Timer();
    } else {
      return M.template Control<TAdapter>(Name);
    }
  }
};

}  // namespace zandel
