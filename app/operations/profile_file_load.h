#pragma once
// The profile file read on a thread of its own, so that it loads while the
// front end is still making the window's controls, which is most of a
// start-up. It fills a table and a format made as the window makes its own,
// through the same OpenProfileTable that FormCreate runs; FormCreate takes
// them in its place, and meets a failed load where it always did.

#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "app/operations/profile_store.h"

namespace zandel {

class TProfileFileLoad {
 public:
  // Starts loading FileName; a relative name is taken in the current folder
  // as it is now. Without a thread to spare, TakeInto loads it instead.
  explicit TProfileFileLoad(std::string FileName);
  // Waits for the load.
  ~TProfileFileLoad();
  TProfileFileLoad(const TProfileFileLoad&) = delete;
  TProfileFileLoad& operator=(const TProfileFileLoad&) = delete;

  // Waits for the load and puts its table, format and file, as far as the
  // load got, in the place of Store's, then rethrows what the load raised,
  // if anything. Once only.
  void TakeInto(TProfileStore& Store);

 private:
  void Load() noexcept;

  TProfileStore FStore;
  std::exception_ptr FFailure;
  std::thread FThread;
};

}  // namespace zandel
