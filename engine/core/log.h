// The debug log: plain lines to stdout and, when opened, to a file. Tests capture lines with LogCapture.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    static void info(std::string_view line);
    static void warning(std::string_view line);
    static void error(std::string_view line);
    static void write(LogLevel level, std::string_view line);

    // Also append every line to this file (truncated on open). Empty path closes it.
    static bool openFile(const std::string& path);
    static void setStdout(bool on);

    using Sink = std::function<void(LogLevel, std::string_view)>;
    static int addSink(Sink sink);
    static void removeSink(int id);
};

// Collects every line written while it lives; stdout stays quiet unless echo is set.
class LogCapture {
  public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    int count(LogLevel level) const;
    void clear() {
        lines_.clear();
        levels_.clear();
    }

  private:
    std::vector<std::string> lines_;
    std::vector<LogLevel> levels_;
    int sink_ = -1;
    bool restoreStdout_ = true;
};

} // namespace hs
