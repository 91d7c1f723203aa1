/*
 * Lays out one dialog at a time as a panel with buttons and turns a press and a release into an
 * Action. The show methods go through open(), which wipes the last dialog's state, then add their
 * buttons and set how much height is left for text. press() remembers a button's index and
 * release() compares it with the one under the finger, so a dialog shown in between drops the
 * press. Lengths are shares of the frame, except in cornerButton(), which works in window pixels.
 */
#include "host/common/HostDialog.h"

#include <algorithm>

namespace {
// Big enough for a small finger and an unsteady mouse alike.
constexpr float kButtonHeightShare = 0.085f;
constexpr float kGap = 0.03f;
}  // namespace

// A frame side of zero or less counts as one pixel, so the layout has a positive size to work
// with.
HostDialog::HostDialog(int frameWidth, int frameHeight)
    : width_(static_cast<float>(std::max(frameWidth, 1))), height_(static_cast<float>(std::max(frameHeight, 1))) {}

// panelHeight is a share of the frame's height. For 0.36 on a 640x960 frame the panel is 537.6 by
// 345.6 at (51.2, 307.2), centred both ways.
void HostDialog::open(Kind kind, const std::string& title, const std::string& body, float panelHeight) {
    kind_ = kind;
    title_ = title;
    body_ = body;
    buttons_.clear();
    pressed_ = -1;
    question_.reset();
    float w = width_ * 0.84f;
    float h = std::min(panelHeight * height_, height_ * 0.94f);
    panel_ = {(width_ - w) / 2, (height_ - h) / 2, w, h};
    float pad = width_ * 0.06f;
    // Below the title, which takes the panel's top tenth of the frame.
    textArea_ = {panel_.x + pad, panel_.y + height_ * 0.1f, w - 2 * pad, h - height_ * 0.1f - pad};
}

// Splits the panel's inner width evenly. Two buttons on a 640 pixel wide frame get (537.6 - 76.8 -
// 19.2) / 2 = 220.8 pixels each.
void HostDialog::addRow(std::vector<std::pair<std::string, Action>> row, float top) {
    float pad = width_ * 0.06f;
    float gap = width_ * kGap;
    auto n = static_cast<float>(row.size());
    float bw = (panel_.width - 2 * pad - gap * (n - 1)) / n;
    float bh = height_ * kButtonHeightShare;
    float x = panel_.x + pad;
    for (auto& [label, action] : row) {
        buttons_.push_back({label, {x, top, bw, bh}, action});
        x += bw + gap;
    }
}

void HostDialog::showRestart() {
    open(Kind::Restart, "Play again?", "Start again with a new baby?", 0.36f);
    // The row starts 0.13 of the frame's height above the panel's foot; the buttons take 0.085 of
    // it, which leaves 0.045 below them.
    addRow({{"No", Action::No}, {"Yes", Action::Yes}}, panel_.y + panel_.height - height_ * 0.13f);
    textArea_.height = buttons_.front().box.y - textArea_.y;
}

void HostDialog::showNotice(const std::string& text) {
    open(Kind::Notice, "Photo", text, 0.46f);
    addRow({{"OK", Action::Close}}, panel_.y + panel_.height - height_ * 0.13f);
    textArea_.height = buttons_.front().box.y - textArea_.y;
}

void HostDialog::showGate(uint32_t seed) {
    GrownUpQuestion q(seed);
    open(Kind::Gate, "Grown-ups only", q.text(), 0.62f);
    // Stored after open(), which resets question_.
    question_ = q;
    // Three by two numbers, then a way out for a child who opened it by chance.
    float pad = width_ * 0.06f;
    float gap = width_ * kGap;
    // Three columns and two gaps: (537.6 - 76.8 - 38.4) / 3 = 140.8 pixels on a 640 pixel wide
    // frame.
    float side = (panel_.width - 2 * pad - 2 * gap) / 3;
    float top = panel_.y + height_ * 0.2f;
    for (size_t i = 0; i < q.choices().size(); ++i) {
        float x = panel_.x + pad + static_cast<float>(i % 3) * (side + gap);
        float y = top + static_cast<float>(i / 3) * (side * 0.8f + gap);
        int n = q.choices()[i];
        // Right or wrong is settled here, so release() needs no look at the question.
        buttons_.push_back({std::to_string(n),
                            {x, y, side, side * 0.8f},
                            q.isAnswer(n) ? Action::GatePassed : Action::GateFailed,
                            true});
    }
    addRow({{"Back", Action::Close}}, panel_.y + panel_.height - height_ * 0.13f);
    textArea_.height = top - textArea_.y;
}

void HostDialog::showParents(bool musicOn, bool soundsOn) {
    open(Kind::Parents, "Parents' corner", "", 0.6f);
    musicOn_ = musicOn;
    soundsOn_ = soundsOn;
    float step = height_ * (kButtonHeightShare + 0.025f);
    float top = panel_.y + height_ * 0.12f;
    // The switches start without labels; setToggleLabels() finds them by action and fills them in
    // once both are in the list.
    addRow({{"", Action::ToggleMusic}}, top);
    addRow({{"", Action::ToggleSounds}}, top + step);
    addRow({{"Privacy", Action::ShowPrivacy}}, top + 2 * step);
    addRow({{"Close", Action::Close}}, panel_.y + panel_.height - height_ * 0.13f);
    setToggleLabels();
    textArea_.height = 0;
}

void HostDialog::showPrivacy(const std::string& text) {
    open(Kind::Privacy, "Privacy", text, 0.9f);
    addRow({{"OK", Action::Close}}, panel_.y + panel_.height - height_ * 0.12f);
    textArea_.height = buttons_.front().box.y - textArea_.y;
}

// Title, body and panel keep their last values, so isOpen() tells whether they still count.
void HostDialog::close() {
    kind_ = Kind::None;
    buttons_.clear();
    pressed_ = -1;
    question_.reset();
}

void HostDialog::setToggleLabels() {
    for (Button& b : buttons_) {
        if (b.action == Action::ToggleMusic) {
            b.label = musicOn_ ? "Music: on" : "Music: off";
            b.lit = musicOn_;
        }
        if (b.action == Action::ToggleSounds) {
            b.label = soundsOn_ ? "Sounds: on" : "Sounds: off";
            b.lit = soundsOn_;
        }
    }
}

// The right and bottom edges are outside, so two boxes that touch never both claim a point.
bool HostDialog::contains(const Letterbox::Rect& r, Letterbox::Point p) {
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;
}

int HostDialog::buttonAt(std::optional<Letterbox::Point> at) const {
    if (!at) return -1;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (contains(buttons_[i].box, *at)) return static_cast<int>(i);
    }
    return -1;
}

void HostDialog::press(std::optional<Letterbox::Point> at) {
    pressed_ = buttonAt(at);
}

HostDialog::Action HostDialog::release(std::optional<Letterbox::Point> at) {
    int hit = buttonAt(at);
    bool same = hit >= 0 && hit == pressed_;
    pressed_ = -1;
    if (!same) return Action::None;
    // Copied out first, because close() empties the button list.
    Action action = buttons_[static_cast<size_t>(hit)].action;
    if (action == Action::ToggleMusic) {
        musicOn_ = !musicOn_;
        setToggleLabels();
    } else if (action == Action::ToggleSounds) {
        soundsOn_ = !soundsOn_;
        setToggleLabels();
    } else {
        close();
    }
    return action;
}

Letterbox::Rect HostDialog::cornerButton(int windowWidth, int windowHeight) {
    // The shorter window side times 0.06, held to 28 to 56 pixels: 640x960 gives 38.4, 300x400
    // gives 28 instead of 18.
    float side = std::clamp(static_cast<float>(std::min(windowWidth, windowHeight)) * 0.06f, 28.f, 56.f);
    return {static_cast<float>(windowWidth) - side - 6, 6, side, side};
}
