/*
 * Lays out the host's dialogs, follows a press to its release and turns the pair into an action
 * for the caller. The show functions hand a kind, a title and a body to open(), which runs
 * layout() to place the panel, text and buttons. The list of buttons ties layout and input
 * together: press() stores an index into it, and release() compares that with the button hit then.
 * The grown-up check also needs its question set before its dialog opens, because the body text
 * comes from it.
 */
#include "host/common/HostDialog.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/platform/Language.h"

using engine::tr;

namespace {
// Shares of the frame, for a frame shown large; the CSS minimums take over when it is shown small.
constexpr float kButtonHeightShare = 0.085f;
constexpr float kKeyHeightShare = 0.075f;
constexpr float kGap = 0.03f;
constexpr float kLineSkip = 1.25f;

// About how many lines `text` wraps to at `size` in `width`: enough to give it room before the
// painter, which knows the font, wraps it for real.
float linesOf(const std::string& text, float size, float width) {
    // A letter is taken to be 0.55 of the type size wide: size 20 in a width of 400 gives 400 /
    // 11, so 36 letters a line, and a paragraph of 100 bytes counts as 3 lines. The minimum of 1
    // keeps the division below from dividing by zero.
    float perLine = std::max(1.f, std::floor(width / (0.55f * size)));
    float lines = 0;
    std::istringstream paragraphs(text);
    std::string paragraph;
    // An empty paragraph still takes up a line. size() counts bytes, so letters of several UTF-8
    // bytes make the guess larger.
    while (std::getline(paragraphs, paragraph))
        lines += std::max(1.f, std::ceil(static_cast<float>(paragraph.size()) / perLine));
    return std::max(lines, 1.f);
}
}  // namespace

HostDialog::HostDialog(int frameWidth, int frameHeight)
    : width_(static_cast<float>(std::max(frameWidth, 1))), height_(static_cast<float>(std::max(frameHeight, 1))) {}

void HostDialog::setCssPixel(float framePixels) {
    // Written as !(x > 0) so that NaN is refused along with zero and negative values.
    if (!(framePixels > 0) || framePixels == css_) return;
    css_ = framePixels;
    // The order of the buttons depends on the kind alone, so a pressed index still means the same
    // button after the new layout.
    if (isOpen()) layout();
}

int HostDialog::pixelSize(float frameSize, float scale) {
    // Taking off 0.01 absorbs rounding noise: 16.005 stays 16, while 16.2 becomes 17.
    return std::max(8, static_cast<int>(std::ceil(frameSize * scale - 0.01f)));
}

void HostDialog::scrollText(float by) {
    textScroll_ = std::clamp(textScroll_ + by, 0.f, textOverflow_);
}

float HostDialog::textHeight(float width) const {
    if (body_.empty()) return 0;
    if (measure_) return measure_(body_, bodySize_, width);
    return linesOf(body_, bodySize_, width) * bodySize_ * kLineSkip;
}

float HostDialog::rowHeight() const {
    // In a frame 960 high the share gives 81.6, but with a CSS pixel of 2 the touch minimum of 96
    // wins.
    return std::max(height_ * kButtonHeightShare, kMinTouch * css_);
}

float HostDialog::gap() const {
    return std::max(width_ * kGap, 8 * css_);
}

float HostDialog::panelWidth() const {
    // On a narrow phone the panel takes all but a small margin, so that the keys keep room for
    // their words.
    return std::max(width_ * 0.84f, width_ - 24 * css_);
}

float HostDialog::pad() const {
    return std::max(width_ * 0.06f, 12 * css_);
}

void HostDialog::open(Kind kind, const std::string& title, const std::string& body) {
    kind_ = kind;
    title_ = title;
    body_ = body;
    // An index left from the dialog before must not match a button of this one.
    pressed_ = -1;
    textScroll_ = 0;
    layout();
}

float HostDialog::fitted(const std::string& text, float size, float room) const {
    if (!lineWidth_ || text.empty()) return size;
    float least = kMinText * css_;
    // Each step takes off 6 percent and the last one stops at the smallest size, so the loop ends
    // even if the text never fits. A size already at or below that comes back unchanged.
    while (size > least && lineWidth_(text, size) > room)
        size = std::max(least, size * 0.94f);
    return size;
}

float HostDialog::labelSize(const Button& b) const {
    // On a box 100 high, a word on a keypad key starts at 38, a digit at 50 and an ordinary button
    // at 42.
    float base = std::max(b.box.height * (b.big && b.digit < 0 ? 0.38f : b.big ? 0.5f : 0.42f), kMinText * css_);
    // Inside the button's rounded ends.
    return fitted(b.label, base, b.box.width - std::min(b.box.width, b.box.height) * 0.45f);
}

float HostDialog::placePanel(float height) {
    float w = panelWidth();
    // A height above 94 percent of the frame is cut, so callers must read panel_ afterwards
    // instead of relying on what they asked for.
    float h = std::min(height, height_ * 0.94f);
    panel_ = {(width_ - w) / 2, (height_ - h) / 2, w, h};
    // This shrinks the title size in place, which is why layout() sets the full size again each
    // time before it gets here.
    titleSize_ = fitted(title_, titleSize_, w - 2 * pad());
    float top = panel_.y + pad() * 0.7f;
    titleCentre_ = top + titleSize_ * 0.65f;
    float textTop = top + titleSize_ * 1.5f;
    // The height stays 0 until the caller, who knows how much room the text gets, fills it in.
    textArea_ = {panel_.x + pad(), textTop, w - 2 * pad(), 0};
    return textTop;
}

void HostDialog::addRow(std::vector<std::pair<std::string, Action>> row, float top) {
    auto n = static_cast<float>(row.size());
    // In a 640x960 frame with a CSS pixel of 1 the panel is 616 wide, the pad 38.4 and the gap
    // 19.2, so two buttons get (616 - 76.8 - 19.2) / 2 = 260 each.
    float bw = (panel_.width - 2 * pad() - gap() * (n - 1)) / n;
    float bh = rowHeight();
    float x = panel_.x + pad();
    for (auto& [label, action] : row) {
        buttons_.push_back({label, {x, top, bw, bh}, action});
        buttons_.back().textSize = labelSize(buttons_.back());
        x += bw + gap();
    }
}

void HostDialog::layout() {
    buttons_.clear();
    entry_ = {};
    textOverflow_ = 0;
    titleSize_ = std::max(width_ * 0.07f, 20 * css_);
    bodySize_ = std::max(width_ * (kind_ == Kind::Privacy ? 0.042f : 0.05f), kMinText * css_);
    // Reckoned with the title at full size. If placePanel() shrinks the title, the text only moves
    // up and has more room.
    float head = pad() * 0.7f + titleSize_ * 1.5f;
    float textWidth = panelWidth() - 2 * pad();
    // Text, then one row of buttons at the panel's foot.
    auto textThenRow = [&](float share, std::vector<std::pair<std::string, Action>> row) {
        float text = textHeight(textWidth);
        float foot = gap() + rowHeight() + pad();
        placePanel(std::max(share * height_, head + text + foot));
        // The row is placed from the panel's foot, so when the panel is capped it is the text area
        // that gets shorter, and the rest of the text is reached by scrolling.
        float rowTop = panel_.y + panel_.height - pad() - rowHeight();
        addRow(std::move(row), rowTop);
        textArea_.height = std::max(0.f, rowTop - gap() - textArea_.y);
        textOverflow_ = std::max(0.f, text - textArea_.height);
        // A new layout keeps the reader's place as far as the new overflow allows.
        textScroll_ = std::min(textScroll_, textOverflow_);
    };
    switch (kind_) {
        case Kind::None:
            return;
        case Kind::Restart:
            return textThenRow(0.36f, {{tr("No"), Action::No}, {tr("Yes"), Action::Yes}});
        case Kind::Notice:
            return textThenRow(0.46f, {{tr("OK"), Action::Close}});
        case Kind::GateWait:
            return textThenRow(0.4f, {{gateWords().ok, Action::Close}});
        case Kind::Privacy:
            return textThenRow(0.9f, {{tr("OK"), Action::Close}});
        case Kind::Gate:
            return layoutGate();
        case Kind::Parents: {
            // The language in use, then the switches.
            float step = rowHeight() + gap();
            float text = textHeight(textWidth);
            placePanel(std::max(0.6f * height_, head + text + gap() / 2 + 4 * step + gap() + pad()));
            textArea_.height = text;
            float top = textArea_.y + text + gap() / 2;
            // The two switches start without a label; setToggleLabels() finds them by their action
            // and fills in the words, the lit state and the type size.
            addRow({{"", Action::ToggleMusic}}, top);
            addRow({{"", Action::ToggleSounds}}, top + step);
            addRow({{tr("Privacy"), Action::ShowPrivacy}}, top + 2 * step);
            addRow({{tr("Close"), Action::Close}}, panel_.y + panel_.height - pad() - rowHeight());
            setToggleLabels();
            return;
        }
    }
}

void HostDialog::layoutGate() {
    const GateWords& words = gateWords();
    float key = std::max(height_ * kKeyHeightShare, kMinTouch * css_);
    float g = gap() * 0.7f;
    float textWidth = panelWidth() - 2 * pad();
    float text = textHeight(textWidth);
    float field = key * 0.8f;
    float head = pad() * 0.7f + titleSize_ * 1.5f;
    // The sum is the title, the text, the entry field with a gap above and below it, then four
    // rows of keys with three gaps between them.
    float textTop = placePanel(head + text + field + 2 * g + 4 * key + 3 * g + pad());
    textArea_.height = text;
    float side = (panel_.width - 2 * pad() - 2 * g) / 3;
    entry_ = {panel_.x + pad(), textTop + text + g, panel_.width - 2 * pad(), field};
    // A phone's keypad, with the way out and the answer key beside the 0.
    const char* keys = "123456789B0K";
    float top = entry_.y + field + g;
    for (int i = 0; i < 12; ++i) {
        Button b;
        // i % 3 is the column and i / 3 the row: the 0 at index 10 lands in column 1 of row 3,
        // right under the 8.
        b.box = {panel_.x + pad() + static_cast<float>(i % 3) * (side + g), top + static_cast<float>(i / 3) * (key + g),
                 side, key};
        b.big = true;
        if (keys[i] == 'B') {
            b.label = words.back;
            b.action = Action::Close;
        } else if (keys[i] == 'K') {
            b.label = words.enter;
            b.action = Action::GateEnter;
        } else {
            b.label = std::string(1, keys[i]);
            b.action = Action::GateDigit;
            b.digit = keys[i] - '0';
        }
        // Has to come after big and digit are set, since labelSize() chooses the share of the
        // height by them.
        b.textSize = labelSize(b);
        buttons_.push_back(b);
    }
}

void HostDialog::showRestart() {
    open(Kind::Restart, tr("Play again?"), tr("Start again with a new baby?"));
}

void HostDialog::showNotice(const std::string& text) {
    open(Kind::Notice, tr("Photo"), text);
}

void HostDialog::showGate(uint32_t seed) {
    question_.emplace(seed, gateWords());
    open(Kind::Gate, gateWords().title, question_->text());
}

void HostDialog::showGateWait() {
    question_.reset();
    open(Kind::GateWait, gateWords().title, gateWords().wait);
}

void HostDialog::showParents(bool musicOn, bool soundsOn) {
    question_.reset();
    musicOn_ = musicOn;
    soundsOn_ = soundsOn;
    open(Kind::Parents, tr("Parents' corner"), engine::trWith("Language: %s", engine::Language::currentName()));
}

void HostDialog::showPrivacy(const std::string& text) {
    question_.reset();
    open(Kind::Privacy, tr("Privacy"), text);
}

void HostDialog::close() {
    // The title, body and panel keep their last values, so isOpen() is what tells whether they
    // count.
    kind_ = Kind::None;
    buttons_.clear();
    pressed_ = -1;
    question_.reset();
}

void HostDialog::setToggleLabels() {
    for (Button& b : buttons_) {
        if (b.action == Action::ToggleMusic) {
            b.label = musicOn_ ? tr("Music: on") : tr("Music: off");
            b.lit = musicOn_;
            // The new word may be longer than the old one, so its size is worked out again.
            b.textSize = labelSize(b);
        }
        if (b.action == Action::ToggleSounds) {
            b.label = soundsOn_ ? tr("Sounds: on") : tr("Sounds: off");
            b.lit = soundsOn_;
            b.textSize = labelSize(b);
        }
    }
}

bool HostDialog::contains(const Letterbox::Rect& r, Letterbox::Point p) {
    // The left and top edges belong to the box, the right and bottom ones do not, so boxes that
    // merely touch never share a point.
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
    // Both indices are -1 when press and release miss the buttons, so being equal is not enough.
    bool same = hit >= 0 && hit == pressed_;
    pressed_ = -1;
    if (!same) return Action::None;
    const Button& b = buttons_[static_cast<size_t>(hit)];
    // Copied because close() empties buttons_, and b refers into it.
    Action action = b.action;
    if (action == Action::ToggleMusic) {
        musicOn_ = !musicOn_;
        setToggleLabels();
    } else if (action == Action::ToggleSounds) {
        soundsOn_ = !soundsOn_;
        setToggleLabels();
    } else if (action == Action::GateDigit || action == Action::GateEnter) {
        using S = GrownUpQuestion::State;
        S state = action == Action::GateDigit ? question_->digit(b.digit) : question_->enter();
        if (state == S::Typing) return Action::None;
        // The state was copied out first, as close() throws the question away.
        close();
        return state == S::Passed ? Action::GatePassed : Action::GateFailed;
    } else {
        close();
    }
    return action;
}

Letterbox::Rect HostDialog::cornerButton(int windowWidth, int windowHeight, float density) {
    auto w = static_cast<float>(windowWidth), h = static_cast<float>(windowHeight);
    float d = density > 0 ? density : 1;
    // A window too small for it keeps a third of its smaller side.
    float side = std::ceil(std::min(kMinTouch * d, std::min(w, h) / 3) - 0.01f);
    float margin = std::round(6 * d);
    // A 640x960 window at density 1 gives a side of 48 and a margin of 6, so the button starts at
    // x 586, y 6.
    return {w - side - margin, margin, side, side};
}
