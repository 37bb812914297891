#pragma once
// Profile tables of any size for the benchmarks, with values as a user's
// profiles have them: a few connection names, a distinct name per profile,
// private addresses and public DNS servers. ASCII only, so that the file's
// bytes do not depend on the machine's code page.

#include <string>
#include <vector>

#include "profiles/field_value.h"

namespace zandel {
class TMemTable;
}

namespace zandel::bench {

std::vector<TFieldValue> ProfileValues(int Number);

// An open profile table holding Count profiles.
void FillProfiles(TMemTable& Table, int Count);

// Writes a profile file of Count profiles through the program's own save.
void WriteProfileFile(const std::string& Path, int Count);

}  // namespace zandel::bench
