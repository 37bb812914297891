#include "app/form_main.h"

namespace zandel {

void TFormMain::GetIP(bool ReadCurrent) {
  static_cast<void>(ReadCurrent);
}

void TFormMain::BtnReadCurIPClick() {
  GetIP(true);
}

}  // namespace zandel
