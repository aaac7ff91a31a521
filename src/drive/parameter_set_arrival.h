#pragma once
// Which of the parameter table's reply codes have arrived, each in a group that passed its
// check. A parameter block may bring only some groups (a reply cut at a group boundary,
// groups that failed their check); the set is read only when every one of them has arrived,
// else write-all would send the unfilled edits' zeros for the rest. The window counts since
// the port was opened; the command line since its own read began.

#include <bitset>
#include <cstddef>
#include <string>
#include <vector>

namespace pellam::drive {

class ParameterSetArrival {
public:
    // A group with this reply code arrived with a good check; codes the table does not
    // expect are ignored.
    void take(int replyCode);
    // A whole set arrived at once (a parameter file was opened).
    void takeAll();
    // Nothing has arrived (a new connection).
    void clear() { arrived_.reset(); }

    bool complete() const { return missing() == 0; }
    // How many of the expected reply codes have not arrived.
    std::size_t missing() const;
    // The expected reply codes that have not arrived, ascending.
    std::vector<int> missingCodes() const;

private:
    std::bitset<256> arrived_;
};

// The reply codes a whole parameter set is made of: every reply code of the parameter
// table, each once, ascending.
const std::vector<int>& expectedParameterReplyCodes();

// The name of what a reply code carries, for a person: its file keys ("PosAcc/PosDec"), or
// for a value no file stores, its control and the code ("KpIqEdit (147)").
std::string replyCodeName(int code);

} // namespace pellam::drive
