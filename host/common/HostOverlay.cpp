/*
 * Routes each touch to one owner chosen when the finger goes down, and turns dialog actions into
 * calls on the game and the host's services. Window pixels are mapped through the letterbox to
 * frame pixels, in which the game and the dialogs work; the corner button is tested in window
 * pixels. A dialog's release yields an action, which act() carries out before letting a waiting
 * notice appear. The callbacks for the restart answer and the grown-up check are held here until
 * an action uses or drops them.
 */
#include "host/common/HostOverlay.h"

#include <algorithm>
#include <utility>

HostOverlay::HostOverlay(int frameWidth, int frameHeight, Game game, Services services, uint32_t seed)
    : frameWidth_(frameWidth),
      frameHeight_(frameHeight),
      game_(std::move(game)),
      services_(std::move(services)),
      random_(seed),
      windowWidth_(frameWidth),
      windowHeight_(frameHeight),
      box_(frameWidth, frameHeight, frameWidth, frameHeight),
      dialog_(frameWidth, frameHeight) {}

void HostOverlay::setWindowSize(int width, int height, float density) {
    windowWidth_ = width;
    windowHeight_ = height;
    density_ = density > 0 ? density : 1;
    box_ = Letterbox(frameWidth_, frameHeight_, width, height);
    // Density is window pixels per CSS pixel and scale is window pixels per frame pixel, so
    // density 2 at scale 0.5 gives 4 frame pixels per CSS pixel.
    dialog_.setCssPixel(density_ / box_.scale());
}

void HostOverlay::setTextMeasure(std::function<float(const std::string&, int, float)> measure,
                                 std::function<float(const std::string&, int)> lineWidth) {
    HostDialog::LineWidth width;
    if (lineWidth) {
        // The scale is read on each call, so measuring follows later resizes. The text is measured
        // at its window size and divided back into frame pixels. The lambda holds `this`, so the
        // overlay must stay where it is in memory.
        width = [this, lineWidth](const std::string& text, float size) {
            float k = box_.scale();
            return lineWidth(text, HostDialog::pixelSize(size, k)) / k;
        };
    }
    dialog_.setMeasure(
        [this, measure](const std::string& text, float size, float width) {
            float k = box_.scale();
            return measure(text, HostDialog::pixelSize(size, k), width * k) / k;
        },
        std::move(width));
}

void HostOverlay::takeTouchFromGame() {
    if (owner_ == Owner::Game) {
        game_.cancel();
        // The rest of that touch goes nowhere.
        owner_ = Owner::Nobody;
    }
}

void HostOverlay::pointer(Phase phase, float x, float y) {
    std::optional<Letterbox::Point> at = box_.toFrame({x, y});
    if (phase == Phase::Down) {
        // A touch whose end never came (released outside a minimised window) ends here.
        if (owner_ == Owner::Game) game_.cancel();
        if (dialog_.isOpen()) {
            owner_ = Owner::Dialog;
            dialog_.press(at);
            // Scrolling needs a press inside the text area and text longer than its room; any
            // other press on the dialog leaves it off.
            scrolling_ = at && dialog_.textOverflow() > 0 && HostDialog::contains(dialog_.textArea(), *at);
            scrollFrom_ = y;
        } else if (HostDialog::contains(cornerButton(), {x, y})) {
            owner_ = Owner::Corner;
        } else if (at) {
            owner_ = Owner::Game;
            game_.down(at->x, at->y);
        } else {
            // A press in a bar does nothing, nor does the rest of that touch.
            owner_ = Owner::Nobody;
        }
        return;
    }
    if (owner_ == Owner::Game) {
        // A finger that slides into a bar stays on the frame's edge, so the game sees it end.
        const Letterbox::Rect& r = box_.frameInWindow();
        // With a frame from x 100 to 500, a finger at x 50 is reported as if at 100.
        Letterbox::Point edge{std::clamp(x, r.x, r.x + r.width), std::clamp(y, r.y, r.y + r.height)};
        Letterbox::Point p = box_.toFrame(edge).value_or(Letterbox::Point{});
        if (phase == Phase::Move) game_.move(p.x, p.y);
        if (phase == Phase::Up) game_.up(p.x, p.y);
    }
    if (owner_ == Owner::Dialog && scrolling_ && phase == Phase::Move) {
        dialog_.scrollText((scrollFrom_ - y) / box_.scale());
        // Each move scrolls by its own step only: 30 window pixels upwards at scale 0.5 is 60
        // frame pixels.
        scrollFrom_ = y;
    }
    if (phase != Phase::Up) return;
    scrolling_ = false;
    // Ownership is cleared before any action runs, since an action may open another dialog.
    Owner was = std::exchange(owner_, Owner::None);
    if (was == Owner::Dialog) {
        act(dialog_.release(at));
    } else if (was == Owner::Corner && HostDialog::contains(cornerButton(), {x, y})) {
        openGate([this] { dialog_.showParents(services_.musicOn(), services_.soundsOn()); });
    }
}

void HostOverlay::cancelTouch() {
    if (owner_ == Owner::Game) game_.cancel();
    if (owner_ != Owner::None) owner_ = Owner::Nobody;
    dialog_.press(std::nullopt);
}

void HostOverlay::escape() {
    if (!dialog_.isOpen()) return;
    // Closed before act(), because a waiting notice shows only when no dialog is open.
    dialog_.close();
    act(HostDialog::Action::Close);
}

void HostOverlay::openGate(std::function<void()> passed) {
    takeTouchFromGame();
    // Without a clock the check is never held shut.
    if (services_.now && services_.now() < gateShutUntil_) {
        gatePassed_ = nullptr;
        dialog_.showGateWait();
        return;
    }
    gatePassed_ = std::move(passed);
    dialog_.showGate(static_cast<uint32_t>(random_()));
}

void HostOverlay::act(HostDialog::Action action) {
    using A = HostDialog::Action;
    switch (action) {
        case A::None:
        case A::GateDigit:  // the dialog keeps these to itself
        case A::GateEnter:
            return;
        case A::Yes:
        case A::No:
            // The callback is taken out before it runs, so it can run only once and may itself ask
            // again.
            if (auto answer = std::exchange(restartAnswer_, nullptr)) answer(action == A::Yes);
            break;
        case A::GatePassed:
            if (auto passed = std::exchange(gatePassed_, nullptr)) passed();
            break;
        case A::GateFailed:
            // Shut for a while, said calmly: guessing again at once does not help.
            gatePassed_ = nullptr;
            // A wrong answer at second 42 keeps the check shut until 52; at exactly 52 a question
            // is shown again.
            if (services_.now) gateShutUntil_ = services_.now() + kGateShutSeconds;
            dialog_.showGateWait();
            break;
        case A::ToggleMusic:
            services_.setMusicOn(!services_.musicOn());
            break;
        case A::ToggleSounds:
            services_.setSoundsOn(!services_.soundsOn());
            break;
        case A::ShowPrivacy:
            dialog_.showPrivacy(services_.privacyText());
            break;
        case A::Close:
            // The restart question closed any other way is a no.
            if (auto answer = std::exchange(restartAnswer_, nullptr)) answer(false);
            gatePassed_ = nullptr;
            break;
    }
    // Comes last, so a dialog opened by the action goes ahead of the waiting notices.
    showNextNotice();
}

void HostOverlay::showNextNotice() {
    if (dialog_.isOpen() || notices_.empty()) return;
    dialog_.showNotice(notices_.front());
    notices_.erase(notices_.begin());
}

void HostOverlay::askRestart(std::function<void(bool yes)> answered) {
    // An earlier question still unanswered gets a no before its callback is replaced.
    if (auto earlier = std::exchange(restartAnswer_, nullptr)) earlier(false);
    restartAnswer_ = std::move(answered);
    takeTouchFromGame();
    dialog_.showRestart();
}

void HostOverlay::openPage(const std::string& url) {
    // The address is captured by copy because the check is passed long after this call returns.
    openGate([this, url] { services_.openPage(url); });
}

void HostOverlay::showNotice(const std::string& text) {
    bool shown = dialog_.kind() == HostDialog::Kind::Notice && dialog_.body() == text;
    if (shown || std::find(notices_.begin(), notices_.end(), text) != notices_.end()) return;
    takeTouchFromGame();
    notices_.push_back(text);
    showNextNotice();
}

void HostOverlay::showPrivacy() {
    takeTouchFromGame();
    dialog_.showPrivacy(services_.privacyText());
}
