/*
 * Collects load problems in the order they are reported and turns them into text or log lines.
 * Reporting only stores an entry; nothing reaches the log until log() is called, and that leaves
 * the entries in place, so a second call writes them again.
 */
#include "engine/core/diagnostics.h"

#include "engine/core/log.h"

namespace hs {

std::string Diagnostic::toString() const {
    std::string s = file;
    // Empty parts bring no separator: file "a.json", pointer "/x" and message "bad" give "a.json:
    // /x: error: bad", while the message alone gives "error: bad".
    if (!pointer.empty()) s += (s.empty() ? "" : ": ") + pointer;
    s += (s.empty() ? "" : ": ");
    s += severity == Severity::Error ? "error: " : "warning: ";
    s += message;
    return s;
}

void Diagnostics::error(std::string file, std::string pointer, std::string message) {
    items_.push_back({Severity::Error, std::move(file), std::move(pointer), std::move(message)});
}

void Diagnostics::warning(std::string file, std::string pointer, std::string message) {
    items_.push_back({Severity::Warning, std::move(file), std::move(pointer), std::move(message)});
}

int Diagnostics::errorCount() const {
    int n = 0;
    for (auto& d : items_)
        n += d.severity == Severity::Error;
    return n;
}

int Diagnostics::warningCount() const {
    // Severity has just two values, so whatever isn't an error is a warning.
    return static_cast<int>(items_.size()) - errorCount();
}

std::string Diagnostics::toString() const {
    std::string s;
    for (auto& d : items_)
        s += d.toString() + "\n";
    return s;
}

void Diagnostics::log() const {
    for (auto& d : items_) {
        if (d.severity == Severity::Error)
            Log::error(d.toString());
        else
            Log::warning(d.toString());
    }
}

} // namespace hs
