/*
 * Picks the language of the texts and looks their words up in a loaded catalogue. Preferences,
 * such as the list built from the environment, go through choose(), which returns one catalogue
 * name; use() loads that name's .mo file, and the tr functions then read it. The name and the
 * words sit in one process-wide state that use() changes with no lock, so no lookup may run at the
 * same time.
 */
#include "engine/platform/Language.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/Catalogue.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
struct State {
    std::string name = "en";
    Catalogue words;
};
State& state() {
    static State s;
    return s;
}

// "pt-PT", "pt_PT.UTF-8@euro" and "PT_pt" all become {"pt", "PT"}; "zh-Hant-TW" {"zh", "TW"}.
std::pair<std::string, std::string> split(const std::string& tag) {
    std::string t = tag.substr(0, tag.find_first_of(".@"));
    std::replace(t.begin(), t.end(), '-', '_');
    std::vector<std::string> parts;
    std::stringstream in(t);
    for (std::string part; std::getline(in, part, '_');)
        parts.push_back(part);
    if (parts.empty()) return {};
    std::string language = parts[0], region;
    for (char& c : language)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i].size() != 2) continue;  // a script such as "Hant", or a variant
        region = parts[i];
        for (char& c : region)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        break;
    }
    return {language, region};
}

bool isPlainLocale(const std::string& locale) {
    return locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
}  // namespace

const std::vector<std::string>& Language::available() {
    static const std::vector<std::string> names = {"en", "de", "es", "fr", "it", "nl", "pl", "pt_BR", "ru", "tr", "uk"};
    return names;
}

std::string Language::choose(const std::vector<std::string>& preferred) {
    for (const std::string& tag : preferred) {
        auto [language, region] = split(tag);
        // The raw tag is tested, since split() turns "C.UTF-8" into the language "c".
        if (language.empty() || isPlainLocale(tag)) continue;
        const auto& names = available();
        std::string exact = region.empty() ? language : language + "_" + region;
        if (std::find(names.begin(), names.end(), exact) != names.end()) return exact;
        // "pt-PT" is not listed as pt_PT, so this loop gives "pt_BR". It runs before the next tag
        // is looked at: {"pt-PT", "de"} gives "pt_BR", not "de".
        for (const std::string& name : names) {
            if (split(name).first == language) return name;
        }
    }
    return "en";
}

std::vector<std::string> Language::fromEnvironment() {
    std::string locale;
    // A variable set to nothing counts as unset, so the next one is tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = environment(name);
        if (!locale.empty()) break;
    }
    std::vector<std::string> preferred;
    // No locale at all is the C locale too.
    if (!locale.empty() && !isPlainLocale(locale)) {
        std::stringstream list(environment("LANGUAGE"));
        for (std::string tag; std::getline(list, tag, ':');) {
            if (!tag.empty()) preferred.push_back(tag);
        }
    }
    // The locale comes after the list: LANGUAGE="de:fr" with LANG="pl_PL.UTF-8" gives de, fr,
    // pl_PL.UTF-8. A C locale is added too, and choose() passes over it.
    if (!locale.empty()) preferred.push_back(locale);
    return preferred;
}

void Language::use(const std::string& name) {
    State& s = state();
    // English is set first, so an early return or a failed load leaves the name and the words in
    // step.
    s.name = "en";
    s.words = Catalogue();
    if (name == "en") return;
    const auto& names = available();
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        Log::tagged("language", "no words for '%.60s'; using English", name.c_str());
        return;
    }
    std::string path = FileUtils::fullPathForResource("locale/" + name + ".mo");
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why = "cannot be read";
    Catalogue words;
    // Loaded into a local catalogue, so a failed load leaves the state's words alone. A missing or
    // empty file never reaches load() and keeps the reason above.
    if (!in.bad() && !bytes.empty() && words.load(bytes, &why)) {
        s.name = name;
        s.words = std::move(words);
        return;
    }
    Log::tagged("language", "the words of %s (%s): %s; using English", name.c_str(), path.c_str(), why.c_str());
}

const std::string& Language::current() {
    return state().name;
}

const std::string& Language::currentName() {
    // Static, because tr() may return a reference to its argument, which must outlive this call.
    static const std::string english = "English";
    return tr("language name", english);
}

const std::string& tr(const std::string& english) {
    return state().words.translate(english);
}

std::string trWith(const std::string& english, const std::string& value) {
    std::string text = tr(english);
    size_t at = text.find("%s");
    // Only the first "%s" is replaced; a text without one comes back without the value.
    return at == std::string::npos ? text : text.replace(at, 2, value);
}

const std::string& tr(const std::string& context, const std::string& english) {
    return state().words.translate(context, english);
}

}  // namespace engine
