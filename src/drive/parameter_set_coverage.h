#pragma once
// Whether the replies that came in make up the whole parameter set: a read of all parameters
// answers with one value group per register the parameter table reads, and the set is read
// only when every one of them has arrived with a good checksum. A group that failed its
// check, or a block that brought only some groups, leaves its parameters unread: their
// controls still hold whatever they held before.

#include <set>
#include <string>
#include <vector>

namespace pellam::drive {

// Every reply code the parameter table reads, ascending, each once.
const std::vector<int>& expectedReplyCodes();

// The expected codes that are not among `arrived`, ascending.
std::vector<int> missingReplyCodes(const std::set<int>& arrived);

// The name of what a reply code carries: its file keys ("PosAcc/PosDec"), or for a value no
// file stores, its control and the code ("KpIqEdit (147)").
std::string replyCodeName(int code);

} // namespace pellam::drive
