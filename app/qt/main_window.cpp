#include "app/qt/main_window.h"

#include <QEvent>
#include <QFont>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QShowEvent>
#include <functional>

#include "app/build_info.h"
#include "app/escaped_error.h"
#include "app/qt/flat_style.h"
#include "app/qt/qt_controls.h"
#include "app/qt/qt_text.h"

namespace zandel::qt {

namespace {

// Window font height and Label8's own, in pixels (the design is at 96 dpi
// and not rescaled).
constexpr int WindowFontPixels = 13;
constexpr int Label8FontPixels = 11;

template <class TWidget>
TWidget* Place(QWidget* Parent, const char* Name, int Left, int Top, int Width, int Height) {
  auto* widget = new TWidget(Parent);
  widget->setObjectName(QString::fromLatin1(Name));
  widget->setGeometry(Left, Top, Width, Height);
  return widget;
}

QLabel* PlaceLabel(QWidget* Parent, const char* Name, int Left, int Top, int Width, int Height,
                   const char* Text) {
  auto* label = Place<QLabel>(Parent, Name, Left, Top, Width, Height);
  label->setText(QString::fromUtf8(Text));
  label->adjustSize();  // labels size themselves to their text
  return label;
}

QFrame* PlacePanel(QWidget* Parent, const char* Name, int Left, int Top, int Width, int Height,
                   QFrame::Shadow Shadow) {
  auto* panel = Place<QFrame>(Parent, Name, Left, Top, Width, Height);
  panel->setFrameStyle(QFrame::Panel | Shadow);
  panel->setLineWidth(1);
  return panel;
}

QPushButton* PlaceButton(QWidget* Parent, const char* Name, int Left, int Top, int Width,
                         int Height, const char* Text) {
  auto* button = Place<QPushButton>(Parent, Name, Left, Top, Width, Height);
  button->setText(QString::fromUtf8(Text));
  button->setCursor(Qt::PointingHandCursor);
  button->setAutoDefault(false);
  return button;
}

QLineEdit* PlaceEdit(QWidget* Parent, const char* Name, int Left, int Top, QStyle* Flat) {
  auto* edit = Place<QLineEdit>(Parent, Name, Left, Top, 194, 19);
  edit->setStyle(Flat);
  return edit;
}

QComboBox* PlaceCombo(QWidget* Parent, const char* Name, int Left, int Top, QStyle* Flat) {
  auto* combo = Place<QComboBox>(Parent, Name, Left, Top, 195, 21);
  combo->setEditable(true);
  // Items come only from the program, in the order added, and typing
  // completes nothing.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setCompleter(nullptr);
  combo->setStyle(Flat);
  combo->lineEdit()->setObjectName(QString::fromLatin1(Name) + QStringLiteral("Edit"));
  return combo;
}

QCheckBox* PlaceCheck(QWidget* Parent, const char* Name, int Left, int Top, int Width,
                      const char* Text) {
  auto* check = Place<QCheckBox>(Parent, Name, Left, Top, Width, 17);
  check->setText(QString::fromUtf8(Text));
  return check;
}

// Turns a click on a widget without a click signal into a call.
class TClickFilter : public QObject {
 public:
  TClickFilter(QObject* Parent, std::function<void()> OnClick)
      : QObject(Parent), FOnClick(std::move(OnClick)) {}

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
      FOnClick();
      return true;
    }
    return QObject::eventFilter(Watched, Event);
  }

 private:
  std::function<void()> FOnClick;
};

}  // namespace

// The adapters over the window's widgets, in the window's field order.
class TQtControls {
 public:
  explicit TQtControls(QWidget* Window);

  TFormControls Controls();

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
  static QWidget* Find(QWidget* Window, const char* Name);
  template <class T>
  static T* Get(QWidget* Window, const char* Name) {
    return static_cast<T*>(Find(Window, Name));
  }
};

QWidget* TQtControls::Find(QWidget* Window, const char* Name) {
  return Window->findChild<QWidget*>(QString::fromLatin1(Name));
}

TQtControls::TQtControls(QWidget* W)
    : Window(W),
      BtnDelete(Get<QPushButton>(W, "BtnDelete")),
      BtnAdd(Get<QPushButton>(W, "BtnAdd")),
      BtnApply(Get<QPushButton>(W, "BtnApply")),
      Panel1(Get<QFrame>(W, "Panel1")),
      BoxDNSServer(Get<QGroupBox>(W, "BoxDNSServer")),
      LblPreDNSServer(Get<QLabel>(W, "LblPreDNSServer")),
      LblAltDNDServer(Get<QLabel>(W, "LblAltDNDServer")),
      EditDNS1(Get<QLineEdit>(W, "EditDNS1")),
      EditDNS2(Get<QLineEdit>(W, "EditDNS2")),
      BoxUseIPAddress(Get<QGroupBox>(W, "BoxUseIPAddress")),
      LblDefaultGateway(Get<QLabel>(W, "LblDefaultGateway")),
      LblSubnetMask(Get<QLabel>(W, "LblSubnetMask")),
      LblIPAddress(Get<QLabel>(W, "LblIPAddress")),
      EditAddress(Get<QLineEdit>(W, "EditAddress")),
      EditMask(Get<QLineEdit>(W, "EditMask")),
      EditGateway(Get<QLineEdit>(W, "EditGateway")),
      ChkAutoIP(Get<QCheckBox>(W, "ChkAutoIP")),
      Panel2(Get<QFrame>(W, "Panel2")),
      EditName(Get<QComboBox>(W, "EditName")),
      LblSetNetwork(Get<QLabel>(W, "LblSetNetwork")),
      Label8(Get<QLabel>(W, "Label8")),
      LblSelectNetwork(Get<QLabel>(W, "LblSelectNetwork")),
      PanelStatue(Get<QFrame>(W, "PanelStatue")),
      ProgressBar1(Get<QProgressBar>(W, "ProgressBar1")),
      TimerStatus(W->findChild<QTimer*>(QStringLiteral("TimerStatus"))),
      LblMsg(Get<QLabel>(W, "LblMsg")),
      BtnReadCurIP(Get<QPushButton>(W, "BtnReadCurIP")),
      Memo1(Get<QPlainTextEdit>(W, "Memo1")),
      ChkAutoDNS(Get<QCheckBox>(W, "ChkAutoDNS")),
      BoxMyNetwork(Get<QComboBox>(W, "BoxMyNetwork")) {}

TFormControls TQtControls::Controls() {
  return PointAt(*this);
}

namespace {

// Creates every widget of the design; TQtControls then finds them by name.
void BuildDesign(QWidget* W) {
  W->setObjectName(QStringLiteral("FormMain"));
  W->setWindowTitle(QStringLiteral("Zandel ver2.4"));
  W->setFixedSize(424, 453);
  QFont font;
  font.setFamilies(FontFamilies(QStringLiteral("굴림체")));
  font.setPixelSize(WindowFontPixels);
  W->setFont(font);
  auto* flat = new TFlatStyle;
  flat->setParent(W);

  auto* label8 = PlaceLabel(W, "Label8", 174, 429, 235, 13, "");
  QFont label8Font;
  label8Font.setFamilies(FontFamilies(QStringLiteral("MS Sans Serif")));
  label8Font.setPixelSize(Label8FontPixels);
  label8->setFont(label8Font);
  label8->setProperty(OwnFontProperty, true);
  QPalette gray = label8->palette();
  gray.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
  label8->setPalette(gray);
  label8->setText(FromAnsi(CopyrightLine()));
  label8->adjustSize();
  label8->setCursor(Qt::PointingHandCursor);

  PlaceButton(W, "BtnDelete", 174, 397, 102, 25, "삭제(&D)");
  PlaceButton(W, "BtnAdd", 67, 397, 97, 25, "저장(&S)");
  PlaceButton(W, "BtnApply", 315, 397, 97, 25, "적용(&A)");

  QFrame* panel1 = PlacePanel(W, "Panel1", 8, 13, 409, 374, QFrame::Raised);

  auto* boxDns = Place<QGroupBox>(panel1, "BoxDNSServer", 17, 239, 377, 90);
  boxDns->setTitle(QStringLiteral("다음 DNS서버 주소 사용"));
  QLabel* lblPreDns =
      PlaceLabel(boxDns, "LblPreDNSServer", 23, 31, 140, 13, "기본 설정 DNS서버(&P)");
  QLabel* lblAltDns = PlaceLabel(boxDns, "LblAltDNDServer", 23, 59, 105, 13, "보조 DNS서버(L)");
  lblPreDns->setBuddy(PlaceEdit(boxDns, "EditDNS1", 169, 27, flat));
  lblAltDns->setBuddy(PlaceEdit(boxDns, "EditDNS2", 169, 55, flat));

  auto* boxIp = Place<QGroupBox>(panel1, "BoxUseIPAddress", 17, 86, 377, 118);
  boxIp->setTitle(QStringLiteral("다음 IP주소 사용"));
  QLabel* lblGateway =
      PlaceLabel(boxIp, "LblDefaultGateway", 23, 85, 126, 13, "기본 게이트웨이(&F)");
  QLabel* lblMask = PlaceLabel(boxIp, "LblSubnetMask", 23, 57, 112, 13, "서브넷 마스크(U)");
  QLabel* lblAddress = PlaceLabel(boxIp, "LblIPAddress", 23, 29, 70, 13, "IP 주소(I)");
  lblAddress->setBuddy(PlaceEdit(boxIp, "EditAddress", 169, 25, flat));
  lblMask->setBuddy(PlaceEdit(boxIp, "EditMask", 169, 54, flat));
  lblGateway->setBuddy(PlaceEdit(boxIp, "EditGateway", 169, 82, flat));

  PlaceCheck(panel1, "ChkAutoIP", 19, 209, 233, "자동으로 IP주소 받기(&O)");

  QFrame* panel2 = PlacePanel(panel1, "Panel2", 16, 8, 377, 66, QFrame::Sunken);
  PlaceLabel(panel2, "LblSetNetwork", 26, 14, 126, 13, "네트워크 설정 선택");
  PlaceLabel(panel2, "LblSelectNetwork", 12, 40, 140, 13, "적용할 네트워크 연결");
  PlaceCombo(panel2, "EditName", 170, 9, flat);
  PlaceCombo(panel2, "BoxMyNetwork", 170, 36, flat);

  auto* btnRead = PlaceButton(panel1, "BtnReadCurIP", 256, 338, 137, 25, "현재 설정 읽어오기");
  PlaceCheck(panel1, "ChkAutoDNS", 19, 335, 206, "자동으로 DNS주소 받기(&O)");

  // The status panel comes last among Panel1's children so that it is drawn
  // above the boxes it covers.
  QFrame* status = PlacePanel(panel1, "PanelStatue", 8, 134, 395, 99, QFrame::Raised);
  status->setAutoFillBackground(true);
  QPalette silver = status->palette();
  silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  status->setPalette(silver);
  PlaceLabel(status, "LblMsg", 24, 32, 280, 13, "IP를 변경하는 중입니다. 잠시 기다리세요.");
  auto* bar = Place<QProgressBar>(status, "ProgressBar1", 19, 63, 360, 17);
  bar->setRange(0, 10);
  bar->setValue(0);
  bar->setTextVisible(false);
  status->hide();
  status->raise();

  auto* memo = Place<QPlainTextEdit>(W, "Memo1", 432, 24, 425, 385);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setTabChangesFocus(true);

  auto* timer = new QTimer(W);
  timer->setObjectName(QStringLiteral("TimerStatus"));
  timer->setInterval(1000);

  const char* const tabOrder[] = {
      "EditName",  "BoxMyNetwork", "EditAddress", "EditMask", "EditGateway", "EditDNS1", "EditDNS2",
      "ChkAutoIP", "BtnReadCurIP", "ChkAutoDNS",  "BtnAdd",   "BtnDelete",   "BtnApply", "Memo1"};
  QWidget* previous = nullptr;
  for (const char* name : tabOrder) {
    QWidget* next = W->findChild<QWidget*>(QString::fromLatin1(name));
    if (previous != nullptr) {
      QWidget::setTabOrder(previous, next);
    }
    previous = next;
  }
  static_cast<void>(btnRead);
}

}  // namespace

TMainWindow::TMainWindow(FormServices Services, QWidget* Parent)
    : QWidget(Parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  BuildDesign(this);
  FControls = std::make_unique<TQtControls>(this);
  FForm = std::make_unique<TFormMain>(FControls->Controls(), std::move(Services));

  TFormMain* form = FForm.get();
  TApplication* app = &FControls->Application;
  const auto bind = [form, app](void (TFormMain::*Handler)()) {
    return [form, app, Handler] { InvokeHandler(*app, [form, Handler] { (form->*Handler)(); }); };
  };
  QObject::connect(FControls->BtnAdd.Widget(), &QPushButton::clicked, this,
                   bind(&TFormMain::BtnAddClick));
  QObject::connect(FControls->BtnDelete.Widget(), &QPushButton::clicked, this,
                   bind(&TFormMain::BtnDeleteClick));
  QObject::connect(FControls->BtnApply.Widget(), &QPushButton::clicked, this,
                   bind(&TFormMain::BtnApplyClick));
  QObject::connect(FControls->BtnReadCurIP.Widget(), &QPushButton::clicked, this,
                   bind(&TFormMain::BtnReadCurIPClick));
  QObject::connect(FControls->ChkAutoIP.Widget(), &QCheckBox::clicked, this,
                   bind(&TFormMain::ChkAutoIPClick));
  QObject::connect(FControls->ChkAutoDNS.Widget(), &QCheckBox::clicked, this,
                   bind(&TFormMain::ChkAutoIPClick));
  QObject::connect(findChild<QTimer*>(QStringLiteral("TimerStatus")), &QTimer::timeout, this,
                   bind(&TFormMain::TimerStatusTimer));
  FControls->EditName.OnUserChange = bind(&TFormMain::EditNameChange);
  FControls->BoxMyNetwork.OnUserChange = bind(&TFormMain::EditNameChange);
  FControls->Label8.Widget()->installEventFilter(
      new TClickFilter(this, bind(&TFormMain::Label8Click)));

  InvokeHandler(*app, [form] { form->FormCreate(); });
}

TMainWindow::~TMainWindow() = default;

void TMainWindow::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  if (FShown || Event->spontaneous()) {
    return;
  }
  FShown = true;
  InvokeHandler(FControls->Application, [this] { FForm->FormShow(); });
  if (QScreen* s = screen()) {
    const QRect area = s->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
}

}  // namespace zandel::qt
