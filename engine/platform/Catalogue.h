#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// The words of one language, read from a compiled gettext catalogue (a .mo file). Texts are
// looked up by their English words, so an empty catalogue answers every text with itself.
class Catalogue {
  public:
    // Reads the bytes of a .mo file (either byte order). False, with the catalogue left empty,
    // when they are not one; `why` then says what is wrong.
    bool load(const std::string& bytes, std::string* why = nullptr);
    // The translation of `english` (of `english` in `context`, for a msgctxt entry), or `english`
    // itself when the catalogue has none. The reference lives as long as the catalogue.
    const std::string& translate(const std::string& english) const;
    const std::string& translate(const std::string& context, const std::string& english) const;
    struct Entry {
        std::string context;  // "" for most texts
        std::string english;
        std::string translated;
    };
    // Every text the catalogue has, ordered by context, then by its English words.
    std::vector<Entry> entries() const;
    size_t size() const { return words_.size(); }

  private:
    std::unordered_map<std::string, std::string> words_;
};

}  // namespace engine
