/*
 * Reads a play script into a list of checked commands. load() fetches the text and hands it to
 * parse(), which goes line by line, picks the command by its first word and lets small helpers
 * pull the arguments off the same stream in order. The number helpers return false on a missing or
 * refused argument, and nothingLeft() at the end of a chain rejects extra words. The list stays in
 * the Script until the next parse() replaces it.
 */
#include "host/common/Script.h"

#include <jansson.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/common/HostInput.h"

using hostinput::echo;

namespace {

// Window points far beyond any screen are a typing error, not a place.
constexpr double kMaxCoordinate = 1e6;
// A day of play and a million drag steps are more than any script needs.
constexpr double kMaxWait = 86400;
constexpr long long kMaxSteps = 1000000;

// `out` becomes 0 when the word is refused and keeps its value when the line has run out, so
// callers must go by the return value.
bool number(std::istringstream& in, double lo, double hi, double& out) {
    std::string word;
    if (!(in >> word)) return false;
    auto v = hostinput::number(word, lo, hi);
    out = v.value_or(0);
    return v.has_value();
}

// `out` needs room for `count` values; on failure the ones read so far are already written.
bool points(std::istringstream& in, int count, float* out) {
    for (int i = 0; i < count; ++i) {
        double v = 0;
        if (!number(in, -kMaxCoordinate, kMaxCoordinate, v)) return false;
        out[i] = static_cast<float>(v);
    }
    return true;
}

bool steps(std::istringstream& in, int& out) {
    std::string word;
    if (!(in >> word)) return false;
    auto v = hostinput::wholeNumber(word, 1, kMaxSteps);
    // The upper limit of a million fits an int, so the cast loses nothing.
    out = static_cast<int>(v.value_or(0));
    return v.has_value();
}

// Trailing blanks count as nothing. The test eats a word if there is one, so it belongs last in a
// chain.
bool nothingLeft(std::istringstream& in) {
    std::string rest;
    return !(in >> rest);
}

// Drops the blanks before the argument but keeps those inside and after it: "receive  a b " gives
// "a b ".
std::string restOfLine(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    size_t start = rest.find_first_not_of(" \t");
    return start == std::string::npos ? "" : rest.substr(start);
}

}  // namespace

bool Script::load(const std::string& path, std::string& error) {
    // A folder opens like a file and reads as nothing, which would play an empty script.
    std::error_code ec;
    // With an error code passed in, a path that does not exist gives false instead of an
    // exception, and the open below reports it.
    if (std::filesystem::is_directory(path, ec)) {
        error = "script '" + echo(path) + "' is a folder, not a file";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read script '" + echo(path) + "'";
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    return parse(text.str(), error);
}

bool Script::parse(const std::string& source, std::string& error) {
    commands_.clear();
    std::istringstream lines(source);
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
        ++lineNo;
        // Files with Windows line ends leave a carriage return, which restOfLine() would otherwise
        // carry into the text.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::istringstream in(raw);
        std::string word;
        // Blank and comment lines are skipped after being counted, so reported numbers match the
        // file.
        if (!(in >> word) || word[0] == '#') continue;
        ScriptCommand c;
        c.line = lineNo;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        float p[4] = {};
        if (word == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            // The checks run left to right on one stream, so their order is the order of the
            // arguments.
            if (!number(in, 0, kMaxWait, c.seconds) || !nothingLeft(in))
                return fail("wait takes seconds (up to a day)");
        } else if (word == "tap" || word == "down" || word == "move" || word == "up") {
            c.kind = word == "tap"    ? ScriptCommand::Kind::Tap
                     : word == "down" ? ScriptCommand::Kind::Down
                     : word == "move" ? ScriptCommand::Kind::Move
                                      : ScriptCommand::Kind::Up;
            if (!points(in, 2, p) || !nothingLeft(in)) return fail(word + " takes X Y");
            c.x1 = p[0];
            c.y1 = p[1];
        } else if (word == "drag") {
            c.kind = ScriptCommand::Kind::Drag;
            if (!points(in, 4, p) || !steps(in, c.steps) || !nothingLeft(in))
                return fail("drag takes X1 Y1 X2 Y2 STEPS");
            c.x1 = p[0], c.y1 = p[1], c.x2 = p[2], c.y2 = p[3];
        } else if (word == "host") {
            c.kind = ScriptCommand::Kind::Host;
            if (!(in >> c.text)) return fail("host takes a callback name");
            c.params = restOfLine(in);
            if (!c.params.empty()) {
                json_error_t err;
                json_t* v = json_loads(c.params.c_str(), 0, &err);
                // An array parses as well, hence the type test. The tree serves only this check;
                // the command keeps the text.
                bool object = v && json_is_object(v);
                if (v) json_decref(v);
                if (!object) return fail("host parameters must be a JSON object");
            }
        } else if (word == "receive") {
            c.kind = ScriptCommand::Kind::Receive;
            c.text = restOfLine(in);
        } else if (word == "background" || word == "foreground") {
            c.kind = word == "background" ? ScriptCommand::Kind::Background : ScriptCommand::Kind::Foreground;
            if (!nothingLeft(in)) return fail(word + " takes nothing");
        } else if (word == "shot") {
            c.kind = ScriptCommand::Kind::Shot;
            if (!(in >> c.text) || !nothingLeft(in)) return fail("shot takes a file name");
            // More than four characters rules out a bare ".png", while "a.png" with five passes.
            bool plain = c.text.size() > 4 && c.text.ends_with(".png") && c.text.find('/') == std::string::npos &&
                         c.text[0] != '.';
            if (!plain) return fail("shot takes a plain NAME.png inside the output folder");
        } else {
            return fail("unknown command '" + echo(word) + "'");
        }
        commands_.push_back(std::move(c));
    }
    return true;
}
