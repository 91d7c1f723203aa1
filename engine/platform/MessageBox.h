#pragma once

#include <functional>
#include <string>

namespace engine {

// A native message box. The host installs how it is shown (a real dialog, or a recording);
// without one the message goes to the log.
class MessageBox {
  public:
    using Handler = std::function<void(const std::string& text, const std::string& title)>;

    // Shows the message at once, in the language in use; the game does not wait for it.
    static void show(const std::string& text, const std::string& title);
    static void setHandler(Handler handler);
};

}  // namespace engine
