#pragma once
// The window's parameter set as the file keys name it: each key's value as the window shows
// it (an edit's text, the number its other controls stand for), in file order. The file
// commands, the automatic backup, the unsent-edit tints and the comparison share it.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "drive/parameter_table.h"
#include "files/parameter_compare.h"
#include "files/parameter_file.h"

namespace pellam::ui {

class TFrmMain;

files::SaveTime localTimeNow();

// The two words and the control mode as the controls show them now; bits 8 to 15 cleared.
struct Words {
    std::int16_t conWord;
    std::int16_t enbWord;
    std::int16_t controlMode;
};
Words wordsFromControls(const TFrmMain& w);

// Every file key's value, the two words given as they are to be stored.
std::vector<files::ParameterValue> fileValues(const TFrmMain& w, std::int16_t conWord,
                                              std::int16_t enbWord);

// The set as the window shows it now: the words as the controls make them (nothing changed).
std::vector<files::ParameterValue> shownFileValues(const TFrmMain& w);

// Every file key with the caption and unit beside its control and its value as shown, in
// file order (the comparison and the session report list them so).
std::vector<files::ShownParameter> captionedParameters(const TFrmMain& w);

// A parameter file's values in the form the window stores them: an edit's text as read, a
// number key's converted number. A file that stops on a bad value is refused as a whole
// (form::EConvertError); one that cannot be read throws the reading's error.
files::ValuesByKey parameterFileValues(const std::string& path);

} // namespace pellam::ui
