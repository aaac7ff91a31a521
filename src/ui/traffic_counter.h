#pragma once
// The byte counters RxCount and TxCount are 32-bit signed and run for as long as the
// program does; past 2^31 - 1 they wrap to negative values instead of overflowing (signed
// overflow is undefined, so the sum is formed in unsigned arithmetic).

#include <cstddef>
#include <cstdint>

namespace pellam::ui {

inline std::int32_t addWrapping(std::int32_t count, std::size_t bytes) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(count) +
                                     static_cast<std::uint32_t>(bytes));
}

} // namespace pellam::ui
