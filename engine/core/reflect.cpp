/*
 * Holds the parts of Reflector that need no template: setting up a reading or a writing pass,
 * reporting leftover members, checking ranges and parsing colours. A pass reads when source_ is
 * set and writes when target_ is, and field() picks its direction from that. While reading,
 * field() notes its name in visited_, and finish() compares the object's members with that set. A
 * bad value is reported to the Diagnostics and not taken, and reading goes on with the next field.
 */
#include "engine/core/reflect.h"

#include <cstdio>

namespace hs {

Reflector::Reflector(const Json& source, Diagnostics& diag, std::string file, std::string pointer)
    : source_(&source), diag_(&diag), file_(std::move(file)), pointer_(std::move(pointer)) {}

// Writing has no caller's Diagnostics, so diag_ points at the reflector's own one and is never
// null. A target that is already an object keeps its other members.
Reflector::Reflector(Json& target) : target_(&target), diag_(&ownDiag_) {
    if (!target_->is_object()) *target_ = Json::object();
}

// A nested record reports to its parent's Diagnostics and adds to its parent's reference list, so
// the loader finds all references in one place. visited_ starts empty, since names are checked per
// object.
Reflector::Reflector(const Json& source, Reflector& parent, std::string pointer)
    : source_(&source), diag_(parent.diag_), file_(parent.file_), pointer_(std::move(pointer)),
      refs_(parent.refs_) {}

void Reflector::finish() {
    if (!source_ || !source_->is_object()) return;
    for (auto it = source_->begin(); it != source_->end(); ++it) {
        const std::string& key = it.key();
        // rfind from position 0 tests the prefix alone: "//speed" is skipped as a note, "speed//"
        // is reported.
        if (visited_.count(key) || key == "$comment" || key.rfind("//", 0) == 0) continue;
        diag_->warning(file_, pointer_ + "/" + escape(key), "unknown field");
    }
}

// Works in one pass, so the '~' put in for a '/' is not escaped again: "a/b~c" becomes "a~1b~0c".
std::string Reflector::escape(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

const char* Reflector::typeName(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::string:
        return "a text";
    case Json::value_t::boolean:
        return "true/false";
    case Json::value_t::number_float:
        return "a real number";
    default:
        return "a number";
    }
}

// Both bounds are inclusive, and one that is not set is not tested.
bool Reflector::checkRange(double v, const std::string& ptr, const FieldOpts& opts) {
    char buf[160];
    if (opts.min && v < *opts.min) {
        std::snprintf(buf, sizeof buf, "value %g is below the minimum %g", v, *opts.min);
        error(ptr, buf);
        return false;
    }
    if (opts.max && v > *opts.max) {
        std::snprintf(buf, sizeof buf, "value %g is above the maximum %g", v, *opts.max);
        error(ptr, buf);
        return false;
    }
    return true;
}

static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Components are gathered in a local array and c is assigned last, so a bad colour leaves the old
// value whole.
bool Reflector::readColor(const Json& j, Color& c, const std::string& ptr) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Seven characters are '#' and three pairs, nine add alpha. With the length settled, s[0]
        // and the pairs below are in range.
        if (s.size() != 7 && s.size() != 9) {
            error(ptr, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
            return false;
        }
        if (s[0] != '#') {
            error(ptr, "a colour text starts with '#'");
            return false;
        }
        float comp[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
            int hi = hexDigit(s[1 + 2 * i]), lo = hexDigit(s[2 + 2 * i]);
            if (hi < 0 || lo < 0) {
                error(ptr, "bad hex digit in colour \"" + s + "\"");
                return false;
            }
            // "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, with alpha left at 1.
            comp[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        c = {comp[0], comp[1], comp[2], comp[3]};
        return true;
    }
    if (j.is_array()) {
        if (j.size() < 3 || j.size() > 4) {
            error(ptr, "expected a colour [r, g, b] or [r, g, b, a]");
            return false;
        }
        float comp[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                error(ptr + "/" + std::to_string(i), "expected a number");
                return false;
            }
            double v = j[i].get<double>();
            if (v < 0 || v > 1) {
                error(ptr + "/" + std::to_string(i), "colour components are between 0 and 1");
                return false;
            }
            comp[i] = static_cast<float>(v);
        }
        c = {comp[0], comp[1], comp[2], comp[3]};
        return true;
    }
    error(ptr, std::string("expected a colour, found ") + typeName(j));
    return false;
}

} // namespace hs
