#pragma once
// The main window as designed, once for every front end: each control's name,
// kind, parent, position and size in pixels (96 dpi, never rescaled), tab
// position, designed caption and its English form, and cursor, and the
// window's own size, titles and fonts. A front end renders this table with
// its toolkit and keeps no copy of it; an English interface is the loop over
// it in TFormMain. Texts here are UTF-8, as the source is; the front end
// converts them at its own edge. The English texts are ASCII, the same text
// in every ANSI code page. Constant data: safe on any thread.

#include <cstdint>
#include <span>
#include <string_view>

#include "app/form/controls.h"

namespace zandel {

enum class TControlKind : std::uint8_t {
  Label,
  Button,
  BitButton,  // a push button that could carry a picture; this one has none
  Panel,
  GroupBox,
  Edit,
  ComboBox,
  CheckBox,
  ProgressBar,
  Memo,
};

enum class TBevel : std::uint8_t { None, Raised, Lowered };

struct TFontDesign {
  std::string_view Name;
  int Height = 0;  // negative: the character height in pixels
  TFontCharset Charset = TFontCharset::ANSI_CHARSET;
  std::uint32_t Color = 0;  // 0xRRGGBB
};

struct TControlDesign {
  std::string_view Name;
  TControlKind Kind = TControlKind::Label;
  std::string_view Parent;  // empty: the window itself
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int TabOrder = -1;  // within the parent; -1 for none
  // As designed. Label8's is empty: it shows CopyrightLine().
  std::string_view Caption;
  // What an English interface shows instead; empty where the designed
  // caption stays.
  std::string_view EnglishCaption;
  // The control a label names: screen readers announce it by the label's
  // text, and the label's accelerator, where it has one, focuses it.
  std::string_view FocusControl;
  bool HandCursor = false;
  TBevel Bevel = TBevel::None;
};

struct TFormDesign {
  int ClientWidth = 0;
  int ClientHeight = 0;
  std::string_view Title;
  std::string_view EnglishTitle;  // an English interface's
  TFontDesign Font;               // every control's but Label8's
  // The font an English interface takes in the place of Font's, with the
  // ANSI character set.
  std::string_view EnglishFontName;
  TFontDesign Label8Font;         // Label8's own
  std::uint32_t StatusColor = 0;  // PanelStatue's background, 0xRRGGBB
  int ProgressMax = 0;
  int ComboItemHeight = 0;  // a row of a combo box's drop-down list, in pixels
  // Parents before their children; PanelStatue after the controls it covers,
  // so that it is drawn above them.
  std::span<const TControlDesign> Controls;
  // The Tab key's order over the controls that take the focus.
  std::span<const std::string_view> FocusOrder;

  // The named control's design; nullptr when the design has none.
  const TControlDesign* Find(std::string_view Name) const;
};

const TFormDesign& FormMainDesign();

}  // namespace zandel
