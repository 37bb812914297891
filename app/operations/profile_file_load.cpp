#include "app/operations/profile_file_load.h"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/file_replace.h"
#include "profilefile/binary_stream_format.h"
#include "profilefile/byte_stream.h"
#include "profilefile/shared_table_file.h"
#include "profilefile/table_file.h"
#include "profiles/mem_table.h"

namespace zandel {

namespace {

// The definitions take about 400 bytes, and a profile the system writes at
// most about 300 (seven texts of up to 25 characters, as UTF-8 where the
// code page cannot hold them): the first profile and a few more.
constexpr std::size_t FirstBytes = std::size_t{8} << 10;

}  // namespace

TProfileRow CurrentProfileRow(const TCustomMemTable& Table) {
  TProfileRow row;
  ReadProfile(Table, row.Texts, row.Originals);
  return row;
}

TProfileFileLoad::TProfileFileLoad(std::string FileName, std::int64_t LongFileBytes)
    : FFileName(FileName), FStore(NewProfileStore(std::move(FileName))) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(std::filesystem::path(FFileName), error);
  FLong = !error && size >= static_cast<std::uintmax_t>(LongFileBytes);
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

std::optional<TProfileRow> TProfileFileLoad::FirstProfile() const {
  if (!FLong) {
    return std::nullopt;
  }
  try {
    std::vector<std::uint8_t> bytes(FirstBytes);
    {
      platform::InputFile file(FFileName);
      bytes.resize(file.Read(bytes.data(), bytes.size()));
    }
    // The head of the file loads as far as its last whole record; the cut
    // one fails the load, and the records before it stay.
    TProfileStore head = NewProfileStore(FFileName);
    TMemoryStream stream(std::move(bytes));
    try {
      head.Table->OpenTable();
      LoadTableFromStream(*head.Table, stream, head.Format.get());
    } catch (const std::exception&) {
    }
    TCustomMemTable& table = *head.Table;
    if (!table.IsActive()) {
      return std::nullopt;
    }
    table.MoveFirst();
    if (table.AtEnd()) {
      return std::nullopt;
    }
    return CurrentProfileRow(table);
  } catch (const std::exception&) {
    // A file of other fields, or one that cannot be read: the load says so.
    return std::nullopt;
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
