// Digits grouped by three from the right with ","; a minus sign stays in front of the groups.
#include "game/core/money_text.h"

namespace hs::game {

std::string MoneyToText(int64_t value) {
    if (value == 0) return "0";
    bool negative = value < 0;
    // Work on the unsigned magnitude so the most negative value does not overflow.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative) out += '-';
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

} // namespace hs::game
