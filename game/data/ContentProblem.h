#pragma once
// One thing wrong with the content: which file, and what.
#include <string>

namespace game {

struct ContentProblem {
    std::string file;     // path as opened, or empty for problems across files
    std::string message;  // what is wrong, e.g. "fish[2] (Guppy): minSpeed 0.2 is above maxSpeed 0.1"

    std::string ToString() const { return file.empty() ? message : file + ": " + message; }
};

}  // namespace game
