#pragma once

#include <string>
#include <vector>

// A headless play script: one command a line.
//   wait S | tap X Y | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 STEPS
//   host NAME [JSON-params] | receive TEXT | background | foreground | shot NAME.png | # comment
struct ScriptCommand {
    enum class Kind { Wait, Tap, Down, Move, Up, Drag, Host, Receive, Background, Foreground, Shot };
    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int steps = 0;
    std::string text;    // host name, receive text or shot file name
    std::string params;  // host: the JSON parameters, or empty
};

class Script {
  public:
    // Parses the whole script; on the first bad line returns false with "line N: reason".
    bool parse(const std::string& source, std::string& error);
    bool load(const std::string& path, std::string& error);
    const std::vector<ScriptCommand>& commands() const { return commands_; }

  private:
    std::vector<ScriptCommand> commands_;
};
