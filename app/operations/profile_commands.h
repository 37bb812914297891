#pragma once
// The profile commands' rules on the profile table, shared by the window's
// Save and Delete and by zandel-cli: a profile is found by its name, saved by
// updating the found record in place (update status 1) or by appending a new
// one (status 0), each text cut to its field's size by the table. The callers
// make each change inside a change of the shared profile file
// (profilefile/shared_table_file.h), which writes it. One thread, like the
// table.

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// Where the ANSI code page cannot hold a text unchanged, the text itself as
// UTF-8 (the form the profile file keeps it in), in the order of
// TProfileTexts' members; empty where it can. The table keeps such a text
// beside what the code page made of it (profiles/mem_record.h).
using TProfileOriginals = std::array<std::string, 7>;

// The same for one text: the code page's form and, where that does not
// hold it, its UTF-8.
struct TRealText {
  std::string Ansi;
  std::string Original;
};

// A new text the code page cannot hold, which would be stored as something
// else: refused, and nothing is changed. Field is its index in
// TProfileTexts' order. The message is in English unless KoreanUI (the
// window raises it again in its interface language).
class ETextNotInCodePage : public std::runtime_error {
 public:
  explicit ETextNotInCodePage(std::size_t InField, bool KoreanUI = false);
  std::size_t Field;
};

// The text at Field (TProfileTexts' order) by the name of its box, in the
// interface language, as a sentence has it inside it.
std::string ProfileTextName(std::size_t Field, bool KoreanUI);

// Opens the table when it is closed, then loads File into it when an entry
// of that name exists (any kind of entry: the load finds out whether it is a
// readable profile file). Without one the table stays empty.
void OpenProfileTable(TCustomMemTable& Table, TSharedTableFile& File, TCustomStreamFormat* Format);

// Makes the profile of that name current; false, and the cursor unchanged,
// when none is stored. The name is cut like a stored name, so a long name
// still finds the record it was saved as.
// With an Original, the profile whose name keeps that same original.
bool FindProfile(TCustomMemTable& Table, std::string_view Name, std::string_view Original = {});

enum class TStoreOutcome { Updated, Added };

// Saves Profile under its name (never empty: the callers refuse that). An
// update writes every field but the name. A text with an original is taken
// only where the stored profile's field keeps that same original (the user
// left it as it was), which it then keeps; any other raises
// ETextNotInCodePage before anything changes.
TStoreOutcome StoreProfile(TCustomMemTable& Table, const TProfileTexts& Profile,
                           const TProfileOriginals& Originals = {});

struct TStoreCounts {
  int Added = 0;
  int Updated = 0;
};

// StoreProfile for each profile in turn (texts the code page holds, so no
// originals), with the same outcome record by
// record, in time linear in the table and the list where names are plain
// text (platform::IsPlainLocaleText): those are matched by their bytes. A
// name that is not plain is found as FindProfile finds it.
TStoreCounts StoreProfiles(TCustomMemTable& Table, const std::vector<TProfileTexts>& Profiles);

// Removes the profile of that name; false when none is stored.
bool RemoveProfile(TCustomMemTable& Table, std::string_view Name, std::string_view Original = {});

// The current profile's texts and their originals.
void ReadProfile(const TCustomMemTable& Table, TProfileTexts& Texts, TProfileOriginals& Originals);

}  // namespace zandel
