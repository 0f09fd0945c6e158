#include "engine/core/Log.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace peekaboo {

namespace {

// Shared, so a line can hold on to a sink while the list changes under it (a sink that adds or
// removes sinks) without copying the callable.
struct SinkEntry {
    int id;
    std::shared_ptr<const Log::Sink> sink;
};

std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}

int nextSinkId = 1;
bool consoleEnabled = true;
// The line handed to the sinks, its text buffer kept between lines; a line logged from inside a
// sink gets its own. One per thread, as lines may come from any.
thread_local LogLine sharedLine;
thread_local int writing = 0;

struct WritingScope {
    WritingScope() { ++writing; }
    ~WritingScope() { --writing; }
    WritingScope(const WritingScope&) = delete;
    WritingScope& operator=(const WritingScope&) = delete;
};

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    if (consoleEnabled) {
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    }
    if (Sinks().empty()) return;
    LogLine nested;
    LogLine& line = writing == 0 ? sharedLine : nested;
    line.level = level;
    line.text.assign(text);
    WritingScope scope;
    // Index loop: a sink may add or remove sinks while it runs.
    for (size_t i = 0; i < Sinks().size(); ++i) {
        std::shared_ptr<const Sink> sink = Sinks()[i].sink;
        (*sink)(line);
    }
}

int Log::AddSink(Sink sink) {
    int id = nextSinkId++;
    Sinks().push_back({id, std::make_shared<const Sink>(std::move(sink))});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = Sinks();
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->id == id) {
            sinks.erase(it);
            return;
        }
    }
}

void Log::SetConsoleEnabled(bool enabled) {
    consoleEnabled = enabled;
}
bool Log::ConsoleEnabled() {
    return consoleEnabled;
}

LogCapture::LogCapture() {
    sinkId_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& line : lines_) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& line : lines_)
        n += line.level == level ? 1 : 0;
    return n;
}

std::vector<LogLine> LogCapture::Take() {
    return std::exchange(lines_, {});
}

}  // namespace peekaboo
