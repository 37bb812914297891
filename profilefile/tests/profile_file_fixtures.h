#pragma once
// Files of the profile table written out byte for byte (the one-profile
// example and the empty table), and helpers that add and read its profiles.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "profiles/mem_table.h"

namespace zandel::testing {

inline std::vector<std::uint8_t> FromHex(std::string_view Hex) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i + 1 < Hex.size(); i += 2) {
    out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(Hex.substr(i, 2)), nullptr, 16)));
  }
  return out;
}

// Everything before the record list: the same in every file of the profile table.
inline constexpr std::string_view ProfileFileHeadHex =
    // 0000 signature
    "54504630"
    // 0004 format version 251
    "03FB00"
    // 0007 field definition list begins
    "01"
    // 0008 FieldNetName: name, type, size 25, display name, mask, width 25, flags, kind, default
    "060C4669656C644E65744E616D650606537472696E670219060C4669656C644E"
    "65744E616D650600021908080604446174610600"
    // 003C FieldPName
    "060A4669656C64504E616D650606537472696E670219060A4669656C64504E61"
    "6D650600021908080604446174610600"
    // 006C FieldAddress
    "060C4669656C64416464726573730606537472696E67020F060C4669656C6441"
    "6464726573730600020F08080604446174610600"
    // 00A0 FieldMask
    "06094669656C644D61736B0606537472696E67020F06094669656C644D61736B"
    "0600020F08080604446174610600"
    // 00CE FieldGateway
    "060C4669656C64476174657761790606537472696E67020F060C4669656C6447"
    "6174657761790600020F08080604446174610600"
    // 0102 fieldDNS1
    "06096669656C64444E53310606537472696E67020F06096669656C64444E5331"
    "0600020F08080604446174610600"
    // 0130 FieldDNS2
    "06094669656C64444E53320606537472696E67020F06094669656C64444E5332"
    "0600020F08080604446174610600"
    // 015E field definition list ends
    "00"
    // 015F index definition list, empty
    "0100"
    // 0161 data type header: 7 fields of type 1
    "010207020102010201020102010201020100";

inline const std::vector<std::uint8_t> ProfileFileHead = FromHex(ProfileFileHeadHex);

// The head followed by a record list.
inline std::vector<std::uint8_t> ProfileFileWith(std::string_view RecordListHex) {
  std::vector<std::uint8_t> bytes = FromHex(ProfileFileHeadHex);
  const std::vector<std::uint8_t> records = FromHex(RecordListHex);
  bytes.insert(bytes.end(), records.begin(), records.end());
  return bytes;
}

// The table holding the one profile of MakeExampleTable.
inline const std::vector<std::uint8_t> WorkedExample = ProfileFileWith(
    // 0173 record list begins
    "01"
    // 0174 record: status 0, seven not-null texts
    "0102000806154C6F63616C204172656120436F6E6E656374696F6E0806066F66"
    "6669636508060C3139322E3136382E302E313008060D3235352E3235352E3235"
    "352E3008060B3139322E3136382E302E3108060C3139382E35312E3130302E31"
    "08060C3139382E35312E3130302E32"
    // 01E3 record ends
    "00"
    // 01E4 record list ends
    "00");

inline const std::vector<std::uint8_t> EmptyTableFile = ProfileFileWith(
    // 0173 empty record list
    "0100");

inline void AddProfile(TCustomMemTable& Table, const std::string& Name,
                       const std::string& Address = "10.0.0.1") {
  Table.AddRecordValues({"LAN", Name, Address, "255.0.0.0", "10.0.0.254", "10.0.0.53", ""});
}

inline void AddExampleProfile(TCustomMemTable& Table) {
  Table.AddRecordValues({"Local Area Connection", "office", "192.168.0.10", "255.255.255.0",
                         "192.168.0.1", "198.51.100.1", "198.51.100.2"});
}

// Field values of every record in row order, read through the record override.
inline std::vector<std::vector<TFieldValue>> RowValues(TCustomMemTable& Table) {
  std::vector<std::vector<TFieldValue>> rows;
  for (int p = 0; p < Table.RowCount(); ++p) {
    std::vector<TFieldValue> values;
    values.reserve(static_cast<std::size_t>(Table.FieldCount()));
    for (int f = 0; f < Table.FieldCount(); ++f) {
      values.push_back(Table.Field(f).ReadFrom(Table.RowRecord(p)));
    }
    rows.push_back(std::move(values));
  }
  return rows;
}

inline std::vector<std::string> RowNames(TCustomMemTable& Table, int FieldIndex = 1) {
  std::vector<std::string> names;
  for (const auto& row : RowValues(Table)) {
    names.push_back(row[static_cast<std::size_t>(FieldIndex)].AsString());
  }
  return names;
}

}  // namespace zandel::testing
