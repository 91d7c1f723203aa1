/*
 * Turns the bytes of a compiled gettext catalogue into a map from English text to translation,
 * then answers lookups from it. Loading learns the byte order, the entry count and the two table
 * positions from the header, then walks both tables in step through a bounds-checked reader. A
 * context is joined to its text by the byte 0x04, as in the file's own keys, and the listing
 * splits keys there again.
 */
#include "engine/platform/Catalogue.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace engine {

namespace {
constexpr uint32_t kMagic = 0x950412de;
// The reader starts out little endian, so a big endian file, whose first bytes are 95 04 12 de,
// shows up as this value.
constexpr uint32_t kSwappedMagic = 0xde120495;

// Reads the file's little or big endian words, refusing anything that lies outside it.
class MoReader {
  public:
    explicit MoReader(const std::string& bytes) : bytes_(bytes) {}

    bool word(size_t at, uint32_t& out) const {
        // Subtracting only after the first test keeps a huge position from wrapping round, as at +
        // 4 could.
        if (at > bytes_.size() || bytes_.size() - at < 4) return false;
        // Without the unsigned char step, a byte such as 0xde would sign-extend to 0xffffffde
        // where char is signed.
        auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes_[at + i])); };
        out = swapped_ ? (b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3)) : (b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0));
        return true;
    }
    // The string whose length and offset stand at `entry` of a table.
    bool string(size_t entry, std::string& out) const {
        uint32_t length = 0, offset = 0;
        if (!word(entry, length) || !word(entry + 4, offset)) return false;
        // Equality is refused too, since the closing zero needs a byte: in a 100-byte file, offset
        // 90 with length 10 would put it at 100, past the end.
        if (offset > bytes_.size() || bytes_.size() - offset <= length) return false;
        if (bytes_[offset + length] != '\0') return false;
        out.assign(bytes_, offset, length);
        return true;
    }
    void setSwapped(bool swapped) { swapped_ = swapped; }

  private:
    const std::string& bytes_;
    bool swapped_ = false;
};

bool fail(std::string* why, const char* what) {
    if (why) *why = what;
    return false;
}
}  // namespace

bool Catalogue::load(const std::string& bytes, std::string* why) {
    words_.clear();
    MoReader in(bytes);
    uint32_t magic = 0, revision = 0, count = 0, originals = 0, translations = 0;
    if (!in.word(0, magic) || (magic != kMagic && magic != kSwappedMagic)) return fail(why, "not a .mo file");
    in.setSwapped(magic == kSwappedMagic);
    if (!in.word(4, revision) || (revision >> 16) > 1) return fail(why, "an unknown .mo revision");
    if (!in.word(8, count) || !in.word(12, originals) || !in.word(16, translations)) return fail(why, "cut short");
    // An entry takes two 8-byte table slots, so 160 bytes hold at most 10 entries; this bounds the
    // loop below.
    if (count > bytes.size() / 16) return fail(why, "more entries than the file can hold");
    std::unordered_map<std::string, std::string> words;
    for (uint32_t i = 0; i < count; ++i) {
        std::string english, translated;
        if (!in.string(originals + size_t{i} * 8, english) || !in.string(translations + size_t{i} * 8, translated)) {
            words_.clear();
            return fail(why, "an entry outside the file");
        }
        // The empty text carries the catalogue's header; a plural entry keeps its first form,
        // as nothing the game shows has plurals.
        if (english.empty()) continue;
        english = english.substr(0, english.find('\0'));
        translated = translated.substr(0, translated.find('\0'));
        // A repeated key keeps its first translation, as emplace does not overwrite.
        words.emplace(std::move(english), std::move(translated));
    }
    words_ = std::move(words);
    return true;
}

const std::string& Catalogue::translate(const std::string& english) const {
    auto it = words_.find(english);
    // An empty translation counts as none, so an untranslated entry shows its English.
    return it == words_.end() || it->second.empty() ? english : it->second;
}

const std::string& Catalogue::translate(const std::string& context, const std::string& english) const {
    auto it = words_.find(context + '\x04' + english);
    return it == words_.end() || it->second.empty() ? english : it->second;
}

std::vector<Catalogue::Entry> Catalogue::entries() const {
    std::vector<Entry> out;
    out.reserve(words_.size());
    for (const auto& [key, translated] : words_) {
        size_t bar = key.find('\x04');
        if (bar == std::string::npos)
            out.push_back({"", key, translated});
        else
            out.push_back({key.substr(0, bar), key.substr(bar + 1), translated});
    }
    // The map's order is unspecified; sorting makes the listing repeatable.
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.context, a.english) < std::tie(b.context, b.english);
    });
    return out;
}

}  // namespace engine
