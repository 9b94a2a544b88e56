#pragma once
// The engine log: information, warning and error lines. The game reports every problem here
// and carries on. Tests capture the lines to assert the game's exact messages.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines at or above this level also go to stderr (default: Info; tests quiet it to Error).
    static void SetEchoLevel(LogLevel level);
    // A sink sees every line; returns an id for RemoveSink.
    static int AddSink(std::function<void(const LogLine&)> sink);
    static void RemoveSink(int id);
};

// Collects every line written while it lives. Nested captures each see all lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    // True if some line of the given level equals text exactly.
    bool Has(LogLevel level, std::string_view text) const;
    // True if some line of the given level contains the fragment.
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int sink_ = -1;
};

// Str("a", 1, 'b', 2.5f) concatenates with operator<< (no <format> in g++ 12).
template <typename... Args>
std::string Str(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

}  // namespace engine
