// The thousands form of every money, rock, coin, medal and price label: 1234 is "1,234".
#pragma once

#include <cstdint>
#include <string>

namespace hs::game {

std::string MoneyToText(int64_t value);

} // namespace hs::game
