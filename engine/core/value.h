#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A small JSON-shaped tree. Templates, scenes and configuration are read into it, so only
// the one parser file needs a JSON library.
class Value {
public:
    enum class Kind : uint8_t { Null, Bool, Int, Double, String, Array, Object };
    using Member = std::pair<std::string, Value>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : kind_(Kind::Bool), b_(b) {}
    Value(int v) : kind_(Kind::Int), i_(v) {}
    Value(int64_t v) : kind_(Kind::Int), i_(v) {}
    Value(double v) : kind_(Kind::Double), d_(v) {}
    Value(float v) : kind_(Kind::Double), d_(v) {}
    Value(const char* s) : kind_(Kind::String), s_(s) {}
    Value(std::string s) : kind_(Kind::String), s_(std::move(s)) {}
    static Value MakeArray() { Value v; v.kind_ = Kind::Array; return v; }
    static Value MakeObject() { Value v; v.kind_ = Kind::Object; return v; }

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsInt() const { return kind_ == Kind::Int; }
    bool IsNumber() const { return kind_ == Kind::Int || kind_ == Kind::Double; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    // Checked reads: false when the kind does not fit or the number is out of range.
    bool GetBool(bool& out) const;
    bool GetInt64(int64_t& out) const;  // doubles only when integral and in range
    bool GetInt(int& out) const;        // range-checked, never narrowed silently
    bool GetDouble(double& out) const;
    bool GetFloat(float& out) const;    // finite values only
    bool GetString(std::string& out) const;

    // Lenient reads with a fallback.
    bool AsBool(bool fallback = false) const;
    int AsInt(int fallback = 0) const;
    float AsFloat(float fallback = 0) const;
    double AsDouble(double fallback = 0) const;
    const std::string& AsString() const;  // empty when not a string

    // Arrays
    size_t size() const { return kind_ == Kind::Array ? arr_.size() : kind_ == Kind::Object ? obj_.size() : 0; }
    const Value& operator[](size_t i) const;
    Value& Append(Value v);
    const std::vector<Value>& items() const { return arr_; }

    // Objects (insertion order kept)
    const Value* Find(std::string_view key) const;
    const Value& operator[](std::string_view key) const;  // null value when missing
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    Value& Set(std::string key, Value v);
    const std::vector<Member>& members() const { return obj_; }

    bool operator==(const Value& o) const;

private:
    Kind kind_ = Kind::Null;
    bool b_ = false;
    int64_t i_ = 0;
    double d_ = 0;
    std::string s_;
    std::vector<Value> arr_;
    std::vector<Member> obj_;
};

}  // namespace engine
