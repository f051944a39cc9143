// A plain visible form to hold controls under test.
#pragma once
#include "form.h"

namespace tavorin::win::test {

class HostForm : public TForm {
  public:
    HostForm() {
        Options o;
        o.caption = L"reminder test host";
        o.left = 50;
        o.top = 50;
        o.className = L"TavorinReminderTestHost";
        Create(o);
        Show();
    }
    ~HostForm() override { DestroyHandle(); }
};

}  // namespace tavorin::win::test
