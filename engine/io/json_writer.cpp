// Indented JSON text with shortest round-trip reals and escaped, UTF-8-safe texts.
#include "engine/io/json_writer.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/io/utf8.h"

namespace hs {
namespace {

// Turns a Json tree into text by appending to the one string that writeJson creates. Writer::value
// picks the form by type and recurses through object and array, passing the depth down for the
// line breaks. Member names and texts go through writeString, integers through appendNumber and
// reals through formatJsonReal. writeString copies a valid multi-byte sequence whole and replaces
// an invalid byte on its own.
void writeString(std::string& out, const std::string& s) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            size_t n = utf8SequenceLength(s, i);
            if (n == 0) {
                // U+FFFD in UTF-8. Only one byte is skipped, so a valid character right after a
                // broken lead byte survives: C3 41 gives U+FFFD and then A.
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(s, i, n);
                i += n;
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
}

// Without a format or precision, to_chars gives the shortest text that reads back as the same T,
// so the argument type decides the digits. It adds no terminator, hence the append up to r.ptr.
// The buffer covers the longest cases, 20 characters for a 64-bit integer and 24 for a double.
template <class T> void appendNumber(std::string& out, T value) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

class Writer {
  public:
    Writer(std::string& out, int indent) : out_(out), indent_(indent) {}

    void value(const Json& j, int depth) {
        switch (j.type()) {
        case Json::value_t::object:
            return object(j, depth);
        case Json::value_t::array:
            return array(j, depth);
        case Json::value_t::string:
            return writeString(out_, j.get_ref<const std::string&>());
        case Json::value_t::boolean:
            out_ += j.get<bool>() ? "true" : "false";
            return;
        case Json::value_t::number_integer:
            return appendNumber(out_, j.get<int64_t>());
        case Json::value_t::number_unsigned:
            return appendNumber(out_, j.get<uint64_t>());
        case Json::value_t::number_float:
            out_ += formatJsonReal(j.get<double>());
            return;
        case Json::value_t::binary: {
            // JSON has no binary form, so the bytes 01 FF become a list of the numbers 1 and 255.
            Json bytes = Json::array();
            for (auto b : j.get_binary())
                bytes.push_back(b);
            return array(bytes, depth);
        }
        case Json::value_t::null:
        case Json::value_t::discarded:
        default:
            out_ += "null";
            return;
        }
    }

  private:
    void newline(int depth) {
        // Must come before the casts: a negative indent turned into size_t would ask for a huge
        // number of spaces.
        if (indent_ < 0) return;
        out_ += '\n';
        out_.append(static_cast<size_t>(depth) * static_cast<size_t>(indent_), ' ');
    }

    void object(const Json& j, int depth) {
        // Without this case the newline before the closing brace would split an empty object over
        // two lines.
        if (j.empty()) {
            out_ += "{}";
            return;
        }
        out_ += '{';
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!first) out_ += ',';
            first = false;
            newline(depth + 1);
            writeString(out_, it.key());
            out_ += indent_ < 0 ? ":" : ": ";
            value(*it, depth + 1);
        }
        newline(depth);
        out_ += '}';
    }

    void array(const Json& j, int depth) {
        if (j.empty()) {
            out_ += "[]";
            return;
        }
        out_ += '[';
        bool first = true;
        for (auto& element : j) {
            if (!first) out_ += ',';
            first = false;
            newline(depth + 1);
            value(element, depth + 1);
        }
        newline(depth);
        out_ += ']';
    }

    std::string& out_;
    int indent_;
};

} // namespace

// The double 0.1 changes when narrowed to float and widened again, so it takes the second branch;
// 0.5 survives and is printed as a float.
std::string formatJsonReal(double value) {
    if (!std::isfinite(value)) return "null";
    std::string s;
    // Range check first: narrowing a double beyond the float range is undefined.
    if (std::fabs(value) <= static_cast<double>(FLT_MAX) &&
        static_cast<double>(static_cast<float>(value)) == value)
        appendNumber(s, static_cast<float>(value));
    else
        appendNumber(s, value);
    // Whole values come without a point, and a reader would take 1 for an integer. The insert goes
    // before any exponent: 1 becomes 1.0 and 1e-07 becomes 1.0e-07.
    if (s.find('.') == std::string::npos) {
        size_t e = s.find('e');
        s.insert(e == std::string::npos ? s.size() : e, ".0");
    }
    return s;
}

std::string writeJson(const Json& value, const JsonWriteOptions& options) {
    std::string out;
    Writer(out, options.indent).value(value, 0);
    // Added here and not through newline(), so one-line output with a negative indent can end with
    // it too.
    if (options.finalNewline) out += '\n';
    return out;
}

} // namespace hs
