#include "app/win32/combo_list.h"

#include <algorithm>

#include "app/win32/win32_controls.h"
#include "app/win32/win32_text.h"

namespace zandel::win32 {

// --- Entries

std::string_view TComboEntries::Text(int Index) const {
  const TEntry& entry = FEntries[static_cast<std::size_t>(Index)];
  return std::string_view(FBytes).substr(entry.Offset, entry.Length);
}

std::string_view TComboEntries::Original(int Index) const {
  const TEntry& entry = FEntries[static_cast<std::size_t>(Index)];
  return std::string_view(FBytes).substr(entry.Offset + entry.Length, entry.OriginalLength);
}

std::wstring TComboEntries::Shown(int Index) const {
  const std::string_view original = Original(Index);
  return original.empty() ? FromAnsi(Text(Index)) : FromOriginal(original);
}

void TComboEntries::Add(std::string_view Text, std::string_view Original) {
  FEntries.push_back({FBytes.size(), static_cast<std::uint32_t>(Text.size()),
                      static_cast<std::uint32_t>(Original.size())});
  FBytes.append(Text);
  FBytes.append(Original);
}

// The texts of a deleted entry stay in FBytes until the list is cleared: a
// deletion is one entry, and moving every later text for it would cost more.
void TComboEntries::Delete(int Index) {
  FEntries.erase(FEntries.begin() + Index);
}

void TComboEntries::Clear() {
  FEntries.clear();
  FBytes.clear();
}

void TComboEntries::Reserve(int Count, std::size_t Bytes) {
  FEntries.reserve(FEntries.size() + static_cast<std::size_t>(std::max(Count, 0)));
  FBytes.reserve(FBytes.size() + Bytes);
}

namespace {

bool Ascii(std::wstring_view Text) {
  for (const wchar_t unit : Text) {
    if (unit >= 0x80) {
      return false;
    }
  }
  return true;
}

char LowerAscii(char Letter) {
  return Letter >= 'A' && Letter <= 'Z' ? static_cast<char>(Letter - 'A' + 'a') : Letter;
}

}  // namespace

bool TComboEntries::Matches(int Index, std::wstring_view Wanted, bool Exact) const {
  const std::string_view text = Text(Index);
  // Most names are ASCII in every code page: compared as they are, without a
  // conversion each.
  if (!Exact && Original(Index).empty() && Ascii(Wanted)) {
    if (text.size() < Wanted.size()) {
      return false;
    }
    for (std::size_t i = 0; i < Wanted.size(); ++i) {
      const auto byte = static_cast<unsigned char>(text[i]);
      if (byte >= 0x80) {
        break;
      }
      if (LowerAscii(static_cast<char>(byte)) != LowerAscii(static_cast<char>(Wanted[i]))) {
        return false;
      }
      if (i + 1 == Wanted.size()) {
        return true;
      }
    }
  }
  const std::wstring shown = Shown(Index);
  if (Exact) {
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, shown.data(),
                          static_cast<int>(shown.size()), Wanted.data(),
                          static_cast<int>(Wanted.size())) == CSTR_EQUAL;
  }
  return shown.size() >= Wanted.size() &&
         CompareStringOrdinal(shown.data(), static_cast<int>(Wanted.size()), Wanted.data(),
                              static_cast<int>(Wanted.size()), TRUE) == CSTR_EQUAL;
}

int TComboEntries::Find(int Start, std::wstring_view Wanted, bool Exact) const {
  if (Wanted.empty()) {
    return -1;
  }
  const int count = Count();
  if (Start < -1 || Start >= count) {
    Start = -1;
  }
  for (int i = Start + 1; i < count; ++i) {
    if (Matches(i, Wanted, Exact)) {
      return i;
    }
  }
  for (int i = 0; i <= Start; ++i) {
    if (Matches(i, Wanted, Exact)) {
      return i;
    }
  }
  return -1;
}

// --- The control

namespace {

constexpr UINT_PTR SubclassId = 1;

HWND ListOf(HWND Combo) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  return GetComboBoxInfo(Combo, &info) != FALSE ? info.hwndList : nullptr;
}

const TComboEntries* EntriesOf(DWORD_PTR Data) {
  return reinterpret_cast<const TComboEntries*>(Data);
}

// The rows as tall as a list box of strings makes them for its font.
void FitItemHeight(HWND List) {
  HDC dc = GetDC(List);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(List, WM_GETFONT, 0, 0));
  HGDIOBJ previous = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(List, dc);
  SendMessageW(List, LB_SETITEMHEIGHT, 0, metrics.tmHeight);
}

// Drawn as a list box draws its strings.
void DrawEntry(const DRAWITEMSTRUCT& Item, const TComboEntries* Entries) {
  HDC dc = Item.hDC;
  RECT bounds = Item.rcItem;
  if (Item.itemAction == ODA_FOCUS) {
    DrawFocusRect(dc, &bounds);
    return;
  }
  const auto index = static_cast<int>(Item.itemID);
  const std::wstring text = Entries != nullptr && index >= 0 && index < Entries->Count()
                                ? Entries->Shown(index)
                                : std::wstring();
  const bool selected = (Item.itemState & ODS_SELECTED) != 0;
  COLORREF textColor = CLR_INVALID;
  COLORREF backColor = CLR_INVALID;
  if (selected) {
    backColor = SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    textColor = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else if ((Item.itemState & ODS_DISABLED) != 0) {
    textColor = SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  }
  ExtTextOutW(dc, bounds.left + 1, bounds.top, ETO_OPAQUE | ETO_CLIPPED, &bounds, text.c_str(),
              static_cast<UINT>(text.size()), nullptr);
  if (backColor != CLR_INVALID) {
    SetBkColor(dc, backColor);
  }
  if (textColor != CLR_INVALID) {
    SetTextColor(dc, textColor);
  }
  if ((Item.itemState & ODS_FOCUS) != 0) {
    DrawFocusRect(dc, &bounds);
  }
}

// The list answers for its texts from the entries; everything else, the
// rows' count, selection and scrolling included, is the list box's own.
LRESULT CALLBACK ListProc(HWND List, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR /*Id*/,
                          DWORD_PTR Data) {
  const TComboEntries* entries = EntriesOf(Data);
  if (entries == nullptr && Message != WM_SETFONT && Message != WM_NCDESTROY) {
    return DefSubclassProc(List, Message, WParam, LParam);
  }
  const int count = entries != nullptr ? entries->Count() : 0;
  const auto index = static_cast<int>(WParam);
  switch (Message) {
    case LB_GETTEXTLEN:
      if (index < 0 || index >= count) {
        return LB_ERR;
      }
      return static_cast<LRESULT>(entries->Shown(index).size());
    case LB_GETTEXT: {
      if (index < 0 || index >= count || LParam == 0) {
        return LB_ERR;
      }
      const std::wstring text = entries->Shown(index);
      text.copy(reinterpret_cast<wchar_t*>(LParam), text.size());
      reinterpret_cast<wchar_t*>(LParam)[text.size()] = L'\0';
      return static_cast<LRESULT>(text.size());
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING: {
      if (LParam == 0) {
        return LB_ERR;
      }
      const int found = entries->Find(index, reinterpret_cast<const wchar_t*>(LParam),
                                      Message == LB_FINDSTRINGEXACT);
      if (found < 0) {
        return LB_ERR;
      }
      if (Message == LB_SELECTSTRING) {
        DefSubclassProc(List, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
      }
      return found;
    }
    case WM_SETFONT: {
      const LRESULT result = DefSubclassProc(List, Message, WParam, LParam);
      FitItemHeight(List);
      return result;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(List, ListProc, SubclassId);
      break;
    default:
      break;
  }
  return DefSubclassProc(List, Message, WParam, LParam);
}

// The list asks its combo box to draw each row.
LRESULT CALLBACK ComboProc(HWND Combo, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR /*Id*/,
                           DWORD_PTR Data) {
  if (Message == WM_DRAWITEM) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(LParam);
    if (item->CtlType == ODT_LISTBOX && item->hwndItem == ListOf(Combo)) {
      DrawEntry(*item, EntriesOf(Data));
      return TRUE;
    }
  } else if (Message == WM_NCDESTROY) {
    RemoveWindowSubclass(Combo, ComboProc, SubclassId);
  }
  return DefSubclassProc(Combo, Message, WParam, LParam);
}

// The combo box makes its list while it is created; the list takes its
// style from its window when it is created, so that is set before.
thread_local HHOOK ListHook = nullptr;

LRESULT CALLBACK MakeListWithoutTexts(int Code, WPARAM WParam, LPARAM LParam) {
  if (Code == HCBT_CREATEWND) {
    const auto window = reinterpret_cast<HWND>(WParam);
    if (ClassName(window) == L"ComboLBox") {
      CREATESTRUCTW* create = reinterpret_cast<CBT_CREATEWNDW*>(LParam)->lpcs;
      const auto style =
          static_cast<LONG>((static_cast<DWORD>(create->style) | LBS_OWNERDRAWFIXED | LBS_NODATA) &
                            ~static_cast<DWORD>(LBS_HASSTRINGS | LBS_SORT | LBS_OWNERDRAWVARIABLE));
      create->style = style;
      SetWindowLongPtrW(window, GWL_STYLE, style);
    }
  }
  return CallNextHookEx(ListHook, Code, WParam, LParam);
}

}  // namespace

HWND CreateComboWithoutListTexts(DWORD ExStyle, DWORD Style, const RECT& Bounds, int Height,
                                 HWND Parent, int Id, HINSTANCE Instance) {
  ListHook = SetWindowsHookExW(WH_CBT, MakeListWithoutTexts, nullptr, GetCurrentThreadId());
  if (ListHook == nullptr) {
    return nullptr;
  }
  HWND combo = CreateWindowExW(
      ExStyle, L"COMBOBOX", L"", Style, Bounds.left, Bounds.top, Bounds.right - Bounds.left, Height,
      Parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id)), Instance, nullptr);
  UnhookWindowsHookEx(ListHook);
  ListHook = nullptr;
  if (combo == nullptr) {
    return nullptr;
  }
  HWND list = ListOf(combo);
  if (list == nullptr) {
    DestroyWindow(combo);
    return nullptr;
  }
  SetWindowSubclass(list, ListProc, SubclassId, 0);
  SetWindowSubclass(combo, ComboProc, SubclassId, 0);
  FitItemHeight(list);
  return combo;
}

void AttachEntries(HWND Combo, const TComboEntries& Entries) {
  const auto data = reinterpret_cast<DWORD_PTR>(&Entries);
  SetWindowSubclass(ListOf(Combo), ListProc, SubclassId, data);
  SetWindowSubclass(Combo, ComboProc, SubclassId, data);
}

void DetachEntries(HWND Combo) {
  if (IsWindow(Combo) == FALSE) {
    return;
  }
  SetWindowSubclass(ListOf(Combo), ListProc, SubclassId, 0);
  SetWindowSubclass(Combo, ComboProc, SubclassId, 0);
}

void ShowEntryCount(HWND Combo, const TComboEntries& Entries) {
  HWND list = ListOf(Combo);
  const auto rows = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  if (rows == Entries.Count() ||
      SendMessageW(list, LB_SETCOUNT, static_cast<WPARAM>(Entries.Count()), 0) != LB_ERR) {
    return;
  }
  // A list the system did not make without texts (only a no-data list takes
  // a count) takes the rest one by one, as any list box.
  for (int index = rows; index < Entries.Count(); ++index) {
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Entries.Shown(index).c_str()));
  }
}

}  // namespace zandel::win32
