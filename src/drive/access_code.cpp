#include "drive/access_code.h"

#include <cstdlib>
#include <fstream>

namespace pellam::drive {

namespace {

// Only the factory default; installations override it without a rebuild.
constexpr const char* DefaultFactoryCode = "qorin";

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string configFolder() {
    const std::string xdg = environment("XDG_CONFIG_HOME");
    if (!xdg.empty() && xdg.front() == '/') {
        return xdg;
    }
    const std::string home = environment("HOME");
    return home.empty() ? std::string() : home + "/.config";
}

std::string firstLineOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string line;
    if (!file || !std::getline(file, line)) {
        return {};
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

} // namespace

std::string factoryCodeFilePath() {
    const std::string folder = configFolder();
    return folder.empty() ? std::string() : folder + "/pellam-servo/factory-code";
}

std::string factoryAccessCode() {
    // An empty setting would unlock with an empty edit; it counts as no setting.
    if (std::string code = environment(FactoryCodeVariable); !code.empty()) {
        return code;
    }
    if (const std::string path = factoryCodeFilePath(); !path.empty()) {
        if (std::string code = firstLineOf(path); !code.empty()) {
            return code;
        }
    }
    return DefaultFactoryCode;
}

bool matchesFactoryAccessCode(std::string_view typed) {
    return constantTimeEquals(typed, factoryAccessCode());
}

bool constantTimeEquals(std::string_view a, std::string_view b) {
    // Every character of the typed text is looked at, whatever the first difference.
    unsigned difference = a.size() == b.size() ? 0u : 1u;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char other = i < b.size() ? b[i] : '\0';
        difference |= static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(other);
    }
    return difference == 0;
}

} // namespace pellam::drive
