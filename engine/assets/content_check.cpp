// Content check output and summary.
#include "engine/assets/content_check.h"

#include <algorithm>

#include "engine/assets/asset_database.h"

namespace hs {

int runContentCheck(AssetDatabase& db, const std::string& contentDir, std::ostream& out) {
    Diagnostics diag;
    db.load(contentDir, diag);
    // A folder with nothing in it (a wrong path, an empty checkout) has nothing that could pass.
    if (db.files().empty() && diag.errorCount() == 0)
        diag.error(contentDir, "", "no content files in the folder");
    std::vector<Diagnostic> items = diag.all();
    // Grouped by file; within a file, in the order found.
    std::stable_sort(items.begin(), items.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.file < b.file; });
    for (auto& d : items)
        out << d.toString() << '\n';
    int errors = diag.errorCount(), warnings = diag.warningCount();
    auto plural = [](int n, const char* word) {
        return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
    };
    out << "content check " << (errors + warnings ? "failed" : "passed") << ": "
        << plural(static_cast<int>(db.files().size()), "file") << ", " << plural(errors, "error") << ", "
        << plural(warnings, "warning") << " in " << contentDir << '\n';
    return errors + warnings ? 1 : 0;
}

} // namespace hs
