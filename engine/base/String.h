#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

// A text held as an engine object, so it can live in arrays and dictionaries.
class String : public Ref {
  public:
    static RefPtr<String> create(std::string text);

    const std::string& text() const { return text_; }
    const char* c_str() const { return text_.c_str(); }
    // The text read as a decimal integer; text that is no number reads as 0.
    int intValue() const;

  private:
    std::string text_;
};

}  // namespace engine
