#pragma once

#include <functional>
#include <string>

// What a host shows a person: the desktop asks for real, the headless runner answers from
// its options and records.
class HostUi {
  public:
    virtual ~HostUi() = default;
    // Shows the restart dialog; `answered` runs once with true when the player confirms, false
    // when not, now or later (a window host waits for a tap). It may never run if the host ends.
    virtual void askRestart(std::function<void(bool yes)> answered) = 0;
    // Opens a web page (the privacy page, a store page) for a grown-up.
    virtual void openPage(const std::string& url) = 0;
};
