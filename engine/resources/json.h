#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/value.h"

namespace engine {

// Hostile or damaged input must not exhaust memory or the stack.
struct JsonLimits {
    size_t maxBytes = 64u << 20;
    int maxDepth = 256;
};

// Strict JSON (UTF-8 checked; a leading byte-order mark is refused). False with a message on error.
bool ParseJson(std::string_view text, Value& out, std::string& error, const JsonLimits& limits = {});
// Indented with four spaces when `indent`, compact otherwise; numbers locale-independent.
std::string WriteJson(const Value& v, bool indent = true);
// Reads a whole file; false when it is missing, unreadable or larger than maxBytes.
bool ReadTextFile(const std::string& path, std::string& out, size_t maxBytes = 64u << 20);

}  // namespace engine
