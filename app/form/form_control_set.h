#pragma once
// Which control of the window is which: one adapter per member of
// TFormControls, of the kind that control is, made from the control's name in
// the window's design (app/form_design.h). Each front end supplies its adapter
// types and a maker; the list itself is written once, here.

#include <string_view>

#include "app/form/form_main.h"

namespace zandel {

// TKit names the adapter types: Window, Screen, Application, Label, Button,
// GroupBox, CheckBox, Panel, Edit, ComboBox, ProgressBar, Memo and Timer.
// A maker M makes them: M.Window(), M.Screen(), M.Application(), M.Timer(),
// and M.template Control<Adapter>(Name) for the design's control Name. Each
// returns its adapter by value, so adapters need not be movable.
template <class TKit>
class TFormControlSet {
  using Label = typename TKit::Label;
  using Button = typename TKit::Button;
  using GroupBox = typename TKit::GroupBox;
  using CheckBox = typename TKit::CheckBox;
  using Panel = typename TKit::Panel;
  using Edit = typename TKit::Edit;
  using ComboBox = typename TKit::ComboBox;

 public:
  template <class TMaker>
  explicit TFormControlSet(const TMaker& M)
      : Window(M.Window()),
        Screen(M.Screen()),
        Application(M.Application()),
        BtnDelete(M.template Control<Button>("BtnDelete")),
        BtnAdd(M.template Control<Button>("BtnAdd")),
        BtnApply(M.template Control<Button>("BtnApply")),
        Panel1(M.template Control<Panel>("Panel1")),
        BoxDNSServer(M.template Control<GroupBox>("BoxDNSServer")),
        LblPreDNSServer(M.template Control<Label>("LblPreDNSServer")),
        LblAltDNDServer(M.template Control<Label>("LblAltDNDServer")),
        EditDNS1(M.template Control<Edit>("EditDNS1")),
        EditDNS2(M.template Control<Edit>("EditDNS2")),
        BoxUseIPAddress(M.template Control<GroupBox>("BoxUseIPAddress")),
        LblDefaultGateway(M.template Control<Label>("LblDefaultGateway")),
        LblSubnetMask(M.template Control<Label>("LblSubnetMask")),
        LblIPAddress(M.template Control<Label>("LblIPAddress")),
        EditAddress(M.template Control<Edit>("EditAddress")),
        EditMask(M.template Control<Edit>("EditMask")),
        EditGateway(M.template Control<Edit>("EditGateway")),
        ChkAutoIP(M.template Control<CheckBox>("ChkAutoIP")),
        Panel2(M.template Control<Panel>("Panel2")),
        EditName(M.template Control<ComboBox>("EditName")),
        LblSetNetwork(M.template Control<Label>("LblSetNetwork")),
        Label8(M.template Control<Label>("Label8")),
        LblSelectNetwork(M.template Control<Label>("LblSelectNetwork")),
        PanelStatue(M.template Control<Panel>("PanelStatue")),
        ProgressBar1(M.template Control<typename TKit::ProgressBar>("ProgressBar1")),
        TimerStatus(M.Timer()),
        LblMsg(M.template Control<Label>("LblMsg")),
        BtnReadCurIP(M.template Control<Button>("BtnReadCurIP")),
        Memo1(M.template Control<typename TKit::Memo>("Memo1")),
        ChkAutoDNS(M.template Control<CheckBox>("ChkAutoDNS")),
        BoxMyNetwork(M.template Control<ComboBox>("BoxMyNetwork")) {}

  TFormControls Controls() { return PointAt(*this); }

  typename TKit::Window Window;
  typename TKit::Screen Screen;
  typename TKit::Application Application;
  Button BtnDelete, BtnAdd, BtnApply;
  Panel Panel1;
  GroupBox BoxDNSServer;
  Label LblPreDNSServer, LblAltDNDServer;
  Edit EditDNS1, EditDNS2;
  GroupBox BoxUseIPAddress;
  Label LblDefaultGateway, LblSubnetMask, LblIPAddress;
  Edit EditAddress, EditMask, EditGateway;
  CheckBox ChkAutoIP;
  Panel Panel2;
  ComboBox EditName;
  Label LblSetNetwork, Label8, LblSelectNetwork;
  Panel PanelStatue;
  typename TKit::ProgressBar ProgressBar1;
  typename TKit::Timer TimerStatus;
  Label LblMsg;
  Button BtnReadCurIP;
  typename TKit::Memo Memo1;
  CheckBox ChkAutoDNS;
  ComboBox BoxMyNetwork;
};

}  // namespace zandel
