#include "app/qt/qt_window.h"

#include <QFont>
#include <QLabel>

#include "app/qt/qt_label.h"

#include "app/qt/qt_text.h"

namespace zandel::qt {

std::string TQtWindow::Caption() const {
  return ToAnsi(FWindow->windowTitle());
}

void TQtWindow::SetCaption(std::string_view Value) {
  FWindow->setWindowTitle(FromAnsi(Value));
}

std::string TQtWindow::FontName() const {
  const QStringList families = FWindow->font().families();
  return ToAnsi(families.isEmpty() ? FWindow->font().family() : families.first());
}

void TQtWindow::SetFontName(std::string_view Value) {
  const QStringList families = FontFamilies(FromAnsi(Value));
  QFont font = FWindow->font();
  font.setFamilies(families);
  FWindow->setFont(font);
  // A widget with a style sheet no longer takes its parent's font, so each
  // control is told; those with a font of their own keep it.
  for (QWidget* child : FWindow->findChildren<QWidget*>()) {
    if (child->property(OwnFontProperty).toBool()) {
      continue;
    }
    QFont childFont = child->font();
    childFont.setFamilies(families);
    child->setFont(childFont);
    // A label keeps sizing itself to its text, in the new font too.
    if (auto* label = qobject_cast<QLabel*>(child)) {
      SizeToText(*label);
    }
  }
}

QStringList FontFamilies(const QString& Name) {
  static const QStringList korean = {QStringLiteral("NanumGothicCoding"),
                                     QStringLiteral("NanumGothic"),
                                     QStringLiteral("Noto Sans CJK KR"), QStringLiteral("UnDotum")};
  static const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                                   QStringLiteral("Arial")};
  QStringList families{Name};
  if (Name == QStringLiteral("굴림체") || Name == QStringLiteral("GulimChe")) {
    families << QStringLiteral("GulimChe") << korean;
  } else if (Name == QStringLiteral("Microsoft Sans Serif")) {
    // At the designed 13 px Liberation Sans runs "Network connection
    // selection:" 14 px under its combo box; its narrow cut keeps every
    // English caption within its room at that size.
    families << QStringLiteral("Liberation Sans Narrow") << QStringLiteral("Arial Narrow") << sans;
  } else {
    families << sans;
  }
  // Hangul in an English caption still finds its glyphs.
  families << korean;
  families.removeDuplicates();
  return families;
}

}  // namespace zandel::qt
