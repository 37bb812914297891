#include "app/form/form_design.h"

#include <array>
#include <cstddef>
#include <type_traits>

#include "app/form/form_control_list.h"

namespace zandel {

namespace {

using K = TControlKind;

constexpr std::string_view Window;

// clang-format off
constexpr std::array Controls{
  // name, kind, parent, left, top, width, height, tab, caption, English caption, named control,
  // hand cursor, bevel
  TControlDesign{"Label8", K::Label, Window, 174, 429, 235, 13, -1, "", "", "", true, TBevel::None},
  TControlDesign{"BtnDelete", K::Button, Window, 174, 397, 102, 25, 2, "삭제(&D)", "&Delete", "", true, TBevel::None},
  TControlDesign{"BtnAdd", K::Button, Window, 67, 397, 97, 25, 1, "저장(&S)", "&Save", "", true, TBevel::None},
  TControlDesign{"BtnApply", K::Button, Window, 315, 397, 97, 25, 3, "적용(&A)", "&Apply", "", true, TBevel::None},
  TControlDesign{"Panel1", K::Panel, Window, 8, 13, 409, 374, 0, "", "", "", false, TBevel::Raised},
  TControlDesign{"BoxDNSServer", K::GroupBox, "Panel1", 17, 239, 377, 90, 2, "다음 DNS서버 주소 사용", "Use the fallowing DNS server addresses:", "", false, TBevel::None},
  TControlDesign{"LblPreDNSServer", K::Label, "BoxDNSServer", 23, 31, 140, 13, -1, "기본 설정 DNS서버(&P)", "Preferred DNS server:", "EditDNS1", false, TBevel::None},
  TControlDesign{"LblAltDNDServer", K::Label, "BoxDNSServer", 23, 59, 105, 13, -1, "보조 DNS서버(L)", "Alternate DNS server:", "EditDNS2", false, TBevel::None},
  TControlDesign{"EditDNS1", K::Edit, "BoxDNSServer", 169, 27, 194, 19, 0, "", "", "", false, TBevel::None},
  TControlDesign{"EditDNS2", K::Edit, "BoxDNSServer", 169, 55, 194, 19, 1, "", "", "", false, TBevel::None},
  TControlDesign{"BoxUseIPAddress", K::GroupBox, "Panel1", 17, 86, 377, 118, 1, "다음 IP주소 사용", "Use the following IP address:", "", false, TBevel::None},
  TControlDesign{"LblDefaultGateway", K::Label, "BoxUseIPAddress", 23, 85, 126, 13, -1, "기본 게이트웨이(&F)", "Default gateway:", "EditGateway", false, TBevel::None},
  TControlDesign{"LblSubnetMask", K::Label, "BoxUseIPAddress", 23, 57, 112, 13, -1, "서브넷 마스크(U)", "Subnet mask:", "EditMask", false, TBevel::None},
  TControlDesign{"LblIPAddress", K::Label, "BoxUseIPAddress", 23, 29, 70, 13, -1, "IP 주소(I)", "IP Address:", "EditAddress", false, TBevel::None},
  TControlDesign{"EditAddress", K::Edit, "BoxUseIPAddress", 169, 25, 194, 19, 0, "", "", "", false, TBevel::None},
  TControlDesign{"EditMask", K::Edit, "BoxUseIPAddress", 169, 54, 194, 19, 1, "", "", "", false, TBevel::None},
  TControlDesign{"EditGateway", K::Edit, "BoxUseIPAddress", 169, 82, 194, 19, 2, "", "", "", false, TBevel::None},
  TControlDesign{"ChkAutoIP", K::CheckBox, "Panel1", 19, 209, 233, 17, 3, "자동으로 IP주소 받기(&O)", "Obtain an IP address automatically", "", false, TBevel::None},
  TControlDesign{"Panel2", K::Panel, "Panel1", 16, 8, 377, 66, 0, "", "", "", false, TBevel::Lowered},
  TControlDesign{"EditName", K::ComboBox, "Panel2", 170, 9, 195, 21, 0, "", "", "", false, TBevel::None},
  TControlDesign{"LblSetNetwork", K::Label, "Panel2", 26, 14, 126, 13, -1, "네트워크 설정 선택", "Network set selection:", "EditName", false, TBevel::None},
  TControlDesign{"LblSelectNetwork", K::Label, "Panel2", 12, 40, 140, 13, -1, "적용할 네트워크 연결", "Network connection selection:", "BoxMyNetwork", false, TBevel::None},
  TControlDesign{"BoxMyNetwork", K::ComboBox, "Panel2", 170, 36, 195, 21, 1, "", "", "", false, TBevel::None},
  TControlDesign{"BtnReadCurIP", K::BitButton, "Panel1", 256, 338, 137, 25, 5, "현재 설정 읽어오기", "Get Current set", "", true, TBevel::None},
  TControlDesign{"ChkAutoDNS", K::CheckBox, "Panel1", 19, 335, 206, 17, 6, "자동으로 DNS주소 받기(&O)", "", "", false, TBevel::None},
  TControlDesign{"PanelStatue", K::Panel, "Panel1", 8, 134, 395, 99, 4, "", "", "", false, TBevel::Raised},
  TControlDesign{"LblMsg", K::Label, "PanelStatue", 24, 32, 280, 13, -1, "IP를 변경하는 중입니다. 잠시 기다리세요.", "", "", false, TBevel::None},
  TControlDesign{"ProgressBar1", K::ProgressBar, "PanelStatue", 19, 63, 360, 17, 0, "", "", "", false, TBevel::None},
  TControlDesign{"Memo1", K::Memo, Window, 432, 24, 425, 385, 4, "Memo1", "", "", false, TBevel::None},
};
// clang-format on

// The kind of row each control interface has in the design; a button may
// be a bit button.
template <class TControl>
constexpr bool Fits(TControlKind Kind) {
  if constexpr (std::is_same_v<TControl, TButton>) {
    return Kind == K::Button || Kind == K::BitButton;
  } else if constexpr (std::is_same_v<TControl, TLabel>) {
    return Kind == K::Label;
  } else if constexpr (std::is_same_v<TControl, TPanel>) {
    return Kind == K::Panel;
  } else if constexpr (std::is_same_v<TControl, TGroupBox>) {
    return Kind == K::GroupBox;
  } else if constexpr (std::is_same_v<TControl, TEdit>) {
    return Kind == K::Edit;
  } else if constexpr (std::is_same_v<TControl, TComboBox>) {
    return Kind == K::ComboBox;
  } else if constexpr (std::is_same_v<TControl, TCheckBox>) {
    return Kind == K::CheckBox;
  } else if constexpr (std::is_same_v<TControl, TProgressBar>) {
    return Kind == K::ProgressBar;
  } else if constexpr (std::is_same_v<TControl, TMemo>) {
    return Kind == K::Memo;
  } else {
    return false;
  }
}

// Whether the control of that name has exactly one row, of its kind; the
// timer, which the design does not place, none.
template <class TControl>
constexpr bool HasItsRow(std::string_view Name) {
  int rows = 0;
  for (const TControlDesign& row : Controls) {
    if (row.Name == Name) {
      if (!Fits<TControl>(row.Kind)) {
        return false;
      }
      ++rows;
    }
  }
  return rows == (std::is_same_v<TControl, TTimer> ? 0 : 1);
}

// Every control of the window's list has its row, and every row is a control
// of the list.
constexpr bool MatchesTheControlList() {
  std::size_t placed = 0;
#define ZANDEL_CHECK_ROW(Kind, Name) \
  if (!HasItsRow<T##Kind>(#Name)) {  \
    return false;                    \
  }                                  \
  placed += std::is_same_v<T##Kind, TTimer> ? 0 : 1;
  ZANDEL_FORM_CONTROLS(ZANDEL_CHECK_ROW)
#undef ZANDEL_CHECK_ROW
  return placed == Controls.size();
}
static_assert(MatchesTheControlList(),
              "each control of ZANDEL_FORM_CONTROLS but the timer has one design row of its kind");

constexpr std::array<std::string_view, 14> FocusOrder{
    "EditName",  "BoxMyNetwork", "EditAddress", "EditMask", "EditGateway", "EditDNS1", "EditDNS2",
    "ChkAutoIP", "BtnReadCurIP", "ChkAutoDNS",  "BtnAdd",   "BtnDelete",   "BtnApply", "Memo1"};

constexpr bool Ascii(std::string_view Text) {
  for (const char c : Text) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      return false;
    }
  }
  return true;
}

// The window hands the English texts to its controls as they are.
constexpr bool EnglishIsAscii() {
  for (const TControlDesign& row : Controls) {
    if (!Ascii(row.EnglishCaption)) {
      return false;
    }
  }
  return true;
}
static_assert(EnglishIsAscii(), "the English captions are ASCII");

constexpr std::string_view EnglishTitle = "Zandel ver 2.2";
constexpr std::string_view EnglishFontName = "Microsoft Sans Serif";
static_assert(Ascii(EnglishTitle) && Ascii(EnglishFontName));

const TFormDesign Design{
    .ClientWidth = 424,
    .ClientHeight = 453,
    .Title = "Zandel ver2.4",
    .EnglishTitle = EnglishTitle,
    .Font = {.Name = "굴림체", .Height = -13, .Charset = TFontCharset::ANSI_CHARSET, .Color = 0},
    .EnglishFontName = EnglishFontName,
    .Label8Font = {.Name = "MS Sans Serif",
                   .Height = -11,
                   .Charset = TFontCharset::DEFAULT_CHARSET,
                   .Color = 0x808080},
    .StatusColor = 0xC0C0C0,
    .ProgressMax = 10,
    .ComboItemHeight = 13,
    .Controls = Controls,
    .FocusOrder = FocusOrder,
};

}  // namespace

const TControlDesign* TFormDesign::Find(std::string_view Name) const {
  for (const TControlDesign& control : Controls) {
    if (control.Name == Name) {
      return &control;
    }
  }
  return nullptr;
}

const TFormDesign& FormMainDesign() {
  return Design;
}

}  // namespace zandel
