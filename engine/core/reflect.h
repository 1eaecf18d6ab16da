// One reflection helper through which components and data records bind their fields, both to read them
// from JSON (with defaults kept and every bad field reported) and to write them back.
//
//   void reflect(Reflector& r) override {
//       r.field("speed", speed, {.min = 0, .max = 50});
//       r.field("color", color);          // "#RRGGBB", "#RRGGBBAA", [r, g, b(, a)] or {"r":..}
//       r.field("kind", kind);            // enumerations by their integer value
//       r.field("waypoints", waypoints);  // vectors, string-keyed maps, nested records with reflect()
//       r.field("bullet", bulletTemplate);// TemplateRef / AssetRef<T>, resolved after loading
//   }
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "engine/core/diagnostics.h"
#include "engine/core/json.h"
#include "engine/core/math.h"

namespace hs {

struct FieldOpts {
    std::optional<double> min;
    std::optional<double> max;
    bool required = false;
};

// A data asset by its path relative to content/ ("towers/Cannon.json"); resolved after all files load.
template <class T> struct AssetRef {
    std::string path;
    const T* ptr = nullptr;
    const T* get() const { return ptr; }
    const T* operator->() const { return ptr; }
    const T& operator*() const { return *ptr; }
    explicit operator bool() const { return ptr != nullptr; }
    bool empty() const { return path.empty(); }
};

// An object template by name (its path relative to content/ without ".json", e.g. "enemies/Circle").
struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

// A reference met while reading, for the loader to resolve once every file is in.
struct PendingRef {
    std::string file;
    std::string pointer;
    std::string path;
    std::type_index type = std::type_index(typeid(void));
    const void** slot = nullptr; // AssetRef::ptr, or nullptr for a TemplateRef
    bool isTemplate = false;
    bool isPicture = false; // a shape name or an image file (see Reflector::picture)
};

class Reflector;

namespace detail {
template <class T, class = void> struct HasReflect : std::false_type {};
template <class T>
struct HasReflect<T, std::void_t<decltype(std::declval<T&>().reflect(std::declval<Reflector&>()))>>
    : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T> struct IsAssetRef : std::false_type {};
template <class T> struct IsAssetRef<AssetRef<T>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::false_type {};
} // namespace detail

class Reflector {
  public:
    // Reads fields from `source` (an object); problems go to `diag` under `file` and `pointer`.
    Reflector(const Json& source, Diagnostics& diag, std::string file, std::string pointer = "");
    // Writes fields into `target`, which becomes an object.
    explicit Reflector(Json& target);

    bool reading() const { return source_ != nullptr; }
    bool writing() const { return target_ != nullptr; }
    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    Diagnostics* diagnostics() const { return diag_; }
    // The object being read (null when writing).
    const Json* source() const { return source_; }
    bool has(const char* name) const { return source_ && source_->contains(name); }

    template <class T> Reflector& field(const char* name, T& value, const FieldOpts& opts = {}) {
        if (writing()) {
            (*target_)[name] = toJson(value);
            return *this;
        }
        visited_.insert(name);
        auto it = source_->find(name);
        if (it == source_->end()) {
            if (opts.required) diag_->error(file_, pointer_ + "/" + name, "missing required field");
            return *this;
        }
        read(*it, value, pointer_ + "/" + escape(name), opts);
        return *this;
    }

    // A picture: a procedural shape name ("Star") or an image path relative to content/. Read as a text;
    // the loader checks that it names something once every file is in.
    Reflector& picture(const char* name, std::string& value) {
        field(name, value);
        if (reading() && !value.empty() && source_->contains(name)) {
            PendingRef ref;
            ref.file = file_;
            ref.pointer = pointer_ + "/" + escape(name);
            ref.path = value;
            ref.isPicture = true;
            refs_->push_back(std::move(ref));
        }
        return *this;
    }

    // Accepts a member without binding it (it is read some other way).
    void ignore(const char* name) { visited_.insert(name); }
    // Reports members that no field bound ("unknown field"); call after reflect.
    void finish();

    // References met so far (also those of nested records), for the loader.
    std::vector<PendingRef>& refs() { return *refs_; }
    void setRefSink(std::vector<PendingRef>* sink) { refs_ = sink ? sink : &ownRefs_; }

    // Reads a whole value of any supported type (used for nested values and by loaders).
    template <class T> void read(const Json& j, T& value, const std::string& ptr, const FieldOpts& opts = {});
    template <class T> static Json toJson(const T& value);

    static std::string escape(const std::string& name);
    void error(const std::string& ptr, const std::string& message) { diag_->error(file_, ptr, message); }
    void warning(const std::string& ptr, const std::string& message) { diag_->warning(file_, ptr, message); }

  private:
    Reflector(const Json& source, Reflector& parent, std::string pointer);
    static const char* typeName(const Json& j);
    // A number that converts to a float without overflow (converting one that does not is undefined).
    static bool fitsFloat(const Json& j) {
        return std::fabs(j.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
    }
    bool readColor(const Json& j, Color& c, const std::string& ptr);
    // Reports a value outside [min, max]; false when it is outside (the value is then not taken).
    bool checkRange(double v, const std::string& ptr, const FieldOpts& opts);

    const Json* source_ = nullptr;
    Json* target_ = nullptr;
    Diagnostics* diag_ = nullptr;
    Diagnostics ownDiag_;
    std::string file_;
    std::string pointer_;
    std::unordered_set<std::string> visited_;
    std::vector<PendingRef> ownRefs_;
    std::vector<PendingRef>* refs_ = &ownRefs_;
};

// Reads a record with reflect() from a JSON object; reports unknown members. Returns false on any error.
template <class T>
bool readRecord(const Json& j, T& record, Diagnostics& diag, const std::string& file,
                const std::string& pointer = "", std::vector<PendingRef>* refs = nullptr) {
    int before = diag.errorCount();
    if (!j.is_object()) {
        diag.error(file, pointer.empty() ? "/" : pointer, "expected an object");
        return false;
    }
    Reflector r(j, diag, file, pointer);
    r.setRefSink(refs);
    record.reflect(r);
    r.finish();
    return diag.errorCount() == before;
}

template <class T> Json writeRecord(T& record) {
    Json j = Json::object();
    Reflector r(j);
    record.reflect(r);
    return j;
}

// ---- implementation of the templates ----

template <class T>
void Reflector::read(const Json& j, T& value, const std::string& ptr, const FieldOpts& opts) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return error(ptr, std::string("expected true or false, found ") + typeName(j));
        value = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        if (!j.is_number_integer())
            return error(ptr, std::string("expected an integer enumeration value, found ") + typeName(j));
        using Under = std::underlying_type_t<T>;
        constexpr auto lo = static_cast<int64_t>(std::numeric_limits<Under>::min());
        constexpr auto hi = static_cast<uint64_t>(std::numeric_limits<Under>::max());
        bool fits = j.is_number_unsigned()
                        ? j.get<uint64_t>() <= hi
                        : j.get<int64_t>() >= lo &&
                              (j.get<int64_t>() < 0 || static_cast<uint64_t>(j.get<int64_t>()) <= hi);
        if (!fits) return error(ptr, "number " + j.dump() + " names no value");
        auto v = j.get<int64_t>();
        if (!checkRange(static_cast<double>(v), ptr, opts)) return;
        value = static_cast<T>(v);
    } else if constexpr (std::is_integral_v<T>) {
        if (!j.is_number()) return error(ptr, std::string("expected a whole number, found ") + typeName(j));
        double d = j.get<double>();
        // Range first: casting a real that does not fit into an integer is undefined.
        if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
            d >= std::ldexp(1.0, std::numeric_limits<T>::digits))
            return error(ptr, "number " + j.dump() + " does not fit");
        if (j.is_number_float() && d != std::floor(d))
            return error(ptr, "expected a whole number, found " + j.dump());
        if (!checkRange(d, ptr, opts)) return;
        if (j.is_number_unsigned())
            value = static_cast<T>(j.get<uint64_t>());
        else
            value = static_cast<T>(j.get<int64_t>());
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return error(ptr, std::string("expected a number, found ") + typeName(j));
        double d = j.get<double>();
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            return error(ptr, "number " + j.dump() + " does not fit");
        if (!checkRange(d, ptr, opts)) return;
        value = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return error(ptr, std::string("expected a text, found ") + typeName(j));
        value = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Color>) {
        readColor(j, value, ptr);
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>) {
        constexpr size_t n = std::is_same_v<T, Vec2> ? 2 : 3;
        float out[3] = {value.x, value.y, 0};
        if constexpr (n == 3) out[2] = value.z;
        if (j.is_array()) {
            if (j.size() < 2 || j.size() > n) return error(ptr, "expected " + std::to_string(n) + " numbers");
            for (size_t i = 0; i < j.size(); ++i) {
                if (!j[i].is_number()) return error(ptr + "/" + std::to_string(i), "expected a number");
                if (!fitsFloat(j[i]))
                    return error(ptr + "/" + std::to_string(i), "number " + j[i].dump() + " does not fit");
                out[i] = j[i].get<float>();
            }
        } else if (j.is_object()) {
            const char* keys[3] = {"x", "y", "z"};
            for (auto it = j.begin(); it != j.end(); ++it) {
                size_t k = 0;
                while (k < n && it.key() != keys[k])
                    ++k;
                if (k == n) {
                    warning(ptr + "/" + it.key(), "unknown field");
                    continue;
                }
                if (!it->is_number()) return error(ptr + "/" + it.key(), "expected a number");
                if (!fitsFloat(*it))
                    return error(ptr + "/" + it.key(), "number " + it->dump() + " does not fit");
                out[k] = it->template get<float>();
            }
        } else {
            return error(ptr, std::string("expected a vector [x, y") + (n == 3 ? ", z]" : "]") + ", found " +
                                  typeName(j));
        }
        value.x = out[0];
        value.y = out[1];
        if constexpr (n == 3) value.z = out[2];
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
        if (!j.is_string()) return error(ptr, std::string("expected a template name, found ") + typeName(j));
        value.name = j.get<std::string>();
        if (!value.name.empty())
            refs_->push_back({file_, ptr, value.name, std::type_index(typeid(void)), nullptr, true});
    } else if constexpr (detail::IsAssetRef<T>::value) {
        if (!j.is_string()) return error(ptr, std::string("expected an asset path, found ") + typeName(j));
        value.path = j.get<std::string>();
        value.ptr = nullptr;
        using Target = std::remove_const_t<std::remove_pointer_t<decltype(value.ptr)>>;
        if (!value.path.empty())
            refs_->push_back({file_, ptr, value.path, std::type_index(typeid(Target)),
                              reinterpret_cast<const void**>(&value.ptr), false});
    } else if constexpr (detail::IsVector<T>::value) {
        if (!j.is_array()) return error(ptr, std::string("expected a list, found ") + typeName(j));
        value.clear();
        value.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            read(j[i], value[i], ptr + "/" + std::to_string(i), opts);
    } else if constexpr (detail::IsStringMap<T>::value) {
        if (!j.is_object()) return error(ptr, std::string("expected an object, found ") + typeName(j));
        value.clear();
        for (auto it = j.begin(); it != j.end(); ++it)
            read(*it, value[it.key()], ptr + "/" + escape(it.key()), opts);
    } else if constexpr (detail::HasReflect<T>::value) {
        if (!j.is_object()) return error(ptr, std::string("expected an object, found ") + typeName(j));
        Reflector nested(j, *this, ptr);
        value.reflect(nested);
        nested.finish();
    } else {
        static_assert(sizeof(T) == 0, "Reflector cannot read this type");
    }
}

template <class T> Json Reflector::toJson(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<int64_t>(value));
    } else if constexpr (std::is_same_v<T, Color>) {
        return Json::array({value.r, value.g, value.b, value.a});
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return Json::array({value.x, value.y});
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return Json::array({value.x, value.y, value.z});
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
        return Json(value.name);
    } else if constexpr (detail::IsAssetRef<T>::value) {
        return Json(value.path);
    } else if constexpr (detail::IsVector<T>::value) {
        Json a = Json::array();
        for (auto& v : value)
            a.push_back(toJson(v));
        return a;
    } else if constexpr (detail::IsStringMap<T>::value) {
        Json o = Json::object();
        for (auto& [k, v] : value)
            o[k] = toJson(v);
        return o;
    } else if constexpr (detail::HasReflect<T>::value) {
        Json o = Json::object();
        Reflector w(o);
        const_cast<T&>(value).reflect(w);
        return o;
    } else {
        static_assert(sizeof(T) == 0, "Reflector cannot write this type");
    }
}

} // namespace hs
