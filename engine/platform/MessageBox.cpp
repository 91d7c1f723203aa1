/*
 * Sends each message to the installed handler, or to the log.
 */
#include "engine/platform/MessageBox.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
MessageBox::Handler& handler() {
    // Built on first use, so installing a handler during static initialisation works.
    static MessageBox::Handler h;
    return h;
}
}  // namespace

void MessageBox::show(const std::string& text, const std::string& title) {
    if (handler()) {
        handler()(text, title);
    } else {
        Log::tagged("message", "%s|%s", title.c_str(), text.c_str());
    }
}

void MessageBox::setHandler(Handler h) {
    handler() = std::move(h);
}

}  // namespace engine
