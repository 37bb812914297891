// Not worked out for Windows: a witness here never vouches for a file, and
// the caller reads the file each time.
#include "platform/file_witness.h"

namespace zandel::platform {

FileWitness::FileWitness(const std::string& /*Path*/) {}

FileWitness::~FileWitness() = default;

FileWitness::FileWitness(FileWitness&& Other) noexcept
    : FHandle(Other.FHandle), FState(Other.FState) {}

FileWitness& FileWitness::operator=(FileWitness&& Other) noexcept {
  FHandle = Other.FHandle;
  FState = Other.FState;
  return *this;
}

bool FileWitness::Unchanged(const std::string& /*Path*/) const {
  return false;
}

}  // namespace zandel::platform
