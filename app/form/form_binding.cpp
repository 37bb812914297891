#include "app/form/form_binding.h"

#include <functional>

#include "app/form/escaped_error.h"
#include "app/form/form_main.h"

namespace zandel {

void BindFormEvents(TFormMain& Form) {
  TApplication& application = *Form.Application;
  const auto bindFirst = [&Form,
                          &application](void (TFormMain::*Handler)()) -> std::function<void()> {
    return [&Form, &application, Handler] {
      InvokeHandler(application, [&Form, Handler] { (Form.*Handler)(); });
    };
  };
  // Whatever the user does first waits until every profile is listed.
  const auto bind = [&Form, &application](void (TFormMain::*Handler)()) -> std::function<void()> {
    return [&Form, &application, Handler] {
      InvokeHandler(application, [&Form] { Form.CompleteProfileList(); });
      InvokeHandler(application, [&Form, Handler] { (Form.*Handler)(); });
    };
  };
  Form.Window->OnCreate = bindFirst(&TFormMain::FormCreate);
  Form.Window->OnShow = bindFirst(&TFormMain::FormShow);
  Form.Label8->OnClick = bind(&TFormMain::Label8Click);
  Form.ChkAutoIP->OnClick = bind(&TFormMain::ChkAutoIPClick);
  Form.ChkAutoDNS->OnClick = bind(&TFormMain::ChkAutoIPClick);
  Form.BtnAdd->OnClick = bind(&TFormMain::BtnAddClick);
  Form.BtnDelete->OnClick = bind(&TFormMain::BtnDeleteClick);
  Form.EditName->OnChange = bind(&TFormMain::EditNameChange);
  Form.BoxMyNetwork->OnChange = bind(&TFormMain::EditNameChange);
  Form.BtnApply->OnClick = bind(&TFormMain::BtnApplyClick);
  Form.TimerStatus->OnTimer = bind(&TFormMain::TimerStatusTimer);
  Form.BtnReadCurIP->OnClick = bind(&TFormMain::BtnReadCurIPClick);
}

}  // namespace zandel
