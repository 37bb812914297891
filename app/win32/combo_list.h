#pragma once
// A combo box whose drop-down list keeps no texts of its own. The list is
// owner-drawn and knows only how many rows it has (a no-data list box); each
// text it draws or hands out, to the combo box and to other programs alike,
// is read from the entries kept here. Filling it costs one message, where a
// list box taking its entries one by one takes longer for each the more it
// already holds. One thread; the entries outlive the control's use of them.

#include "app/win32/win32_api.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zandel::win32 {

// The list's texts, 8-bit in the ANSI code page, each with the original
// (UTF-8) it is shown as where one was given (app/form/controls.h).
class TComboEntries {
 public:
  int Count() const { return static_cast<int>(FEntries.size()); }
  std::string_view Text(int Index) const;
  std::string_view Original(int Index) const;
  // As the list shows it.
  std::wstring Shown(int Index) const;
  void Add(std::string_view Text, std::string_view Original);
  void Delete(int Index);
  void Clear();
  void Reserve(int Count, std::size_t Bytes);
  // The first entry after Start (wrapping round; -1 starts at the top) that
  // begins with Wanted, or with Exact that is Wanted, either ignoring case,
  // as a list box finds its strings; -1 when none does or Wanted is empty.
  int Find(int Start, std::wstring_view Wanted, bool Exact) const;

 private:
  struct TEntry {
    std::size_t Offset;  // of the text in FBytes; the original follows it
    std::uint32_t Length;
    std::uint32_t OriginalLength;
  };
  bool Matches(int Index, std::wstring_view Wanted, bool Exact) const;

  std::vector<TEntry> FEntries;
  std::string FBytes;
};

// CreateWindowExW for a combo box of Style whose list is a no-data list
// where the system makes one; elsewhere it is a list as any, which
// ShowEntryCount fills one entry at a time.
HWND CreateComboWithoutListTexts(DWORD ExStyle, DWORD Style, const RECT& Bounds, int Height,
                                 HWND Parent, int Id, HINSTANCE Instance);

// The combo box's list shows and hands out the texts of Entries from now on,
// until DetachEntries.
void AttachEntries(HWND Combo, const TComboEntries& Entries);
void DetachEntries(HWND Combo);

// Tells the combo box's list how many rows it has, Entries' count (entries
// are only ever added at the end between two calls).
void ShowEntryCount(HWND Combo, const TComboEntries& Entries);

}  // namespace zandel::win32
