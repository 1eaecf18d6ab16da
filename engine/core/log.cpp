/*
 * Sends each log line to the console, an optional file and any registered sinks, in that order.
 * One shared state holds all three targets, so a change made anywhere affects every later line.
 * LogCapture is built on this: it adds a sink and may silence the console, then undoes both when
 * it ends. The code takes no lock.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <map>

namespace hs {
namespace {
struct LogState {
    bool toStdout = true;
    std::ofstream file;
    // Ordered by id, so sinks run in the order they were added.
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
};
LogState& state() {
    static LogState s; // the log outlives every world, so it may be a process-wide object
    return s;
}
const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning:
        return "[warning] ";
    case LogLevel::Error:
        return "[error] ";
    default:
        return "";
    }
}
} // namespace

void Log::info(std::string_view line) {
    write(LogLevel::Info, line);
}
void Log::warning(std::string_view line) {
    write(LogLevel::Warning, line);
}
void Log::error(std::string_view line) {
    write(LogLevel::Error, line);
}

void Log::write(LogLevel level, std::string_view line) {
    auto& s = state();
    if (s.toStdout) {
        // A string_view need not end in a null character, hence the explicit length. Info goes to
        // stdout, the rest to stderr, and toStdout silences both.
        std::fprintf(level == LogLevel::Info ? stdout : stderr, "%s%.*s\n", prefix(level),
                     static_cast<int>(line.size()), line.data());
    }
    if (s.file.is_open()) {
        s.file << prefix(level) << line << '\n';
        // Flushed per line, so the last lines are in the file even if the program then crashes.
        s.file.flush();
    }
    // Copy: a sink may remove itself.
    auto sinks = s.sinks;
    // A sink removed by an earlier one during this loop still gets the current line, as the copy
    // holds it.
    for (auto& [id, sink] : sinks)
        sink(level, line);
}

bool Log::openFile(const std::string& path) {
    auto& s = state();
    // open() fails on a stream that is already open, so the old file is closed first.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::out | std::ios::trunc);
    return s.file.is_open();
}

void Log::setStdout(bool on) {
    state().toStdout = on;
}

int Log::addSink(Sink sink) {
    auto& s = state();
    // Ids only count up, so a stale id can't remove a newer sink.
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::removeSink(int id) {
    state().sinks.erase(id);
}

LogCapture::LogCapture(bool echo) {
    restoreStdout_ = state().toStdout;
    if (!echo) state().toStdout = false;
    // The sink holds this, which is why a capture can't be copied and must remove its sink before
    // it dies.
    sink_ = Log::addSink([this](LogLevel level, std::string_view line) {
        lines_.emplace_back(line);
        levels_.push_back(level);
    });
}

LogCapture::~LogCapture() {
    Log::removeSink(sink_);
    // Overlapping captures must end in reverse order: an inner one saved the silence set by the
    // outer, and would bring it back if it ended last.
    state().toStdout = restoreStdout_;
}

bool LogCapture::contains(std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::count(LogLevel level) const {
    int n = 0;
    for (auto l : levels_)
        n += l == level;
    return n;
}

} // namespace hs
