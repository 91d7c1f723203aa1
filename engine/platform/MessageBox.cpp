/*
 * Translates a message and its title, then passes both to the installed handler, or to the log
 * when none is set.
 */
#include "engine/platform/MessageBox.h"

#include "engine/base/Log.h"
#include "engine/platform/Language.h"

namespace engine {

namespace {
MessageBox::Handler& handler() {
    static MessageBox::Handler h;
    return h;
}
}  // namespace

void MessageBox::show(const std::string& english, const std::string& englishTitle) {
    // Grown-ups read these, so they are shown in their language.
    const std::string& text = tr(english);
    // A .mo catalogue keeps its header under the empty text, so an empty title is not looked up.
    const std::string& title = englishTitle.empty() ? englishTitle : tr(englishTitle);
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
