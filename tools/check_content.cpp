// heliostat-sim check-content: loads all of content/ and reports every problem; non-zero on any.
#include <iostream>

#include "engine/assets/asset_database.h"
#include "engine/assets/content_check.h"
#include "tools/asset_kinds.h"
#include "tools/commands.h"

namespace hs::tools {

int checkContent(const Args& args) {
    if (!checkOptions(args, "check-content", "check-content [--content DIR]", {textOption("--content")}))
        return 2;
    AssetDatabase db;
    registerAssetKinds(db);
    registerGameKinds(db);
    return runContentCheck(db, contentDir(args), std::cout);
}

} // namespace hs::tools
