#pragma once
// The ipconfig logs of netconfig/tests/data, compiled into the tests. Each is
// stored as the bytes the reader sees on the Windows that printed it: the
// Korean report in code page 949, the Japanese one in 932, the German one in
// 1252 (read them with iconv -f CP949 and so on).

#include <string_view>

namespace zandel::testing {

// The log's bytes with their line ends as written; throws std::out_of_range
// for a name that is not there.
std::string_view IpconfigFixture(std::string_view FileName);

}  // namespace zandel::testing
