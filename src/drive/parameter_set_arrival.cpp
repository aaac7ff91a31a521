#include "drive/parameter_set_arrival.h"

#include "drive/parameter_table.h"

namespace pellam::drive {

const std::bitset<256>& expectedParameterReplyCodes() {
    static const std::bitset<256> codes = [] {
        std::bitset<256> expected;
        for (const ParameterRow& row : parameterTable()) {
            if (row.replyCode != 0) {
                expected.set(row.replyCode);
            }
        }
        return expected;
    }();
    return codes;
}

void ParameterSetArrival::take(int replyCode) {
    if (replyCode >= 0 && replyCode < 256 && expectedParameterReplyCodes().test(replyCode)) {
        arrived_.set(static_cast<std::size_t>(replyCode));
    }
}

void ParameterSetArrival::takeAll() {
    arrived_ = expectedParameterReplyCodes();
}

std::size_t ParameterSetArrival::missing() const {
    return (expectedParameterReplyCodes() & ~arrived_).count();
}

} // namespace pellam::drive
