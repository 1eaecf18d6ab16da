// The content check: loads a content folder with every registered kind and reports each problem.
#pragma once

#include <ostream>
#include <string>

namespace hs {

class AssetDatabase;

// Loads `contentDir` into `db` (whose kinds and component types are registered already), writes every
// diagnostic as "file: pointer: error|warning: message", grouped by file, then a one-line summary.
// Returns the exit code: 0 when there was no error and no warning, 1 otherwise (a folder without files
// is an error).
int runContentCheck(AssetDatabase& db, const std::string& contentDir, std::ostream& out);

} // namespace hs
