#pragma once
// Every control of the main window, written once: X(Kind, Name) for each,
// Kind being its control interface without the T (app/form/controls.h:
// Button is a TButton). TFormControls, PointAt, TFormControlSet and the
// tests' TFakeForm are made from this list, and the design
// (app/form/form_design.cpp) is checked against it when it compiles: a new
// control is one line here and its row in the design. The window, the screen
// and the application are not controls of the design and stand apart.

// clang-format off
#define ZANDEL_FORM_CONTROLS(X) \
  X(Button, BtnDelete)          \
  X(Button, BtnAdd)             \
  X(Button, BtnApply)           \
  X(Panel, Panel1)              \
  X(GroupBox, BoxDNSServer)     \
  X(Label, LblPreDNSServer)     \
  X(Label, LblAltDNDServer)     \
  X(Edit, EditDNS1)             \
  X(Edit, EditDNS2)             \
  X(GroupBox, BoxUseIPAddress)  \
  X(Label, LblDefaultGateway)   \
  X(Label, LblSubnetMask)       \
  X(Label, LblIPAddress)        \
  X(Edit, EditAddress)          \
  X(Edit, EditMask)             \
  X(Edit, EditGateway)          \
  X(CheckBox, ChkAutoIP)        \
  X(Panel, Panel2)              \
  X(ComboBox, EditName)         \
  X(Label, LblSetNetwork)       \
  X(Label, Label8)              \
  X(Label, LblSelectNetwork)    \
  X(Panel, PanelStatue)         \
  X(ProgressBar, ProgressBar1)  \
  X(Timer, TimerStatus)         \
  X(Label, LblMsg)              \
  X(Button, BtnReadCurIP)       \
  X(Memo, Memo1)                \
  X(CheckBox, ChkAutoDNS)       \
  X(ComboBox, BoxMyNetwork)
// clang-format on
