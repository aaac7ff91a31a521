#include "cli/parameter_differences.h"

#include "cli/json_text.h"
#include "drive/parameter_table.h"
#include "form/texts.h"

namespace pellam::cli {
namespace {

// The caption and unit the window's messages give a key's field, in English.
struct KeyCaption {
    std::string caption;
    std::string unit;
};

KeyCaption captionOf(const std::string& key) {
    const drive::ParameterRow* row = drive::rowForKey(key);
    const form::TextPair* caption = row ? form::fieldCaption(row->control) : nullptr;
    if (caption == nullptr) {
        return {key, ""};
    }
    return {caption->english, std::string(form::fieldUnit(row->control))};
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
