// Base of the drawable objects: the abort flag, the progress event and the stop poll of long drawings.
#pragma once

#include <functional>

namespace tavorin {

// Asked many times a second by long drawings; it may only set its argument to true.
using TStopQuery = std::function<void(bool& stop)>;

class T_GLObj {
  public:
    virtual ~T_GLObj() = default;

    bool Aborted = false;
    // After each drawn piece of an animated drawing.
    std::function<void()> OnProgress;
    TStopQuery OnStopQuery;

    // Asks OnStopQuery; once aborted, both events are dropped so that nothing more is reported.
    void PollStop();
};

}  // namespace tavorin
