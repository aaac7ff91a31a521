/*
 * Maps the seven control modes to and from the mode bits of Con_word. withMode keeps only the two
 * ramp bits of the old word, while modeFromConWord reads a mode back from any bit pattern, not
 * only the seven codes.
 */
#include "drive/control_word.h"

#include <array>

#include "form/texts.h"

namespace pellam::drive {

namespace {
constexpr std::array<int, 7> kModeCodes = {0x00, 0x10, 0x30, 0x04, 0x0C, 0x01, 0x03};
}

int modeCode(int mode) {
    if (mode < 1 || mode > 7) {
        return -1;
    }
    return kModeCodes[static_cast<std::size_t>(mode - 1)];
}

std::int16_t withMode(std::int16_t conWord, int mode) {
    const int code = modeCode(mode);
    if (code < 0) {
        return conWord;
    }
    // For example, word 0x01C3 with mode 4 gives (0xC3 & 0xC0) | 0x04 = 0xC4, so the high byte is
    // cleared.
    return static_cast<std::int16_t>((static_cast<std::uint16_t>(conWord) & 0xC0u) |
                                     static_cast<unsigned>(code));
}

int modeFromConWord(std::int32_t conWord) {
    const int m = conWord & 0x3F;
    if ((m & 3) != 0) {
        return (m & 3) == 3 ? 7 : 6;
    }
    if ((m & 12) != 0) {
        return (m & 12) == 12 ? 5 : 4;
    }
    if ((m & 48) == 48) {
        return 3;
    }
    return (m & 48) == 16 ? 2 : 1;
}

const char* controlSourceCaption(bool external, bool englishUi) {
    return (external ? form::texts::ControlExternal : form::texts::ControlPc).in(englishUi);
}

} // namespace pellam::drive
