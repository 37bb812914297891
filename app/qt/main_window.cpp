#include "app/qt/main_window.h"

#include <QEvent>
#include <QFont>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/build_info.h"
#include "app/form_binding.h"
#include "app/form_control_set.h"
#include "app/form_design.h"
#include "app/qt/flat_style.h"
#include "app/qt/qt_controls.h"
#include "app/qt/qt_text.h"

namespace zandel::qt {

namespace {

// The services that make the program wait for another program paint what
// the window's logic asked to be on the screen during the wait first.
FormServices PaintingBeforeWaits(FormServices Services) {
  Services.CaptureIpconfig = [capture = std::move(Services.CaptureIpconfig)](bool All) {
    TOwedPaints::PaintNow();
    return capture(All);
  };
  Services.Commands.RunCommandLine = [run = std::move(Services.Commands.RunCommandLine)](
                                         std::string_view CmdLine, int ShowCmd,
                                         std::chrono::milliseconds TimeLimit) {
    TOwedPaints::PaintNow();
    return run(CmdLine, ShowCmd, TimeLimit);
  };
  return Services;
}

// Label8 turns a click on it into its event; a QLabel has no click signal.
class TClickFilter : public QObject {
 public:
  TClickFilter(QObject* Parent, TLabel& Label) : QObject(Parent), FLabel(Label) {}

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
      if (FLabel.OnClick) {
        FLabel.OnClick();
      }
      return true;
    }
    return QObject::eventFilter(Watched, Event);
  }

 private:
  TLabel& FLabel;
};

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

QWidget* CreateWidget(const TControlDesign& Control, QWidget* Parent, QStyle* Flat) {
  const QString caption = Utf8(Control.Caption);
  switch (Control.Kind) {
    case TControlKind::Label:
      return new QLabel(caption, Parent);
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
      return new QGroupBox(caption, Parent);
    case TControlKind::Edit: {
      auto* edit = new QLineEdit(Parent);
      edit->setStyle(Flat);
      return edit;
    }
    case TControlKind::ComboBox: {
      auto* combo = new QComboBox(Parent);
      combo->setEditable(true);
      // Items come only from the program, in the order added, and typing
      // completes nothing.
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->setCompleter(nullptr);
      combo->setStyle(Flat);
      combo->lineEdit()->setObjectName(Utf8(Control.Name) + QStringLiteral("Edit"));
      return combo;
    }
    case TControlKind::CheckBox:
      return new QCheckBox(caption, Parent);
    case TControlKind::ProgressBar: {
      auto* bar = new QProgressBar(Parent);
      bar->setTextVisible(false);
      return bar;
    }
    case TControlKind::Memo: {
      auto* memo = new QPlainTextEdit(Parent);
      memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
      memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      memo->setTabChangesFocus(true);
      return memo;
    }
  }
  return nullptr;
}

}  // namespace

// Every widget of the design, created from the design table, by name.
class TQtDesignWidgets {
 public:
  explicit TQtDesignWidgets(QWidget* Window);

  // The named widget as the kind its adapter needs; a name the design lacks,
  // or a widget of another kind, stops the window's construction at once.
  template <class T>
  T* Get(std::string_view Name) const {
    const auto found = FWidgets.find(Name);
    T* widget = found == FWidgets.end() ? nullptr : qobject_cast<T*>(found->second);
    if (widget == nullptr) {
      throw std::logic_error("the window's design has no such control: " + std::string(Name));
    }
    return widget;
  }
  QTimer* Timer() const { return FTimer; }

 private:
  std::map<std::string_view, QWidget*, std::less<>> FWidgets;
  QTimer* FTimer;
};

TQtDesignWidgets::TQtDesignWidgets(QWidget* W) : FTimer(new QTimer(W)) {
  const TFormDesign& design = FormMainDesign();
  W->setObjectName(QStringLiteral("FormMain"));
  W->setWindowTitle(Utf8(design.Title));
  W->setFixedSize(design.ClientWidth, design.ClientHeight);
  W->setFont(FontOf(design.Font));
  auto* flat = new TFlatStyle;
  flat->setParent(W);

  for (const TControlDesign& control : design.Controls) {
    QWidget* parent = control.Parent.empty() ? W : Get<QWidget>(control.Parent);
    QWidget* widget = CreateWidget(control, parent, flat);
    widget->setObjectName(Utf8(control.Name));
    widget->setGeometry(control.Left, control.Top, control.Width, control.Height);
    if (control.HandCursor) {
      widget->setCursor(Qt::PointingHandCursor);
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      label->adjustSize();  // labels size themselves to their text
    }
    FWidgets.emplace(control.Name, widget);
  }
  for (const TControlDesign& control : design.Controls) {
    if (!control.FocusControl.empty()) {
      Get<QLabel>(control.Name)->setBuddy(Get<QWidget>(control.FocusControl));
    }
  }

  auto* label8 = Get<QLabel>("Label8");
  label8->setFont(FontOf(design.Label8Font));
  label8->setProperty(OwnFontProperty, true);
  QPalette gray = label8->palette();
  gray.setColor(QPalette::WindowText, ColorOf(design.Label8Font.Color));
  label8->setPalette(gray);
  label8->setText(FromAnsi(CopyrightLine()));
  label8->adjustSize();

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
    if (previous != nullptr) {
      QWidget::setTabOrder(previous, next);
    }
    previous = next;
  }
}

namespace {

struct TQtKit {
  using Window = TQtWindow;
  using Screen = TQtScreen;
  using Application = TQtApplication;
  using Label = TQtLabel;
  using Button = TQtButton;
  using GroupBox = TQtGroupBox;
  using CheckBox = TQtCheckBox;
  using Panel = TQtPanel;
  using Edit = TQtEdit;
  using ComboBox = TQtComboBox;
  using ProgressBar = TQtProgressBar;
  using Memo = TQtMemo;
  using Timer = TQtTimer;
};

// Makes each adapter over the widget of its name.
struct TQtMaker {
  QWidget* Main;
  const TQtDesignWidgets& Widgets;

  TQtWindow Window() const { return TQtWindow(Main); }
  static TQtScreen Screen() { return {}; }
  static TQtApplication Application() { return {}; }
  TQtTimer Timer() const { return TQtTimer(Widgets.Timer()); }
  template <class TAdapter>
  TAdapter Control(std::string_view Name) const {
    return TAdapter(Widgets.Get<typename TAdapter::WidgetType>(Name));
  }
};

}  // namespace

// The adapters over the window's widgets.
class TQtControls : public TFormControlSet<TQtKit> {
 public:
  explicit TQtControls(QWidget* W) : TQtControls(W, TQtDesignWidgets(W)) {}

 private:
  TQtControls(QWidget* W, const TQtDesignWidgets& D) : TFormControlSet(TQtMaker{W, D}) {
    Label8.Widget()->installEventFilter(new TClickFilter(W, Label8));
  }
};

TMainWindow::TMainWindow(FormServices Services, QWidget* Parent)
    : QWidget(Parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  FControls = std::make_unique<TQtControls>(this);
  FForm =
      std::make_unique<TFormMain>(FControls->Controls(), PaintingBeforeWaits(std::move(Services)));

  BindFormEvents(*FForm);
  if (FControls->Window.OnCreate) {
    FControls->Window.OnCreate();
  }
}

TMainWindow::~TMainWindow() = default;

void TMainWindow::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  if (FShown || Event->spontaneous()) {
    return;
  }
  FShown = true;
  if (FControls->Window.OnShow) {
    FControls->Window.OnShow();
  }
  if (QScreen* s = screen()) {
    const QRect area = s->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
}

}  // namespace zandel::qt
