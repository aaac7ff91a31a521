#pragma once
// Compact JSON text for --json: an object built member by member, strings escaped.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pellam::cli {

// A JSON string literal, quotes included; control characters escaped, UTF-8 kept as is.
std::string jsonString(std::string_view text);

class JsonObject {
public:
    JsonObject& add(std::string_view key, std::string_view value);
    JsonObject& add(std::string_view key, const char* value) {
        return add(key, std::string_view(value));
    }
    JsonObject& add(std::string_view key, std::int64_t value);
    JsonObject& add(std::string_view key, int value) {
        return add(key, static_cast<std::int64_t>(value));
    }
    JsonObject& add(std::string_view key, double value);
    JsonObject& add(std::string_view key, bool value);
    // A value that is already JSON text (an object or an array).
    JsonObject& addRaw(std::string_view key, std::string_view json);
    std::string text() const { return "{" + members_ + "}"; }

private:
    void key(std::string_view name);
    std::string members_;
};

// "[a,b,...]" of values that are already JSON text.
std::string jsonArray(const std::vector<std::string>& items);

} // namespace pellam::cli
