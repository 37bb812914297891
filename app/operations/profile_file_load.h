#pragma once
// The profile file read on a thread of its own, so that it loads while the
// front end is still making the window's controls, which is most of a
// start-up. It fills a table and a format made as the window makes its own,
// through the same OpenProfileTable that FormCreate runs; FormCreate takes
// them in its place, and meets a failed load where it always did.
//
// A long file takes longer to load than the window takes to appear. For
// one, FirstProfile reads the profile the window shows first from the
// file's first bytes, while the load goes on.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/operations/profile_commands.h"
#include "app/operations/profile_store.h"

namespace zandel {

// A profile's texts and their originals.
struct TProfileRow {
  TProfileTexts Texts;
  TProfileOriginals Originals;
  bool operator==(const TProfileRow&) const = default;
};

// The table's current profile.
TProfileRow CurrentProfileRow(const TCustomMemTable& Table);

class TProfileFileLoad {
 public:
  // About 35,000 profiles: a file that loads in less time than the window
  // takes to make its controls is taken whole at once.
  static constexpr std::int64_t DefaultLongFileBytes = std::int64_t{4} << 20;

  // Starts loading FileName; a relative name is taken in the current folder
  // as it is now. Without a thread to spare, TakeInto loads it instead. A
  // file of LongFileBytes or more counts as long.
  explicit TProfileFileLoad(std::string FileName,
                            std::int64_t LongFileBytes = DefaultLongFileBytes);
  // Waits for the load.
  ~TProfileFileLoad();
  TProfileFileLoad(const TProfileFileLoad&) = delete;
  TProfileFileLoad& operator=(const TProfileFileLoad&) = delete;

  // For a long file, the first profile the load will list (the first of
  // the file that is not deleted), read from the file's first bytes on the
  // caller's thread; nothing for a short file, or where those bytes hold no
  // whole profile of the window's fields. The file may change before the
  // load reads it: whoever shows this profile checks it against the table
  // the load made.
  std::optional<TProfileRow> FirstProfile() const;

  // Waits for the load and puts its table, format and file, as far as the
  // load got, in the place of Store's, then rethrows what the load raised,
  // if anything. Once only.
  void TakeInto(TProfileStore& Store);

 private:
  void Load() noexcept;

  std::string FFileName;
  bool FLong = false;
  TProfileStore FStore;
  std::exception_ptr FFailure;
  std::thread FThread;
};

}  // namespace zandel
