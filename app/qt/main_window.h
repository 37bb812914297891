#pragma once
// The main window as designed: every control at its pixel position, with its
// texts, accelerators, buddies, tab order and fonts, bound to TFormMain's
// handlers. Constructing it runs FormCreate; its first showing runs FormShow
// and then centres it; after its first paint the rest of a long profile file
// is listed. Lives on the GUI thread for the program's life.

#include <QWidget>
#include <memory>

#include "app/form/form_main.h"
#include "app/form/form_services.h"

class QTimer;

namespace zandel::qt {

class TQtControls;

class TMainWindow : public QWidget {
 public:
  explicit TMainWindow(TFormServices Services, QWidget* Parent = nullptr);
  ~TMainWindow() override;

  TFormMain& Form() { return *FForm; }

 protected:
  void showEvent(QShowEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;

 private:
  std::unique_ptr<TQtControls> FControls;
  std::unique_ptr<TFormMain> FForm;
  bool FShown = false;
  bool FPainted = false;
};

}  // namespace zandel::qt
