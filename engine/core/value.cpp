/*
 * Reads and edits a tree of tagged values, where kind_ decides which of a node's storage members
 * counts. The checked getters write their output only on success, and the lenient ones build on
 * them by turning failure into the fallback. Lookups that miss return a shared null value, so
 * chained indexing works without checks in between. Objects are vectors of pairs, searched from
 * front to back.
 */
#include "engine/core/value.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {
const Value& NullValue() {
    static const Value v;
    return v;
}
const std::string& EmptyString() {
    static const std::string s;
    return s;
}
}  // namespace

bool Value::GetBool(bool& out) const {
    if (kind_ != Kind::Bool) return false;
    out = b_;
    return true;
}

bool Value::GetInt64(int64_t& out) const {
    if (kind_ == Kind::Int) {
        out = i_;
        return true;
    }
    // 3.0 passes and 2.5 does not. The limits lie just inside the int64_t range, so the cast
    // cannot overflow.
    if (kind_ == Kind::Double && std::isfinite(d_) && std::floor(d_) == d_ && d_ >= -9.2e18 && d_ <= 9.2e18) {
        out = static_cast<int64_t>(d_);
        return true;
    }
    return false;
}

bool Value::GetInt(int& out) const {
    int64_t v;
    if (!GetInt64(v)) return false;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

// Integers beyond 2^53 may be rounded by the conversion.
bool Value::GetDouble(double& out) const {
    if (kind_ == Kind::Int) {
        out = static_cast<double>(i_);
        return true;
    }
    if (kind_ == Kind::Double) {
        out = d_;
        return true;
    }
    return false;
}

bool Value::GetFloat(float& out) const {
    double d;
    // The limit is a little below the largest float, about 3.4e38, so the narrowing cannot
    // overflow.
    if (!GetDouble(d) || !std::isfinite(d) || std::fabs(d) > 3.0e38) return false;
    out = static_cast<float>(d);
    return true;
}

bool Value::GetString(std::string& out) const {
    if (kind_ != Kind::String) return false;
    out = s_;
    return true;
}

bool Value::AsBool(bool fallback) const {
    bool b;
    return GetBool(b) ? b : fallback;
}
int Value::AsInt(int fallback) const {
    int v;
    return GetInt(v) ? v : fallback;
}
float Value::AsFloat(float fallback) const {
    float v;
    return GetFloat(v) ? v : fallback;
}
double Value::AsDouble(double fallback) const {
    double v;
    return GetDouble(v) ? v : fallback;
}
const std::string& Value::AsString() const { return kind_ == Kind::String ? s_ : EmptyString(); }

const Value& Value::operator[](size_t i) const {
    if (kind_ == Kind::Array && i < arr_.size()) return arr_[i];
    return NullValue();
}

// Any other kind is discarded and replaced by an empty array first. The returned reference holds
// only until the array next reallocates.
Value& Value::Append(Value v) {
    if (kind_ != Kind::Array) {
        *this = MakeArray();
    }
    arr_.push_back(std::move(v));
    return arr_.back();
}

const Value* Value::Find(std::string_view key) const {
    if (kind_ != Kind::Object) return nullptr;
    for (auto& m : obj_)
        if (m.first == key) return &m.second;
    return nullptr;
}

const Value& Value::operator[](std::string_view key) const {
    const Value* v = Find(key);
    return v ? *v : NullValue();
}

// Replacing an existing key keeps its place in the order; a new key goes to the end. A value that
// is not an object loses its content first.
Value& Value::Set(std::string key, Value v) {
    if (kind_ != Kind::Object) *this = MakeObject();
    for (auto& m : obj_)
        if (m.first == key) {
            m.second = std::move(v);
            return m.second;
        }
    obj_.emplace_back(std::move(key), std::move(v));
    return obj_.back().second;
}

bool Value::operator==(const Value& o) const {
    // Int 1 equals Double 1.0. Two Ints are compared as integers, because as doubles 2^53 and 2^53
    // + 1 would look equal.
    if (IsNumber() && o.IsNumber()) {
        if (kind_ == Kind::Int && o.kind_ == Kind::Int) return i_ == o.i_;
        return AsDouble() == o.AsDouble();
    }
    if (kind_ != o.kind_) return false;
    switch (kind_) {
        case Kind::Null: return true;
        case Kind::Bool: return b_ == o.b_;
        case Kind::String: return s_ == o.s_;
        case Kind::Array: return arr_ == o.arr_;
        // Member order counts: the same keys and values inserted in a different order compare
        // unequal.
        case Kind::Object: return obj_ == o.obj_;
        default: return false;
    }
}

}  // namespace engine
