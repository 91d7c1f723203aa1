#include "host/headless/Monkey.h"

#include <algorithm>
#include <array>

using Kind = ScriptCommand::Kind;

// A button (steps 0: a tap) or a rub from (x, y) to (x2, y2) in `steps` moves, in design units,
// chosen in proportion to its weight.
struct Monkey::Place {
    float x, y;
    float weight;
    float x2 = 0, y2 = 0;
    int steps = 0;
    float aim = 10;  // how far off the place a touch may land
};

struct Monkey::Screen {
    const char* className;
    const char* name;
    bool fitted;  // squeezed below the banner
    std::vector<Place> places;
};

namespace {

constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 960;

}  // namespace

// Read off the screens in game/. Ways back weigh little, so that a run goes forwards; the face
// spa is finished only by soap, rub, shower, towel, rub and all six pimples in that order.
// clang-format off
const std::vector<Monkey::Screen>& Monkey::screens() {
    static const std::vector<Screen> table = {
        {"Policy", "privacy", false, {
            {320, 80, 3},                        // OK
            {300, 500, 0.5f}}},                  // the privacy link
        {"MainMenu", "main-menu", true, {
            {128, 384, 3},                       // play
            {192, 211, 0.4f}}},                  // more games
        {"SelectionScene", "selection", true, {
            {160, 600, 2}, {465, 350, 2},        // the two babies
            {77, 150, 0.2f}, {576, 120, 0.2f}}}, // back and forward, hidden
        {"GamePlayScenebath", "bath", true, {
            {100, 120, 1}, {280, 130, 1}, {530, 80, 1},  // shampoo, shower, towel
            {563, 787, 1.5f}, {77, 787, 0.1f},           // forward, back
            {300, 560, 1, 330, 600, 125},                // the hand over the foam
            {200, 500, 1, 400, 500, 105}}},              // the towel
        {"GamePlaySceneSpa_1", "face-spa", true, {
            {100, 85, 1}, {220, 140, 1}, {380, 80, 1}, {550, 80, 1},  // soap, shower, towel, remover
            {563, 787, 1}, {77, 787, 0.05f},                          // forward (once done), back
            {300, 480, 1, 340, 500, 125},                             // the soap over the foam
            {200, 300, 1, 400, 300, 105},                             // the towel
            // The pimples, under the remover's tip up and left of the finger: small targets.
            {461, 376, 0.4f, 461, 376, 2, 2}, {289, 354, 0.4f, 289, 354, 2, 2},
            {248, 368, 0.4f, 248, 368, 2, 2}, {347, 292, 0.4f, 347, 292, 2, 2},
            {353, 384, 0.4f, 353, 384, 2, 2}, {411, 321, 0.4f, 411, 321, 2, 2}}},
        {"GamePlaySceneDress", "dress-up", true, {
            {80, 710, 0.5f}, {80, 580, 0.5f}, {80, 460, 0.5f}, {80, 340, 0.5f},  // the four categories
            {170, 730, 0.3f}, {320, 730, 0.3f}, {470, 730, 0.3f},                // the board's items
            {170, 565, 0.3f}, {320, 565, 0.3f}, {470, 565, 0.3f},
            {170, 400, 0.3f}, {320, 400, 0.3f}, {470, 400, 0.3f},
            {320, 816, 0.3f},                                                    // the board's close
            {569, 481, 1.5f}, {572, 600, 0.1f}, {569, 720, 0.1f}}},              // forward, again, back
        {"SavePhotoScene", "photo", false, {
            {64, 816, 1}, {563, 816, 0.7f}, {320, 115, 0.7f},  // save, home, replay
            {320, 480, 0.5f}, {520, 690, 0.5f}}},              // the promotion tile and its close
    };
    return table;
}
// clang-format on

const Monkey::Screen* Monkey::find(const std::string& className) {
    for (const Screen& s : screens()) {
        if (className == s.className) return &s;
    }
    return nullptr;
}

Monkey::Monkey(uint32_t seed, int width, int height, int bannerHeight)
    : random_(seed),
      width_(static_cast<float>(width)),
      height_(static_cast<float>(height)),
      fitY_(1.0f - static_cast<float>(bannerHeight) / static_cast<float>(height)) {}

double Monkey::real(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random_);
}

int Monkey::whole(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random_);
}

ScriptCommand Monkey::touch(Kind kind, float x, float y) const {
    ScriptCommand c;
    c.kind = kind;
    c.x1 = x;
    c.y1 = y;
    return c;
}

// Anywhere on the window and a little beyond its edges.
ScriptCommand Monkey::anywhere(Kind kind) {
    return touch(kind, static_cast<float>(real(-16, width_ + 16)), static_cast<float>(real(-16, height_ + 16)));
}

ScriptCommand Monkey::wait(double seconds) {
    ScriptCommand c;
    c.kind = Kind::Wait;
    c.seconds = seconds;
    return c;
}

void Monkey::saw(const std::string& screen) {
    const Screen* s = find(screen);
    if (s && std::find(reached_.begin(), reached_.end(), s->name) == reached_.end()) reached_.push_back(s->name);
}

std::string Monkey::reached() const {
    std::string names;
    for (const std::string& n : reached_)
        names += (names.empty() ? "" : ", ") + n;
    return "screens reached " + std::to_string(reached_.size()) + "/" + std::to_string(screens().size()) + " (" +
           names + ")";
}

ScriptCommand Monkey::atPlace(const Screen& screen) {
    double total = 0;
    for (const Place& p : screen.places)
        total += p.weight;
    double r = real(0, total);
    const Place* place = &screen.places.back();
    for (const Place& p : screen.places) {
        if ((r -= p.weight) < 0) {
            place = &p;
            break;
        }
    }
    float sx = width_ / kDesignWidth;
    // A fitted screen is aimed at where it is drawn and, as often, where it would stand with no
    // banner: its scenes hit-test their own sprites there (window points against the boxes of
    // the squeezed layer), and a run under a banner should still get through them.
    float sy = height_ / kDesignHeight * (screen.fitted && chance(0.5) ? fitY_ : 1.0f);
    ScriptCommand c = touch(place->steps ? Kind::Drag : Kind::Tap, (place->x + jitter(place->aim)) * sx,
                            (place->y + jitter(place->aim)) * sy);
    c.x2 = (place->x2 + jitter(place->aim)) * sx;
    c.y2 = (place->y2 + jitter(place->aim)) * sy;
    c.steps = place->steps <= 2 ? place->steps : whole(place->steps * 3 / 5, place->steps * 6 / 5);
    return c;
}

std::vector<ScriptCommand> Monkey::longPress(const Screen* screen) {
    ScriptCommand at = screen && chance(0.7) ? atPlace(*screen) : anywhere(Kind::Tap);
    return {touch(Kind::Down, at.x1, at.y1), wait(real(0.5, 1.5)), touch(Kind::Up, at.x1, at.y1)};
}

// Mostly a trip to the background and back; now and then only one half of it.
std::vector<ScriptCommand> Monkey::lifecycle() {
    ScriptCommand background, foreground;
    background.kind = Kind::Background;
    foreground.kind = Kind::Foreground;
    double r = real(0, 1);
    if (r < 0.05) return {background};
    if (r < 0.2) return {foreground};
    return {background, wait(real(0, 2)), foreground};
}

std::string Monkey::randomNumber() {
    // clang-format off
    static const std::array<const char*, 14> numbers = {
        "0", "-1", "96", "2147483647", "2147483648", "-2147483649", "18446744073709551616", "1e308", "-1e308",
        "1e999", "1e-400", "3.14159", "123456789012345678901234567890", "-0"};
    // clang-format on
    if (chance(0.3)) return std::to_string(whole(-100000, 100000));
    return numbers[static_cast<size_t>(whole(0, static_cast<int>(numbers.size()) - 1))];
}

// JSON string text with escapes good and bad, and bytes beyond ASCII.
std::string Monkey::randomString() {
    static const std::array<const char*, 14> pieces = {
        "a",       "Z",         "7",   " ", "\\\"", "\\\\", "\\n", "\\u0000", "\\u00e9", "\xc3\xa9", "\\ud83d\\ude00",
        "\\ud800", "loadADMob", "%s%n"};
    std::string s = "\"";
    for (int i = whole(0, 12); i > 0; --i)
        s += pieces[static_cast<size_t>(whole(0, static_cast<int>(pieces.size()) - 1))];
    return s + "\"";
}

std::string Monkey::randomJson(int depth) {
    switch (whole(0, depth > 2 ? 4 : 6)) {
        case 0:
            return "null";
        case 1:
            return chance(0.5) ? "true" : "false";
        case 2:
            return randomNumber();
        case 3:
            return randomString();
        case 4:
            return "\"" + randomNumber() + "\"";
        case 5: {
            std::string a = "[";
            for (int i = whole(0, 4); i > 0; --i)
                a += randomJson(depth + 1) + (i > 1 ? "," : "");
            return a + "]";
        }
        default: {
            std::string o = "{";
            for (int i = whole(0, 4); i > 0; --i)
                o += (chance(0.4) ? std::string("\"bundleid\"") : randomString()) + ":" + randomJson(depth + 1) +
                     (i > 1 ? "," : "");
            return o + "}";
        }
    }
}

// Cut short, or one byte changed to anything.
std::string Monkey::broken(std::string text) {
    if (text.empty()) return text;
    auto at = static_cast<size_t>(whole(0, static_cast<int>(text.size()) - 1));
    if (chance(0.5)) return text.substr(0, at);
    text[at] = static_cast<char>(whole(1, 255));
    return text;
}

// One of the host's callbacks (or a name it never sends) with good, odd or no parameters.
std::string Monkey::hostAnswer() {
    static const std::array<const char*, 4> names = {"returnFromBanner", "returnFromAD", "restartAlertCallBack",
                                                     "savePhoto"};
    std::string name = chance(0.9) ? "\"" + std::string(names[static_cast<size_t>(whole(0, 3))]) + "\""
                                   : (chance(0.5) ? randomString() : randomJson(2));
    std::string text = "{\"calling_method_name\":" + name;
    double r = real(0, 1);
    if (r < 0.25) {
        // A good answer: a banner of a plausible height.
        text += ",\"calling_method_params\":{\"bundleid\":\"" +
                std::to_string(whole(0, static_cast<int>(height_ / 4))) + "\"}";
    } else if (r < 0.45) {
        text += ",\"calling_method_params\":{\"bundleid\":\"" + randomNumber() + "\"}";
    } else if (r < 0.6) {
        text += ",\"calling_method_params\":{\"bundleid\":" + randomJson(1) + "}";
    } else if (r < 0.8) {
        text += ",\"calling_method_params\":" + randomJson(0);
    }
    text += "}";
    if (chance(0.05)) return randomJson(0);
    return chance(0.15) ? broken(text) : text;
}

// Half the events are aimed at the screen's places; the rest are touches anywhere (taps, drags,
// unbalanced halves), waits, trips to the background and host answers.
std::vector<ScriptCommand> Monkey::next(const std::string& screenName) {
    const Screen* screen = find(screenName);
    double r = real(0, 1);
    if (r < 0.5) return {screen ? atPlace(*screen) : anywhere(Kind::Tap)};
    if (r < 0.56) return longPress(screen);
    if (r < 0.66) return {anywhere(Kind::Tap)};
    if (r < 0.71) {
        ScriptCommand drag = anywhere(Kind::Drag);
        ScriptCommand to = anywhere(Kind::Drag);
        drag.x2 = to.x1;
        drag.y2 = to.y1;
        drag.steps = whole(1, 60);
        return {drag};
    }
    if (r < 0.77) {
        static const std::array<Kind, 3> halves = {Kind::Down, Kind::Up, Kind::Move};
        return {anywhere(halves[static_cast<size_t>(whole(0, 2))])};
    }
    if (r < 0.88) return {wait(chance(0.9) ? real(0.05, 2) : real(2, 9))};
    if (r < 0.9) return lifecycle();
    ScriptCommand answer;
    answer.kind = Kind::Receive;
    answer.text = hostAnswer();
    return {answer};
}
