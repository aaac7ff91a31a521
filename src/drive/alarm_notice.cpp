/*
 * Builds each alarm text in both languages by filling named fields of the form texts with the
 * guide's name, meaning and checks. The short notice takes only the first check, while the full
 * entry lists every cause and every check.
 */
#include "drive/alarm_notice.h"

#include <string>

#include "drive/alarm_guide.h"

namespace pellam::drive {
namespace {

namespace t = form::texts;

std::string filled(std::string pattern, const char* field, const std::string& value) {
    // Only the first occurrence of the field is replaced, and a pattern without the field comes
    // back unchanged.
    const std::size_t at = pattern.find(field);
    return at == std::string::npos
               ? pattern
               : pattern.replace(at, std::char_traits<char>::length(field), value);
}

std::string noticeIn(const AlarmGuide* alarm, bool english) {
    if (alarm == nullptr) {
        // An unknown bit still gives a notice, with "?" as the name and no meaning or check lines.
        return filled(t::AlarmRaisedNotice.in(english), "{alarm}", "?");
    }
    return filled(t::AlarmRaisedNotice.in(english), "{alarm}", alarm->name.in(english)) + "\n" +
           alarm->entry->meaning.in(english) + "\n" +
           filled(t::AlarmFirstCheck.in(english), "{check}", alarm->entry->checks[0].in(english));
}

template <std::size_t N> std::string numberedLines(const form::TextPair (&items)[N], bool english) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        // Each item starts its own line, so the list follows its heading directly as heading,
        // newline, "1. ...".
        text += "\n" + std::to_string(i + 1) + ". " + items[i].in(english);
    }
    return text;
}

std::string fullEntryIn(const AlarmGuide& alarm, bool english) {
    return filled(t::AlarmRaisedNotice.in(english), "{alarm}", alarm.name.in(english)) + "\n" +
           alarm.entry->meaning.in(english) + "\n\n" + t::AlarmLikelyCauses.in(english) +
           numberedLines(alarm.entry->causes, english) + "\n\n" +
           t::AlarmChecksInOrder.in(english) + numberedLines(alarm.entry->checks, english);
}

} // namespace

form::Message alarmNotice(std::uint16_t alarmBit) {
    const AlarmGuide* alarm = alarmGuide(alarmBit);
    return {noticeIn(alarm, false), noticeIn(alarm, true)};
}

form::Message alarmFullEntry(std::uint16_t alarmBit) {
    const AlarmGuide* alarm = alarmGuide(alarmBit);
    // Unlike alarmNotice, an unknown bit gives an empty message here, not a partial text.
    if (alarm == nullptr) {
        return {};
    }
    return {fullEntryIn(*alarm, false), fullEntryIn(*alarm, true)};
}

} // namespace pellam::drive
