// The options dialog. Its pages arrive with the options work; for now it is the empty modal "Settings" window
// with its close button, so that every path that opens it already works.
#pragma once
#include "form.h"

namespace tavorin {

class TOptionsForm : public win::TForm {
  public:
    TOptionsForm();
    int Page() const { return FPage; }
    void SetPage(int page) { FPage = page; }
    // Modal: returns when the dialog has closed.
    void ShowModal();

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    int FPage = 0;
    bool FClosed = false;
};

// Opens the dialog on a page and returns when it has closed; when it is already open, only switches the page.
void ShowOptionsDialog(int page);

}  // namespace tavorin
