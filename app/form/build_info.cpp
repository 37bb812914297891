#include "app/form/build_info.h"

namespace zandel {

std::string CopyrightLine() {
  return ZANDEL_COPYRIGHT;
}

std::string WebAddress() {
  return ZANDEL_WEB_ADDRESS;
}

}  // namespace zandel
