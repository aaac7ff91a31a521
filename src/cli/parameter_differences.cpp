#include "cli/parameter_differences.h"

#include <string_view>

#include "cli/json_text.h"

namespace pellam::cli {
namespace {

struct KeyCaption {
    const char* key;
    const char* caption; // the window's English label of the value
    const char* unit;
};

// clang-format off
constexpr KeyCaption kKeyCaptions[] = {
    {"EncPpr",       "Encoder lines",         "ppr"},
    {"Enc_Offset",   "Zero Offset",           "°"},
    {"Enc_Poles",    "pole pairs",            ""},
    {"EncoderN",     "Encoder type",          ""},
    {"RatedVoltage", "Rated voltage",         ""},
    {"RatedCurrent", "Rated Current",         "A"},
    {"Overload",     "Overload factor",       "%"},
    {"IqLimit",      "IqLimit",               ""},
    {"Con_word",     "Control mode and ramps", ""},
    {"Enb_word",     "Control source and pulse reverse", ""},
    {"Pos_Mode",     "Pulse Input Mode",      ""},
    {"AI_dead",      "Analog Zero Dead",      ""},
    {"AI_repairP",   "Analog +Offset",        ""},
    {"AI_repairN",   "Analog -Offset",        ""},
    {"Pos_complete", "Pos OK range",          "ppr"},
    {"Pos_Set",      "Pos given",             ""},
    {"PosAcc",       "Location ramp Acc",     ""},
    {"PosDec",       "Location ramp Dec",     ""},
    {"Ele_gear_Num", "Gear Molecular",        ""},
    {"Ele_gear_Den", "Gear Denominator",      ""},
    {"KpP",          "KpP",                   ""},
    {"KdP",          "KdP",                   ""},
    {"KfP",          "KfP",                   ""},
    {"VLimit",       "VLimit",                "rpm"},
    {"Speed_Set",    "Speed given",           "rpm"},
    {"SpdAcc",       "Speed ramp Acc",        ""},
    {"SpdDec",       "Speed ramp Dec",        ""},
    {"KpV",          "KpV",                   ""},
    {"KiV",          "KiV",                   ""},
    {"KdV",          "KdV",                   ""},
    {"ILimit",       "ILimit",                "%"},
    {"T_Re",         "T_Re",                  "%"},
    {"Iq_Set",       "Torque given",          "%"},
    {"KpIq",         "KpIq",                  ""},
    {"KiIq",         "KiIq",                  ""},
};
// clang-format on

KeyCaption captionOf(std::string_view key) {
    for (const KeyCaption& row : kKeyCaptions) {
        if (key == row.key) {
            return row;
        }
    }
    return {"", "", ""};
}

const std::string* valueOf(const ParameterValues& values, const std::string& key) {
    for (const files::ParameterValue& value : values) {
        if (value.key == key) {
            return &value.value;
        }
    }
    return nullptr;
}

std::string withUnit(const std::string& value, const std::string& unit) {
    return unit.empty() ? value : value + " " + unit;
}

} // namespace

ParameterValues shownParameters(ui::TFrmMain& window) {
    window.AddToMemo();
    const files::ParameterReading reading = files::readParameterText(window.Memo1.text());
    ParameterValues values;
    for (const files::ParameterEntry& entry : reading.entries) {
        values.push_back({entry.row->key, entry.value});
    }
    return values;
}

std::vector<ParameterDifference> compareParameters(const ParameterValues& first,
                                                   const ParameterValues& second) {
    std::vector<ParameterDifference> differences;
    const auto add = [&](const std::string& key, const std::string* a, const std::string* b) {
        const KeyCaption caption = captionOf(key);
        differences.push_back(
            {key, caption.caption, caption.unit, a ? *a : "(none)", b ? *b : "(none)"});
    };
    for (const files::ParameterValue& value : first) {
        const std::string* other = valueOf(second, value.key);
        if (other == nullptr || *other != value.value) {
            add(value.key, &value.value, other);
        }
    }
    for (const files::ParameterValue& value : second) {
        if (valueOf(first, value.key) == nullptr) {
            add(value.key, nullptr, &value.value);
        }
    }
    return differences;
}

std::string differencesText(const std::vector<ParameterDifference>& differences,
                            const std::string& firstName, const std::string& secondName) {
    std::string text;
    for (const ParameterDifference& d : differences) {
        text += d.key + " (" + d.caption + "): " + firstName + " " + withUnit(d.first, d.unit) +
                ", " + secondName + " " + withUnit(d.second, d.unit) + "\n";
    }
    return text;
}

std::string differencesJson(const std::vector<ParameterDifference>& differences,
                            const std::string& firstMember, const std::string& secondMember) {
    std::vector<std::string> items;
    for (const ParameterDifference& d : differences) {
        items.push_back(JsonObject()
                            .add("key", d.key)
                            .add("caption", d.caption)
                            .add("unit", d.unit)
                            .add(firstMember, d.first)
                            .add(secondMember, d.second)
                            .text());
    }
    return jsonArray(items);
}

} // namespace pellam::cli
