#include "app/form_main.h"

namespace zandel {

void TFormMain::BtnApplyClick() {}

void TFormMain::TimerStatusTimer() {}

}  // namespace zandel
