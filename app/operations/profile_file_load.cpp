#include "app/operations/profile_file_load.h"

#include <system_error>
#include <utility>

#include "app/operations/profile_commands.h"
#include "profilefile/binary_stream_format.h"
#include "profilefile/shared_table_file.h"
#include "profiles/mem_table.h"

namespace zandel {

TProfileFileLoad::TProfileFileLoad(std::string FileName)
    : FStore(NewProfileStore(std::move(FileName))) {
  try {
    FThread = std::thread([this] { Load(); });
  } catch (const std::system_error&) {
    // Loaded when taken.
  }
}

TProfileFileLoad::~TProfileFileLoad() {
  if (FThread.joinable()) {
    FThread.join();
  }
}

void TProfileFileLoad::Load() noexcept {
  try {
    OpenProfileTable(*FStore.Table, *FStore.File, FStore.Format.get());
  } catch (...) {
    FFailure = std::current_exception();
  }
}

void TProfileFileLoad::TakeInto(TProfileStore& Store) {
  if (FThread.joinable()) {
    FThread.join();
  } else {
    Load();
  }
  Store = std::move(FStore);
  if (FFailure) {
    std::rethrow_exception(std::exchange(FFailure, nullptr));
  }
}

}  // namespace zandel
