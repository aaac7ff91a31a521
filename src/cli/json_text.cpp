/*
 * Builds compact JSON text by appending to strings. key() writes a comma before every member but
 * the first, each add appends an escaped or formatted value, and text() wraps the members in
 * braces. Nested objects and arrays are passed in as finished text.
 */
#include "cli/json_text.h"

#include <cmath>
#include <cstdio>

namespace pellam::cli {

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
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
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

void JsonObject::key(std::string_view name) {
    if (!members_.empty()) {
        members_ += ",";
    }
    members_ += jsonString(name) + ":";
}

JsonObject& JsonObject::add(std::string_view name, std::string_view value) {
    key(name);
    members_ += jsonString(value);
    return *this;
}

JsonObject& JsonObject::add(std::string_view name, std::int64_t value) {
    key(name);
    members_ += std::to_string(value);
    return *this;
}

JsonObject& JsonObject::add(std::string_view name, double value) {
    key(name);
    // NaN and infinities have no JSON form, so they are written as null.
    if (!std::isfinite(value)) {
        members_ += "null";
        return *this;
    }
    char text[32];
    // %.10g keeps ten significant digits: 0.1 prints as 0.1, and 1e20 prints as 1e+20.
    std::snprintf(text, sizeof text, "%.10g", value);
    members_ += text;
    return *this;
}

JsonObject& JsonObject::add(std::string_view name, bool value) {
    key(name);
    members_ += value ? "true" : "false";
    return *this;
}

// The text is appended as it is, so the caller must pass valid JSON.
JsonObject& JsonObject::addRaw(std::string_view name, std::string_view json) {
    key(name);
    members_ += json;
    return *this;
}

// Items are joined as given, without escaping; an empty vector gives "[]".
std::string jsonArray(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += (i == 0 ? "" : ",") + items[i];
    }
    return out + "]";
}

} // namespace pellam::cli
