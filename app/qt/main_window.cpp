#include "app/qt/main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include "app/form_binding.h"
#include "app/qt/design_widgets.h"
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

namespace zandel::qt {

namespace {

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

}  // namespace

// The adapters over the window's widgets, in the window's field order.
class TQtControls {
 public:
  explicit TQtControls(QWidget* W) : TQtControls(W, TQtDesignWidgets(W)) {}

  TFormControls Controls() { return PointAt(*this); }

  TQtWindow Window;
  TQtScreen Screen;
  TQtApplication Application;
  TQtButton BtnDelete, BtnAdd, BtnApply;
  TQtPanel Panel1;
  TQtGroupBox BoxDNSServer;
  TQtLabel LblPreDNSServer, LblAltDNDServer;
  TQtEdit EditDNS1, EditDNS2;
  TQtGroupBox BoxUseIPAddress;
  TQtLabel LblDefaultGateway, LblSubnetMask, LblIPAddress;
  TQtEdit EditAddress, EditMask, EditGateway;
  TQtCheckBox ChkAutoIP;
  TQtPanel Panel2;
  TQtComboBox EditName;
  TQtLabel LblSetNetwork, Label8, LblSelectNetwork;
  TQtPanel PanelStatue;
  TQtProgressBar ProgressBar1;
  TQtTimer TimerStatus;
  TQtLabel LblMsg;
  TQtButton BtnReadCurIP;
  TQtMemo Memo1;
  TQtCheckBox ChkAutoDNS;
  TQtComboBox BoxMyNetwork;

 private:
  TQtControls(QWidget* W, const TQtDesignWidgets& D)
      : Window(W),
        BtnDelete(D.Get<QPushButton>("BtnDelete")),
        BtnAdd(D.Get<QPushButton>("BtnAdd")),
        BtnApply(D.Get<QPushButton>("BtnApply")),
        Panel1(D.Get<QFrame>("Panel1")),
        BoxDNSServer(D.Get<QGroupBox>("BoxDNSServer")),
        LblPreDNSServer(D.Get<QLabel>("LblPreDNSServer")),
        LblAltDNDServer(D.Get<QLabel>("LblAltDNDServer")),
        EditDNS1(D.Get<QLineEdit>("EditDNS1")),
        EditDNS2(D.Get<QLineEdit>("EditDNS2")),
        BoxUseIPAddress(D.Get<QGroupBox>("BoxUseIPAddress")),
        LblDefaultGateway(D.Get<QLabel>("LblDefaultGateway")),
        LblSubnetMask(D.Get<QLabel>("LblSubnetMask")),
        LblIPAddress(D.Get<QLabel>("LblIPAddress")),
        EditAddress(D.Get<QLineEdit>("EditAddress")),
        EditMask(D.Get<QLineEdit>("EditMask")),
        EditGateway(D.Get<QLineEdit>("EditGateway")),
        ChkAutoIP(D.Get<QCheckBox>("ChkAutoIP")),
        Panel2(D.Get<QFrame>("Panel2")),
        EditName(D.Get<QComboBox>("EditName")),
        LblSetNetwork(D.Get<QLabel>("LblSetNetwork")),
        Label8(D.Get<QLabel>("Label8")),
        LblSelectNetwork(D.Get<QLabel>("LblSelectNetwork")),
        PanelStatue(D.Get<QFrame>("PanelStatue")),
        ProgressBar1(D.Get<QProgressBar>("ProgressBar1")),
        TimerStatus(D.Timer()),
        LblMsg(D.Get<QLabel>("LblMsg")),
        BtnReadCurIP(D.Get<QPushButton>("BtnReadCurIP")),
        Memo1(D.Get<QPlainTextEdit>("Memo1")),
        ChkAutoDNS(D.Get<QCheckBox>("ChkAutoDNS")),
        BoxMyNetwork(D.Get<QComboBox>("BoxMyNetwork")) {
    Label8.Widget()->installEventFilter(new TClickFilter(W, Label8));
  }
};

TMainWindow::TMainWindow(TFormServices Services, QWidget* Parent)
    : QWidget(Parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  FControls = std::make_unique<TQtControls>(this);
  FForm = std::make_unique<TFormMain>(FControls->Controls(), std::move(Services));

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
