#pragma once
// What write-all asks the person before its first frame: it writes every parameter the
// window shows, so it asks when some of them are not what the person may think they are
// writing (the parameter file opened last lacked them), and when the drive reports that it
// is running (write-all sends the position, speed and torque set-points too).

#include <string>

namespace pellam::ui {

class TFrmMain;

// The question in the window's language, one paragraph per reason; empty when there is
// nothing to ask.
std::string writeAllQuestion(TFrmMain& form);

// The set-points write-all sends, as the edits show them with their captions and units
// ("位置给定 0，转速给定 1500 rpm，转矩给定 0 %").
std::string writeAllSetPoints(TFrmMain& form);

} // namespace pellam::ui
