// The common level buff: its look and flags as authored in the buff configuration, and the four
// operations every kind may override (name, description, begin, end).
#pragma once

#include <string>

#include "engine/core/reflect.h"

namespace hs::game {

class LevelBuff {
  public:
    virtual ~LevelBuff() = default;

    // A shape name or a picture path.
    std::string buffIcon;
    std::string buffNameKey;
    std::string buffDescribeKey;
    bool showIcon = true;
    bool mulExsit = false;
    bool removeExit = true;

    // The localized name, "{x}" replaced by param; empty when the term has no text.
    virtual std::string CreateName(float param) const;
    // The localized description as a bulleted list, "{x}" replaced by param; empty without text.
    virtual std::string CreateDescribe(float param) const;
    virtual void OnWeatherEnter(float param) const;
    // param is the value the buff began with.
    virtual void OnWeatherExit(float param) const;

    virtual void reflect(Reflector& r);
};

// param with up to 7 significant digits and no trailing zeros (1.5, 2, 0.75).
std::string BuffParamText(float param);
// The text of a term in the current language, or empty when the table has no text for it.
std::string BuffTermText(const std::string& term);
// Every "{x}" in text replaced by the parameter's text.
std::string ReplaceBuffParam(std::string text, float param);

} // namespace hs::game
