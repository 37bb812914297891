#include "app/qt/main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <memory>
#include <string_view>
#include <utility>

#include "app/form/escaped_error.h"
#include "app/form/form_binding.h"
#include "app/form/form_control_set.h"
#include "app/operations/profile_file_load.h"
#include "app/qt/design_widgets.h"
#include "app/qt/owed_paints.h"
#include "app/qt/qt_application.h"
#include "app/qt/qt_button.h"
#include "app/qt/qt_check_box.h"
#include "app/qt/qt_combo_box.h"
#include "app/qt/qt_edit.h"
#include "app/qt/qt_group_box.h"
#include "app/qt/qt_label.h"
#include "app/qt/qt_memo.h"
#include "app/qt/qt_panel.h"
#include "app/qt/qt_progress_bar.h"
#include "app/qt/qt_timer.h"
#include "app/qt/qt_window.h"
#include "platform/collation.h"

namespace zandel::qt {

namespace {

// Whenever the program waits for another (ipconfig, netsh), what the
// window's logic asked to be on the screen during the wait is painted while
// the other program runs.
TFormServices PaintingDuringWaits(TFormServices Services) {
  // Replaces whatever the caller had set here; the other services pass through as given.
  Services.Commands.WhileProgramRuns = PaintOwedNow;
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
      // The handler is looked up at the click, not when the filter is installed, because the
      // form's events are bound after the adapters exist.
      if (FLabel.OnClick) {
        FLabel.OnClick();
      }
      return true;
    }
    return QObject::eventFilter(Watched, Event);
  }

 private:
  // Held by reference, so the label adapter must keep its address while events can reach the
  // filter.
  TLabel& FLabel;
};

// The Qt adapter of each kind of control.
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
    // The adapter's own WidgetType picks the widget class to ask for, so a new kind of control
    // needs no change here.
    return TAdapter(Widgets.Get<typename TAdapter::WidgetType>(Name));
  }
};

}  // namespace

// The adapters over the window's widgets.
class TQtControls : public TFormControlSet<TQtKit> {
 public:
  // The temporary lives only until the private constructor returns, so nothing may keep the
  // maker's reference to it.
  explicit TQtControls(QWidget* W) : TQtControls(W, TQtDesignWidgets(W)) {}

 private:
  TQtControls(QWidget* W, const TQtDesignWidgets& D) : TFormControlSet(TQtMaker{W, D}) {
    Label8.Widget()->installEventFilter(new TClickFilter(W, Label8));
  }
};

TMainWindow::TMainWindow(TFormServices Services, QWidget* Parent)
    : QWidget(Parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  // The profiles load meanwhile.
  std::unique_ptr<TProfileFileLoad> profiles = TFormMain::StartLoadingProfiles();
  FControls = std::make_unique<TQtControls>(this);
  FForm = std::make_unique<TFormMain>(
      FControls->Controls(), PaintingDuringWaits(std::move(Services)), std::move(profiles));

  BindFormEvents(*FForm);
  FForm->ListProfilesAfterFirstPaint();
  if (FControls->Window.OnCreate) {
    FControls->Window.OnCreate();
  }
}

// Defined here because TQtControls is incomplete in the header and unique_ptr needs the full type
// to delete it.
TMainWindow::~TMainWindow() = default;

void TMainWindow::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  // Spontaneous show events come from the window system, as when a minimised window is restored.
  if (FShown || Event->spontaneous()) {
    return;
  }
  // Set before the handler runs, so a show event arriving during OnShow does not run it again.
  FShown = true;
  if (FControls->Window.OnShow) {
    FControls->Window.OnShow();
  }
  if (QScreen* s = screen()) {
    const QRect area = s->availableGeometry();
    // Done after OnShow so that a size set there counts. For a 600x400 window in a 1920x1040 area
    // at the origin, the centre is (959, 519) and the window moves to (659, 319).
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
}

void TMainWindow::paintEvent(QPaintEvent* Event) {
  QWidget::paintEvent(Event);
  if (FPainted) {
    return;
  }
  FPainted = true;
  // The first find of a profile (the first Save) need not work out the
  // locale's comparison while the user waits.
  platform::PrepareLocaleComparison();
  // The window is on the screen: the rest of a long profile file is listed
  // next, before any input is taken.
  QMetaObject::invokeMethod(
      this,
      [this] { InvokeHandler(*FForm->Application, [this] { FForm->CompleteProfileList(); }); },
      Qt::QueuedConnection);
}

}  // namespace zandel::qt
