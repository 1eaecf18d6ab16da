// The engine's JSON value type: member order is kept, so files keep the order they were written in.
#pragma once

#include <nlohmann/json.hpp>

namespace hs {
using Json = nlohmann::ordered_json;
} // namespace hs
