#pragma once
// What "写入全部参数" puts on the line, one command code per frame: the five groups one after
// the other, each as its own write button sends it. The sequencer's tests and the
// end-to-end tests compare against this one list.

#include <vector>

namespace pellam::testing {

// The command codes of each group write, in sending order.
inline const std::vector<std::vector<int>>& groupWriteCodes() {
    static const std::vector<std::vector<int>> groups = {
        {2, 1, 9, 49, 50, 26, 27, 28, 29, 5}, // position loop
        {2, 10, 64, 65, 66, 6, 35, 18},       // speed loop
        {22, 23, 19, 8, 20},                  // current loop
        {51, 86, 83, 84, 80},                 // general parameters
        {32, 33, 34, 85, 48, 24, 21, 36},     // factory parameters
    };
    return groups;
}

// The groups' codes joined: the whole write-all.
inline std::vector<int> writeAllCodes() {
    std::vector<int> all;
    for (const auto& group : groupWriteCodes()) {
        all.insert(all.end(), group.begin(), group.end());
    }
    return all;
}

} // namespace pellam::testing
