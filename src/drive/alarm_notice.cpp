#include "drive/alarm_notice.h"

#include <string>

#include "drive/control_word.h"

namespace pellam::drive {
namespace {

struct AlarmText {
    std::uint16_t bit;
    const form::TextPair* name;
};

constexpr AlarmText kAlarmTexts[] = {
    {StatusOvervoltage, &form::texts::AlarmOvervoltage},
    {StatusOvercurrent, &form::texts::AlarmOvercurrent},
    {StatusOvertemperature, &form::texts::AlarmOvertemperature},
    {StatusUndervoltage, &form::texts::AlarmUndervoltage},
    {StatusOverload, &form::texts::AlarmOverload},
    {StatusEncoderFault, &form::texts::AlarmEncoderFault},
};

std::string filled(std::string pattern, const char* name) {
    return pattern.replace(pattern.find("{alarm}"), 7, name);
}

} // namespace

form::Message alarmNotice(std::uint16_t alarmBit) {
    const form::TextPair* name = nullptr;
    for (const AlarmText& alarm : kAlarmTexts) {
        if (alarm.bit == alarmBit) {
            name = alarm.name;
        }
    }
    using form::texts::AlarmRaisedNotice;
    return {filled(AlarmRaisedNotice.chinese, name != nullptr ? name->chinese : "?"),
            filled(AlarmRaisedNotice.english, name != nullptr ? name->english : "?")};
}

} // namespace pellam::drive
