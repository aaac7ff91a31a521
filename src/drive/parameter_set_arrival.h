#pragma once
// Which of the parameter table's reply codes have arrived, each in a group that passed its
// check, since the port was opened. The window holds the drive's whole set only when every
// one of them has: a parameter block may bring only some groups (a reply cut at a group
// boundary, groups that failed their check), and write-all would then send the unfilled
// edits' zeros for the rest.

#include <bitset>
#include <cstddef>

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

private:
    std::bitset<256> arrived_;
};

// The reply codes a whole parameter set is made of: every reply code of the parameter
// table, each once.
const std::bitset<256>& expectedParameterReplyCodes();

} // namespace pellam::drive
