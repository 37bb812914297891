#include "app/operations/profile_file_load.h"

#include <system_error>
#include <utility>

#include "app/operations/profile_commands.h"
#include "profilefile/binary_stream_format.h"
#include "profiles/mem_table.h"

namespace zandel {

TProfileFileLoad::TProfileFileLoad(std::string FileName)
    : FFileName(std::move(FileName)), FStore(NewProfileStore()) {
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
    OpenProfileTable(*FStore.Table, FFileName, FStore.Format.get());
  } catch (...) {
    FFailure = std::current_exception();
  }
}

void TProfileFileLoad::TakeInto(std::unique_ptr<TMemTable>& Table,
                                std::unique_ptr<TBinaryStreamFormat>& Format) {
  if (FThread.joinable()) {
    FThread.join();
  } else {
    Load();
  }
  Table = std::move(FStore.Table);
  Format = std::move(FStore.Format);
  if (FFailure) {
    std::rethrow_exception(std::exchange(FFailure, nullptr));
  }
}

}  // namespace zandel
