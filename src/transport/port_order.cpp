/*
 * Orders port names: a byte-by-byte comparison with case folded decides first, and when one name
 * is a prefix of the other the shorter sorts first, so "COM1" precedes "COM10".
 */
#include "transport/port_list.h"

#include <algorithm>
#include <cctype>

namespace pellam::transport {

namespace {

int compareIgnoringCase(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

void sortPortNames(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int order = compareIgnoringCase(a, b);
        // Names equal ignoring case fall back to exact byte order, so "COM1" always precedes
        // "com1" rather than landing wherever std::sort leaves equal keys.
        return order != 0 ? order < 0 : a < b;
    });
}

} // namespace pellam::transport
