#include "app/qt/design_widgets.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <cstdint>

#include "app/form/build_info.h"
#include "app/form/form_design.h"
#include "app/qt/alt_key_filter.h"
#include "app/qt/cached_check_box.h"
#include "app/qt/cached_group_box.h"
#include "app/qt/cached_progress_bar.h"
#include "app/qt/flat_style.h"
#include "app/qt/qt_label.h"
#include "app/qt/qt_text.h"
#include "app/qt/qt_window.h"

namespace zandel::qt {

namespace {

QColor ColorOf(std::uint32_t Rgb) {
  return QColor(static_cast<int>((Rgb >> 16) & 0xFF), static_cast<int>((Rgb >> 8) & 0xFF),
                static_cast<int>(Rgb & 0xFF));
}

QFont FontOf(const TFontDesign& Design) {
  QFont font;
  font.setFamilies(FontFamilies(
      QString::fromUtf8(Design.Name.data(), static_cast<qsizetype>(Design.Name.size()))));
  font.setPixelSize(-Design.Height);
  return font;
}

QString Utf8(std::string_view Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

// A drop-down list's rows at the designed item height, whatever the font's.
class TRowHeightDelegate : public QStyledItemDelegate {
 public:
  TRowHeightDelegate(int Height, QObject* Parent) : QStyledItemDelegate(Parent), FHeight(Height) {}
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    return {QStyledItemDelegate::sizeHint(Option, Index).width(), FHeight};
  }

 private:
  int FHeight;
};

// A drop-down list that opens with no row current while the box selects no
// entry (the user typed), where Qt would start from the first row.
class TDropDownBox : public QComboBox {
 public:
  using QComboBox::QComboBox;
  void showPopup() override {
    QComboBox::showPopup();
    if (currentIndex() == -1) {
      view()->selectionModel()->clearCurrentIndex();
    }
  }
};

// What every widget of one kind shares: the flat look of the boxes, the
// rows of the drop-down lists, the keys the text boxes refuse.
struct TWidgetKit {
  QStyle* Flat;
  int ItemHeight;
  QObject* AltKeys;
};

QWidget* CreateWidget(const TControlDesign& Control, QWidget* Parent, const TWidgetKit& Kit) {
  const QString caption = Utf8(Control.Caption);
  switch (Control.Kind) {
    case TControlKind::Label: {
      auto* label = new QLabel(caption, Parent);
      // The text starts at the label's top edge, so that the room below it
      // holds an accelerator's underline.
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return label;
    }
    case TControlKind::Button:
    case TControlKind::BitButton: {
      auto* button = new QPushButton(caption, Parent);
      button->setAutoDefault(false);
      return button;
    }
    case TControlKind::Panel: {
      auto* panel = new QFrame(Parent);
      panel->setFrameStyle(QFrame::Panel |
                           (Control.Bevel == TBevel::Lowered ? QFrame::Sunken : QFrame::Raised));
      panel->setLineWidth(1);
      return panel;
    }
    case TControlKind::GroupBox:
      return new TCachedGroupBox(caption, Parent);
    case TControlKind::Edit: {
      auto* edit = new QLineEdit(Parent);
      edit->setStyle(Kit.Flat);
      edit->installEventFilter(Kit.AltKeys);
      return edit;
    }
    case TControlKind::ComboBox: {
      auto* combo = new TDropDownBox(Parent);
      combo->setEditable(true);
      // Items come only from the program, in the order added; typing
      // completes nothing, and Enter does not pick the entry typed (Qt's
      // search for it is off when equal entries are allowed).
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->setDuplicatesEnabled(true);
      combo->setCompleter(nullptr);
      combo->setStyle(Kit.Flat);
      combo->setItemDelegate(new TRowHeightDelegate(Kit.ItemHeight, combo));
      combo->lineEdit()->setObjectName(Utf8(Control.Name) + QStringLiteral("Edit"));
      // The box takes the keys first and hands them to its edit line.
      combo->installEventFilter(Kit.AltKeys);
      combo->lineEdit()->installEventFilter(Kit.AltKeys);
      return combo;
    }
    case TControlKind::CheckBox:
      return new TCachedCheckBox(caption, Parent);
    case TControlKind::ProgressBar: {
      auto* bar = new TCachedProgressBar(Parent);
      bar->setTextVisible(false);
      // The bar still formats its percentage for each new value, unshown;
      // in the C locale that skips asking the system's number format each time.
      bar->setLocale(QLocale::c());
      return bar;
    }
    case TControlKind::Memo: {
      auto* memo = new QPlainTextEdit(Parent);
      memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
      memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      memo->setTabChangesFocus(true);
      // It lies outside the window: Tab would land in a box nobody sees,
      // and typing there would go into its hidden text.
      memo->setFocusPolicy(Qt::NoFocus);
      memo->installEventFilter(Kit.AltKeys);
      return memo;
    }
  }
  return nullptr;
}

}  // namespace

TQtDesignWidgets::TQtDesignWidgets(QWidget* W) : FTimer(new QTimer(W)) {
  const TFormDesign& design = FormMainDesign();
  W->setObjectName(QStringLiteral("FormMain"));
  W->setWindowTitle(Utf8(design.Title));
  W->setFixedSize(design.ClientWidth, design.ClientHeight);
  W->setFont(FontOf(design.Font));
  auto* flat = new TFlatStyle;
  flat->setParent(W);
  const TWidgetKit kit{flat, design.ComboItemHeight, new TAltKeyFilter(W)};

  for (const TControlDesign& control : design.Controls) {
    QWidget* parent = control.Parent.empty() ? W : Get<QWidget>(control.Parent);
    QWidget* widget = CreateWidget(control, parent, kit);
    widget->setObjectName(Utf8(control.Name));
    widget->setGeometry(control.Left, control.Top, control.Width, control.Height);
    if (control.HandCursor) {
      widget->setCursor(Qt::PointingHandCursor);
    }
    FWidgets.emplace(control.Name, widget);
  }
  for (const TControlDesign& control : design.Controls) {
    if (!control.FocusControl.empty()) {
      Get<QLabel>(control.Name)->setBuddy(Get<QWidget>(control.FocusControl));
    }
    // Labels size themselves to their text, once a buddy has turned the "&"
    // of their accelerator into an underline.
    if (control.Kind == TControlKind::Label) {
      SizeToText(*Get<QLabel>(control.Name));
    }
  }

  auto* label8 = Get<QLabel>("Label8");
  label8->setFont(FontOf(design.Label8Font));
  label8->setProperty(OwnFontProperty, true);
  QPalette gray = label8->palette();
  gray.setColor(QPalette::WindowText, ColorOf(design.Label8Font.Color));
  label8->setPalette(gray);
  label8->setText(FromAnsi(CopyrightLine()));
  SizeToText(*label8);

  auto* status = Get<QFrame>("PanelStatue");
  status->setAutoFillBackground(true);
  QPalette silver = status->palette();
  silver.setColor(QPalette::Window, ColorOf(design.StatusColor));
  status->setPalette(silver);
  status->hide();
  status->raise();
  Get<QProgressBar>("ProgressBar1")->setRange(0, design.ProgressMax);

  FTimer->setObjectName(QStringLiteral("TimerStatus"));
  FTimer->setInterval(1000);

  QWidget* previous = nullptr;
  for (std::string_view name : design.FocusOrder) {
    QWidget* next = Get<QWidget>(name);
    if (next->focusPolicy() == Qt::NoFocus) {
      continue;
    }
    if (previous != nullptr) {
      QWidget::setTabOrder(previous, next);
    }
    previous = next;
  }
  // The first box of the order holds the focus when the window is first
  // activated, also where no window manager hands it out.
  Get<QWidget>(design.FocusOrder.front())->setFocus(Qt::OtherFocusReason);
}

}  // namespace zandel::qt
