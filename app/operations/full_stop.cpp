#include "app/operations/full_stop.h"

namespace zandel {

std::string WithFullStop(std::string_view Message) {
  std::string shown(Message);
  if (shown.empty() || shown.back() != '.') {
    shown += '.';
  }
  return shown;
}

}  // namespace zandel
