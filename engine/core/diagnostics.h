// Problems found while loading data: each names the file, the JSON pointer (or object) and what is wrong.
#pragma once

#include <string>
#include <vector>

namespace hs {

enum class Severity { Warning, Error };

struct Diagnostic {
    Severity severity = Severity::Error;
    std::string file;    // relative to content/ when it is a content file
    std::string pointer; // JSON pointer ("/towers/3/cost"), or a Tiled object ("object 12")
    std::string message;
    std::string toString() const;
};

class Diagnostics {
  public:
    void error(std::string file, std::string pointer, std::string message);
    void warning(std::string file, std::string pointer, std::string message);
    const std::vector<Diagnostic>& all() const { return items_; }
    int errorCount() const;
    int warningCount() const;
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }
    // Every entry on its own line.
    std::string toString() const;
    // Writes every entry to the log (errors as errors, warnings as warnings).
    void log() const;

  private:
    std::vector<Diagnostic> items_;
};

} // namespace hs
