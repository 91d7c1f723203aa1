#pragma once

#include <string>
#include <vector>

namespace engine {

// The language of the words grown-ups read (dialogs, the parents' corner, notices). The host
// picks it once, before the game starts; English, the language the texts are written in, is the
// fallback for anything the chosen catalogue lacks.
class Language {
  public:
    // The languages the game has words for, as catalogue names ("en", "de", "pt_BR", ...).
    static const std::vector<std::string>& available();
    // The best of `available()` for the preferences, most wanted first. Each may be a BCP 47 tag
    // ("pt-PT", "de") or a POSIX locale ("pt_PT.UTF-8@euro"); a language and region found as they
    // are wins, then the language with any region; "en" when none is had.
    static std::string choose(const std::vector<std::string>& preferred);
    // The desktop's preferences, as gettext reads them: $LANGUAGE (a colon-separated list, unless
    // the locale is C or POSIX), then the first set of $LC_ALL, $LC_MESSAGES and $LANG.
    static std::vector<std::string> fromEnvironment();

    // Uses the catalogue of `name` (one of available()) from the resources' locale/ folder. A
    // missing or broken catalogue logs one line and leaves English. Call on the drawing thread,
    // before the texts are shown.
    static void use(const std::string& name);
    // The catalogue name in use ("en" until use() loads another).
    static const std::string& current();
    // The language's own name, for the parents' corner ("English", "Deutsch", ...).
    static const std::string& currentName();
};

// The words for `english` in the language in use; `english` itself when it has none. Valid until
// the next Language::use().
const std::string& tr(const std::string& english);
// The words for `english`, a text with one "%s", with `value` in its place.
std::string trWith(const std::string& english, const std::string& value);
// The same for a text that needs a context to be told apart ("number in words").
const std::string& tr(const std::string& context, const std::string& english);

}  // namespace engine
