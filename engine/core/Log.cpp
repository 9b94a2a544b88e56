/*
 * Sends each log line to stderr, if its level is high enough, and to every registered sink
 * whatever the level. One mutex guards the echo level, the id counter and the sink list.
 * LogCapture is a sink that stores lines for as long as it lives.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    LogLevel echo = LogLevel::Info;
    int nextId = 1;
    std::vector<std::pair<int, std::function<void(const LogLine&)>>> sinks;
};
LogState& State() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState s;
    return s;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    LogLine line{level, std::string(text)};
    // Sinks are copied under the lock and called after it is released. The mutex is not recursive,
    // so a sink that logs, or adds or removes a sink, would otherwise block on itself. A sink
    // removed in the meantime may still receive this line.
    std::vector<std::function<void(const LogLine&)>> sinks;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // With the echo level at Error (2), a warning (1) stays off stderr.
        if (static_cast<int>(level) >= static_cast<int>(s.echo)) {
            std::fprintf(stderr, "%s%s\n", Prefix(level), line.text.c_str());
        }
        sinks.reserve(s.sinks.size());
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(line);
}

void Log::SetEchoLevel(LogLevel level) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().echo = level;
}

int Log::AddSink(std::function<void(const LogLine&)> sink) {
    std::lock_guard<std::mutex> lock(State().mutex);
    // Ids count up and are not reused, so a stale id cannot remove a newer sink; RemoveSink
    // ignores ids it does not find.
    int id = State().nextId++;
    State().sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard<std::mutex> lock(State().mutex);
    auto& v = State().sinks;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it->first == id) {
            v.erase(it);
            return;
        }
    }
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor must unregister it.
    sink_ = Log::AddSink([this](const LogLine& l) { lines_.push_back(l); });
}
LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

bool LogCapture::Has(LogLevel level, std::string_view text) const {
    for (auto& l : lines_)
        if (l.level == level && l.text == text) return true;
    return false;
}
bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}
int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.level == level) ++n;
    return n;
}

}  // namespace engine
