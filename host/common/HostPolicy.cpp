#include "host/common/HostPolicy.h"

#include <fcntl.h>
#include <jansson.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "engine/platform/MessageBox.h"
#include "jni/NativeEntries.h"

using engine::FileUtils;
using engine::Log;
using engine::MessageBox;

namespace {

// Jansson's getters take null and wrong types and answer null, so a message that is an array or
// has no name yields "", which matches no branch in onMessage().
std::string messageName(json_t* root) {
    const char* name = json_string_value(json_object_get(root, "calling_method_name"));
    return name ? name : "";
}

std::string param(json_t* root, const char* key) {
    const char* v = json_string_value(json_object_get(json_object_get(root, "calling_method_params"), key));
    return v ? v : "";
}

// Copies a file into `dir` under a name that does not exist yet; returns the new path, or "" with
// the reason in `error`. A copy cut short (a failed read or write, fewer bytes than the file has)
// is removed again: half a photo in the gallery is no saved photo.
std::string copyAsNew(const std::string& from, const std::string& dir, std::string& error) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (in < 0 || ::fstat(in, &st) != 0) {
        error = std::strerror(errno);
        if (in >= 0) ::close(in);
        return "";
    }
    std::string path;
    int out = -1;
    for (int n = 1; n < 100000 && out < 0; ++n) {
        path = dir + "sudsy-photo-" + std::to_string(n) + ".png";
        out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (out < 0 && errno != EEXIST) break;
    }
    if (out < 0) {
        error = std::strerror(errno);
        ::close(in);
        return "";
    }
    bool ok = true;
    off_t copied = 0;
    char buf[65536];
    while (ok) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) break;
        ok = n > 0 && engine::FileUtils::writeAll(out, buf, static_cast<size_t>(n));
        if (ok) copied += n;
    }
    if (!ok) error = std::strerror(errno);
    if (ok && copied != st.st_size) {
        ok = false;
        error = "read " + std::to_string(copied) + " of " + std::to_string(st.st_size) + " bytes";
    }
    if (ok && !engine::AtomicFile::syncFile(out)) {
        ok = false;
        error = std::strerror(errno);
    }
    if (::close(out) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    ::close(in);
    if (!ok) {
        ::unlink(path.c_str());
        return "";
    }
    // The photo's name in the gallery folder lasts only once the folder is synced too.
    engine::AtomicFile::syncFolderOf(path);
    return path;
}

}  // namespace

HostPolicy::HostPolicy(const HostOptions& options, HostUi& ui, std::string galleryDir)
    : options_(options), ui_(ui), galleryDir_(std::move(galleryDir)) {}

bool HostPolicy::isWebAddress(const std::string& url) {
    if (!(url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0)) return false;
    if (url.size() > 2048) return false;
    // Read as signed char, UTF-8 bytes would be negative and fall under the 0x20 limit.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

void HostPolicy::onMessage(const std::string& json, double now) {
    // What the game receives is logged by the bridge as "[Project] ..."; this is the other way.
    Log::debug("[host] the game sent %s", json.c_str());
    json_error_t err;
    json_t* root = json_loads(json.c_str(), 0, &err);
    if (!root) {
        Log::tagged("host", "unreadable message from the game: %s", err.text);
        return;
    }
    std::string name = messageName(root);
    if (name == "loadAdMobBanner") {
        if (options_.bannerHeight > 0) {
            replies_.push_back(
                {now, "returnFromBanner", "{\"bundleid\":\"" + std::to_string(options_.bannerHeight) + "\"}"});
        }
    } else if (name == "loadAdMobInterstitial") {
        if (options_.interstitialSeconds) {
            replies_.push_back({now + *options_.interstitialSeconds, "returnFromAD", ""});
        }
    } else if (name == "restartAlert") {
        replies_.push_back({now, "restartAlertCallBack", "", true});
    } else if (name == "loadPolicy") {
        ui_.openPage(kPrivacyPage);
    } else if (name == "loadMoreApp") {
        std::string url = param(root, "bundleid");
        if (isWebAddress(url)) {
            ui_.openPage(url);
        } else {
            Log::tagged("host", "not opening '%s': only http and https pages are opened", Log::quote(url).c_str());
        }
    } else if (name == "savePhoto") {
        savePhoto();
    }
    json_decref(root);
}

void HostPolicy::savePhoto() {
    std::string from = FileUtils::writablePath() + "GalleryImageName.png";
    if (!FileUtils::makeDirectories(galleryDir_, 0755)) {
        Log::tagged("host", "cannot save the photo: cannot make the gallery folder %s", galleryDir_.c_str());
        photoNotSaved_ = true;
        return;
    }
    std::string error;
    // The file name is appended directly, so galleryDir_ must end in a slash.
    std::string to = copyAsNew(from, galleryDir_, error);
    if (to.empty()) {
        Log::tagged("host", "cannot save the photo %s into %s: %s", from.c_str(), galleryDir_.c_str(), error.c_str());
        photoNotSaved_ = true;
        return;
    }
    saved_.push_back(to);
}

std::string HostPolicy::photoNotice(const std::string& gameText) {
    // The game's two words on its photo, as the grown-up reads them.
    if (gameText != engine::tr("Your baby photo saved to Gallery!") &&
        gameText != engine::tr("Your baby photo could not be saved."))
        return gameText;
    if (saved_.size() <= photosNoticed_) return engine::tr("Your baby photo could not be saved.");
    photosNoticed_ = saved_.size();
    std::string where = saved_.back();
    const char* home = std::getenv("HOME");
    if (home && *home && where.rfind(std::string(home) + "/", 0) == 0) where = "~" + where.substr(std::strlen(home));
    return engine::trWith("Your baby photo is saved in\n%s", where);
}

void HostPolicy::update(double now) {
    // The game has shown its own box about the save by now; this one has the last word.
    if (photoNotSaved_) {
        photoNotSaved_ = false;
        MessageBox::show("Your baby photo could not be saved to Gallery.", "");
    }
    // Take the due replies out first: delivering one may make the game send more messages.
    std::vector<Reply> due;
    for (auto it = replies_.begin(); it != replies_.end();) {
        // The small slack absorbs rounding in the sum of message time and delay.
        if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = replies_.erase(it);
        } else {
            ++it;
        }
    }
    for (size_t i = 0; i < due.size(); ++i) {
        // A copy, not a reference: the push_back below can move the vector's elements. The loop
        // runs by index for the same reason.
        Reply r = due[i];
        if (r.askRestart) {
            // A yes is a reply due at once: handed over now when the answer came at once (the
            // headless runner), else at the first update after the tap, at the start of a frame.
            ui_.askRestart([this, name = r.name](bool yes) {
                // Due time 0 lies before any host time, so whichever scan comes next takes it. The
                // callback holds `this` and must not run after the policy is gone.
                if (yes) replies_.push_back({0, name, ""});
            });
            for (auto it = replies_.begin(); it != replies_.end();) {
                if (it->due == 0 && it->name == r.name) {
                    due.push_back(std::move(*it));
                    it = replies_.erase(it);
                } else {
                    ++it;
                }
            }
            continue;
        }
        if (r.name == "returnFromBanner" && !bannerShown_) {
            bannerShown_ = true;
            Sudsy_setBannerPlaceholder(options_.bannerHeight);
        }
        std::string text = "{\"calling_method_name\":\"" + r.name + "\"";
        // The parameters go in as raw JSON, without quoting, so they must already be valid JSON
        // text.
        if (!r.params.empty()) text += ",\"calling_method_params\":" + r.params;
        text += "}";
        Sudsy_receiveMessage(text.c_str());
    }
}
