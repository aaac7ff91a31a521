/*
 * Tracks which of the parameter table's reply codes have arrived, in a 256-bit set indexed by
 * code. The expected codes are gathered once from the table into an ascending list and a matching
 * bitset. take ignores codes that are out of bounds or not expected, and missing counts the
 * expected bits not yet set. replyCodeName names a code for a person from the rows that reply with
 * it.
 */
#include "drive/parameter_set_arrival.h"

#include <set>

#include "drive/parameter_table.h"

namespace pellam::drive {
namespace {

// Built once from the ascending list. Every reply code in the table lies below 256, so each fits a
// bit.
const std::bitset<256>& expectedCodeSet() {
    static const std::bitset<256> set = [] {
        std::bitset<256> codes;
        for (const int code : expectedParameterReplyCodes()) {
            codes.set(static_cast<std::size_t>(code));
        }
        return codes;
    }();
    return set;
}

} // namespace

const std::vector<int>& expectedParameterReplyCodes() {
    static const std::vector<int> codes = [] {
        // The std::set both drops duplicates (PosAcc and PosDec share 137) and sorts. Code 0 marks
        // rows that never reply, such as CycleEdit.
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

void ParameterSetArrival::take(int replyCode) {
    if (replyCode >= 0 && replyCode < 256 &&
        expectedCodeSet().test(static_cast<std::size_t>(replyCode))) {
        arrived_.set(static_cast<std::size_t>(replyCode));
    }
}

void ParameterSetArrival::takeAll() {
    // Replaces the arrived set rather than merging into it, so every expected code then counts as
    // arrived.
    arrived_ = expectedCodeSet();
}

std::size_t ParameterSetArrival::missing() const {
    // Expected bits not yet set. If nothing has arrived, the count is the number of distinct
    // expected codes.
    return (expectedCodeSet() & ~arrived_).count();
}

std::vector<int> ParameterSetArrival::missingCodes() const {
    std::vector<int> codes;
    for (const int code : expectedParameterReplyCodes()) {
        // Walking the ascending list keeps the result ascending.
        if (!arrived_.test(static_cast<std::size_t>(code))) {
            codes.push_back(code);
        }
    }
    return codes;
}

// Joins the file keys of every row with that code, for example 137 gives "PosAcc/PosDec". Keyless
// code 147 gives "KpIqEdit (147)" from the last matching row's control. A code no row uses gives
// "code (N)".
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
