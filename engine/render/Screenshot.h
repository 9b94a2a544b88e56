#pragma once
// Writes the last frame the renderer finished as a PNG (top row first, as image files are).
// False after a log line when nothing can be read (the null renderer draws no pixels) or the file
// cannot be written.
#include <string>

namespace engine {

class Screenshot {
public:
    static bool Capture(const std::string& path);
};

}  // namespace engine
