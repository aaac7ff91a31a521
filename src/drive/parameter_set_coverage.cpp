/*
 * Decides which of the parameter table's reply codes are missing from a set of arrived codes that
 * the caller keeps. The expected list is gathered once from the table, ascending and without
 * duplicates or 0. replyCodeName turns a code into its file keys or its control and code.
 */
#include "drive/parameter_set_coverage.h"

#include <algorithm>

#include "drive/parameter_table.h"

namespace pellam::drive {

// The std::set sorts and merges shared codes such as 137 for PosAcc and PosDec. Rows with reply
// code 0 never reply and are skipped.
const std::vector<int>& expectedReplyCodes() {
    static const std::vector<int> codes = [] {
        std::set<int> distinct;
        for (const ParameterRow& row : parameterTable()) {
            if (row.replyCode != 0) {
                distinct.insert(row.replyCode);
            }
        }
        return std::vector<int>(distinct.begin(), distinct.end());
    }();
    return codes;
}

// copy_if keeps the ascending order. An empty `arrived` returns every expected code.
std::vector<int> missingReplyCodes(const std::set<int>& arrived) {
    std::vector<int> missing;
    std::copy_if(expectedReplyCodes().begin(), expectedReplyCodes().end(),
                 std::back_inserter(missing), [&](int code) { return !arrived.contains(code); });
    return missing;
}

// Keys of all rows with the code joined by "/". Without keys the last row's control and the number
// are used, or "code" when no row matches.
std::string replyCodeName(int code) {
    std::string keys;
    const char* control = "";
    for (const ParameterRow* row : rowsForReplyCode(code)) {
        control = row->control;
        if (row->key[0] != '\0') {
            keys += (keys.empty() ? "" : "/") + std::string(row->key);
        }
    }
    if (!keys.empty()) {
        return keys;
    }
    return std::string(control[0] != '\0' ? control : "code") + " (" + std::to_string(code) + ")";
}

} // namespace pellam::drive
