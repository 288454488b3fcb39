/*
 * Converts between JSON text and Value trees and reads text files up to a size limit. ParseJson
 * rejects unsuitable input early, then lets the nlohmann SAX parser drive ValueSax, which builds
 * the result directly in the caller's Value. WriteJson goes the other way, copying the tree into
 * an ordered nlohmann document and dumping that.
 */
#include "engine/resources/json.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace engine {
namespace {

// Receives parse events in document order and hangs each value on the innermost open container, or
// on the root when none is open. A handler that returns false stops the parse, with the reason
// left in error.
class ValueSax {
public:
    ValueSax(Value& root, int maxDepth) : root_(root), maxDepth_(maxDepth) {}
    std::string error;

    bool null() { return Put(Value()); }
    bool boolean(bool b) { return Put(Value(b)); }
    bool number_integer(nlohmann::json::number_integer_t v) { return Put(Value(static_cast<int64_t>(v))); }
    bool number_unsigned(nlohmann::json::number_unsigned_t v) {
        // Integers above INT64_MAX become doubles, so they keep their size but may lose their
        // lowest digits.
        if (v <= static_cast<uint64_t>(INT64_MAX)) return Put(Value(static_cast<int64_t>(v)));
        return Put(Value(static_cast<double>(v)));
    }
    bool number_float(nlohmann::json::number_float_t v, const std::string&) { return Put(Value(static_cast<double>(v))); }
    bool string(std::string& s) { return Put(Value(std::move(s))); }
    bool binary(nlohmann::json::binary_t&) { return Fail("binary values are not JSON"); }
    bool start_object(std::size_t) { return Open(Value::MakeObject()); }
    bool key(std::string& k) {
        // The key arrives before its value and waits here until Insert moves it into the object.
        pendingKey_ = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Value::MakeArray()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t pos, const std::string&, const nlohmann::json::exception& ex) {
        error = "at byte " + std::to_string(pos) + ": " + ex.what();
        return false;
    }

private:
    Value* Insert(Value v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Value* top = stack_.back();
        if (top->IsArray()) return &top->Append(std::move(v));
        return &top->Set(std::move(pendingKey_), std::move(v));
    }
    bool Put(Value v) {
        Insert(std::move(v));
        return true;
    }
    bool Open(Value v) {
        // Checked before the container is inserted: with maxDepth 2, [[1]] passes and [[[1]]]
        // fails at the third bracket.
        if (static_cast<int>(stack_.size()) >= maxDepth_) return Fail("nested too deeply");
        stack_.push_back(Insert(std::move(v)));
        return true;
    }
    bool Close() {
        if (!stack_.empty()) stack_.pop_back();
        return true;
    }
    bool Fail(const char* why) {
        error = why;
        return false;
    }
    Value& root_;
    int maxDepth_;
    // A container gets its next child only after the previous one is closed and popped, so growing
    // it does not invalidate a pointer still on the stack.
    std::vector<Value*> stack_;
    std::string pendingKey_;
};

// Recurses once per nesting level. The ordered document keeps object members in the order that
// members() yields them.
nlohmann::ordered_json ToJson(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null: return nullptr;
        case Value::Kind::Bool: return v.AsBool();
        case Value::Kind::Int: {
            int64_t i = 0;
            v.GetInt64(i);
            return i;
        }
        case Value::Kind::Double: return v.AsDouble();
        case Value::Kind::String: return v.AsString();
        case Value::Kind::Array: {
            auto a = nlohmann::ordered_json::array();
            for (auto& e : v.items()) a.push_back(ToJson(e));
            return a;
        }
        case Value::Kind::Object: {
            auto o = nlohmann::ordered_json::object();
            for (auto& [k, e] : v.members()) o[k] = ToJson(e);
            return o;
        }
    }
    return nullptr;
}

}  // namespace

bool ParseJson(std::string_view text, Value& out, std::string& error, const JsonLimits& limits) {
    out = Value();
    if (text.size() > limits.maxBytes) {
        error = "too large (" + std::to_string(text.size()) + " bytes)";
        return false;
    }
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF) {
        error = "starts with a byte-order mark";
        return false;
    }
    // Text of nothing but JSON whitespace gets this short message instead of a parser error.
    size_t firstNonSpace = text.find_first_not_of(" \t\r\n");
    if (firstNonSpace == std::string_view::npos) {
        error = "empty";
        return false;
    }
    ValueSax sax(out, limits.maxDepth);
    // The final argument makes the parser strict: anything but whitespace after the first value is
    // an error.
    bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &sax, nlohmann::json::input_format_t::json, true);
    if (!ok) {
        error = sax.error.empty() ? "invalid JSON" : sax.error;
        // Drops the partly built tree, so a failed parse leaves a null Value.
        out = Value();
    }
    return ok;
}

std::string WriteJson(const Value& v, bool indent) {
    // An indent of -1 writes everything on one line. Invalid UTF-8 is replaced with U+FFFD, where
    // the default handler would throw.
    return ToJson(v).dump(indent ? 4 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool ReadTextFile(const std::string& path, std::string& out, size_t maxBytes) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    f.seekg(0, std::ios::end);
    std::streamoff size = f.tellg();
    // Tested before the buffer is resized, so an oversized file costs no memory. A failed tellg
    // gives -1 and ends here too.
    if (size < 0 || static_cast<size_t>(size) > maxBytes) return false;
    f.seekg(0, std::ios::beg);
    out.resize(static_cast<size_t>(size));
    if (size > 0) f.read(out.data(), size);
    return static_cast<bool>(f) || f.eof();
}

}  // namespace engine
