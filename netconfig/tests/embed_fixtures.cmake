# Compiles the ipconfig logs under tests/data into the tests, byte for byte,
# so that the same tests run under Wine with no path to find. The file is
# written at configure time and rewritten whenever a log changes.
function(zandel_embed_ipconfig_fixtures output)
  set(entries "")
  foreach(name IN LISTS ARGN)
    set(file ${CMAKE_CURRENT_SOURCE_DIR}/tests/data/${name})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(READ ${file} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
    string(APPEND entries "    {\"${name}\", Bytes(\"${escaped}\")},\n")
  endforeach()
  file(CONFIGURE OUTPUT ${output} @ONLY CONTENT [[
// Generated from netconfig/tests/data by embed_fixtures.cmake; do not edit.
#include "netconfig/tests/ipconfig_fixtures.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

namespace zandel::testing {

namespace {

template <std::size_t N>
constexpr std::string_view Bytes(const char (&Text)[N]) {
  return {Text, N - 1};
}

constexpr std::pair<std::string_view, std::string_view> Fixtures[] = {
@entries@};

}  // namespace

std::string_view IpconfigFixture(std::string_view FileName) {
  for (const auto& [name, text] : Fixtures) {
    if (name == FileName) {
      return text;
    }
  }
  throw std::out_of_range("no ipconfig fixture " + std::string(FileName));
}

}  // namespace zandel::testing
]])
endfunction()
