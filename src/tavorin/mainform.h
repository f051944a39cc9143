// The main clock window.
#pragma once
#include "form.h"

namespace tavorin {

class TMainForm : public win::TForm {
public:
    TMainForm();
};

}  // namespace tavorin
