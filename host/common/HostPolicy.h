#pragma once

#include <string>
#include <vector>

#include "host/common/HostOptions.h"
#include "host/common/HostUi.h"

// Answers the game's messages the way a phone host would: banner height, interstitial,
// restart dialog, web pages and the photo gallery. Replies are queued and handed to the game
// by update(), at the start of a frame, never from inside the game's own call.
class HostPolicy {
  public:
    HostPolicy(const HostOptions& options, HostUi& ui, std::string galleryDir);

    // One outgoing message from the game (JSON text), at host time `now` in seconds.
    void onMessage(const std::string& json, double now);
    // Delivers the replies that are due at `now`.
    void update(double now);

    // True once the banner height has been given to the game: from then on the game draws the
    // host's stand-in band across the top.
    bool bannerShown() const { return bannerShown_; }
    // Where "savePhoto" pictures went, in order. A copy that fails is logged, and the next
    // update() tells the person in a message box.
    const std::vector<std::string>& savedPhotos() const { return saved_; }

    // The privacy notice's address, which hosts that ship the notice show themselves.
    static constexpr const char* kPrivacyPage = "https://sudsy.example.org/privacy";

    // What to tell the person when the game shows a message box about the photo (`gameText`
    // mentions it): where the copy of the last "savePhoto" went (the home folder written "~"), or,
    // with no new copy since the last notice, that it could not be saved. Other texts stay as they are.
    std::string photoNotice(const std::string& gameText);

    // Store and privacy links that may be opened: plain http(s) addresses only.
    static bool isWebAddress(const std::string& url);

  private:
    struct Reply {
        double due;
        std::string name;
        std::string params;  // JSON object text, or empty
        bool askRestart = false;
    };
    void savePhoto();

    HostOptions options_;
    HostUi& ui_;
    std::string galleryDir_;
    std::vector<Reply> replies_;
    std::vector<std::string> saved_;
    bool bannerShown_ = false;
    bool photoNotSaved_ = false;
    size_t photosNoticed_ = 0;
};
