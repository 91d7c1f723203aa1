#pragma once

#include <string>

// What a host shows a person: the desktop asks for real, the headless runner answers from
// its options and records.
class HostUi {
  public:
    virtual ~HostUi() = default;
    // The restart dialog; true when the player confirms.
    virtual bool confirmRestart() = 0;
    // Opens a web page (the privacy page, a store page) for a grown-up.
    virtual void openPage(const std::string& url) = 0;
};
