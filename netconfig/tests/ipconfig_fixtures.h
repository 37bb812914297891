#pragma once
// The ipconfig logs of netconfig/tests/data, compiled into the tests.

#include <string_view>

namespace zandel::test {

// The log's bytes with their line ends as written; throws std::out_of_range
// for a name that is not there.
std::string_view IpconfigFixture(std::string_view FileName);

}  // namespace zandel::test
