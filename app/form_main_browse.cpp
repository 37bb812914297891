#include "app/form_main.h"

namespace zandel {

void TFormMain::Button1Click() {}

}  // namespace zandel
