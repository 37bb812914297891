#pragma once
// The window itself over its QWidget: its title and the font every control
// but Label8 follows. A font name is looked up with fallbacks (FontFamilies),
// so that a name the machine lacks still gives a near font.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <string>
#include <string_view>

#include "app/form/controls.h"

namespace zandel::qt {

// Set true on a control whose font does not follow the window's.
inline constexpr const char* OwnFontProperty = "zandelOwnFont";

class TQtWindow : public TFormWindow {
 public:
  explicit TQtWindow(QWidget* Window) : FWindow(Window) {}
  std::string Caption() const override;
  void SetCaption(std::string_view Value) override;
  std::string FontName() const override;
  void SetFontName(std::string_view Value) override;
  TFontCharset FontCharset() const override { return FCharset; }
  // Qt picks glyphs per character; the character set is kept for the record.
  void SetFontCharset(TFontCharset Value) override { FCharset = Value; }

 private:
  QWidget* FWindow;
  TFontCharset FCharset = TFontCharset::ANSI_CHARSET;
};

// The families tried for a font name, the name first: Windows font names
// fall back to fonts a Linux desktop has, Korean ones to an installed Korean
// font.
QStringList FontFamilies(const QString& Name);

}  // namespace zandel::qt
