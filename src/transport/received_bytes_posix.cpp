#include "transport/received_bytes.h"

namespace pellam::transport {

ReceiveRules receiveRules(const LineSettings& settings, const termios& actual) {
    ReceiveRules rules;
    rules.marked = (actual.c_iflag & PARMRK) != 0;
    rules.replaceBad = settings.ParityCheck && settings.ReplaceWhenParityError;
    rules.replacement = settings.ReplacedChar;
    rules.dropNull = settings.IgnoreNullChar;
    return rules;
}

void ReceivedBytesDecoder::decode(const std::uint8_t* data, std::size_t length,
                                  const ReceiveRules& rules, std::vector<std::uint8_t>& out) {
    const auto emit = [&](std::uint8_t byte) {
        if (byte != 0 || !rules.dropNull) {
            out.push_back(byte);
        }
    };
    // Marking was switched off in the middle of a mark: what was held back is plain data.
    if (!rules.marked && state_ != State::Plain) {
        emit(0xFF);
        if (state_ == State::SawFF00) {
            emit(0x00);
        }
        state_ = State::Plain;
    }
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t byte = data[i];
        switch (state_) {
        case State::Plain:
            if (rules.marked && byte == 0xFF) {
                state_ = State::SawFF;
            } else {
                emit(byte);
            }
            break;
        case State::SawFF:
            if (byte == 0x00) {
                state_ = State::SawFF00;
            } else {
                // 0xFF 0xFF is a real 0xFF; anything else cannot come from the driver and
                // is passed on as it is.
                emit(0xFF);
                if (byte != 0xFF) {
                    emit(byte);
                }
                state_ = State::Plain;
            }
            break;
        case State::SawFF00:
            emit(rules.replaceBad ? rules.replacement : byte);
            state_ = State::Plain;
            break;
        }
    }
}

} // namespace pellam::transport
