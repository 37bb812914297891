#pragma once
// The profile commands' rules on the profile table, shared by the window's
// Save and Delete and by zandel-cli: a profile is found by its name, saved by
// updating the found record in place (update status 1) or by appending a new
// one (status 0), each text cut to its field's size by the table. The callers
// make each change inside a change of the shared profile file
// (profilefile/shared_table_file.h), which writes it. One thread, like the
// table.

#include <string>
#include <string_view>

namespace zandel {

class TCustomMemTable;
class TCustomStreamFormat;
class TSharedTableFile;

// The seven texts of a profile, in the table's field order.
struct TProfileTexts {
  std::string Connection;
  std::string Name;
  std::string Address;
  std::string Mask;
  std::string Gateway;
  std::string Dns1;
  std::string Dns2;
  bool operator==(const TProfileTexts&) const = default;
};

// Opens the table when it is closed, then loads File into it when an entry
// of that name exists (any kind of entry: the load finds out whether it is a
// readable profile file). Without one the table stays empty.
void OpenProfileTable(TCustomMemTable& Table, TSharedTableFile& File, TCustomStreamFormat* Format);

// Makes the profile of that name current; false, and the cursor unchanged,
// when none is stored. The name is cut like a stored name, so a long name
// still finds the record it was saved as.
bool FindProfile(TCustomMemTable& Table, std::string_view Name);

enum class TStoreOutcome { Updated, Added };

// Saves Profile under its name (never empty: the callers refuse that). An
// update writes every field but the name.
TStoreOutcome StoreProfile(TCustomMemTable& Table, const TProfileTexts& Profile);

// Removes the profile of that name; false when none is stored.
bool RemoveProfile(TCustomMemTable& Table, std::string_view Name);

}  // namespace zandel
