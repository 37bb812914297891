#include "app/form/form_main.h"

namespace zandel {

// Offered for a button the window does not have: nothing binds it.
void TFormMain::Button1Click() {
  FServices.ListNetworkServers(BoxMyNetwork->Items());
}

}  // namespace zandel
