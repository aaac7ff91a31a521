/*
 * Builds the question write-all puts to the person before it sends anything. writeAllQuestion adds
 * one paragraph listing the keys the last opened file lacked, and another for a running drive that
 * lists the set-points from writeAllSetPoints. The write-anyway line is appended only when at
 * least one paragraph was added.
 */
#include "ui/drive/write_all_questions.h"

#include "drive/control_word.h"
#include "drive/parameter_table.h"
#include "form/texts.h"
#include "ui/drive/field_check.h"
#include "ui/frm_main.h"

namespace pellam::ui {
namespace {

// Puts a separator before every word but the first: a comma and space in English, the full-width
// comma in Chinese. An empty list gives an empty string.
std::string listed(const std::vector<std::string>& words, bool english) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : (english ? ", " : "，")) + word;
    }
    return text;
}

} // namespace

std::string writeAllSetPoints(TFrmMain& form) {
    std::vector<std::string> parts;
    for (const char* key : {"Pos_Set", "Speed_Set", "Iq_Set"}) {
        const drive::ParameterRow& row = *drive::rowForKey(key);
        const std::string unit(form::fieldUnit(row.control));
        parts.push_back(fieldCaptionText(form, row) + " " +
                        form.control<form::Edit>(row.control).Text +
                        (unit.empty() ? "" : " " + unit));
    }
    return listed(parts, form.EnglishUi);
}

std::string writeAllQuestion(TFrmMain& form) {
    const bool english = form.EnglishUi;
    std::string question;
    if (!form.FileKeysMissing.empty()) {
        question += std::string(form::texts::WriteAllMissingKeys.in(english)) +
                    listed(form.FileKeysMissing, english) + "\n\n";
    }
    // The drive counts as running only while the port is open, so a status word kept from a closed
    // connection asks nothing.
    const bool running = form.Comm1.isOpen() && (form.Live.StatusWord & drive::StatusRunning) != 0;
    if (running) {
        question += std::string(form::texts::WriteAllWhileRunning.in(english)) +
                    writeAllSetPoints(form) + "\n\n";
    }
    return question.empty() ? question : question + form::texts::WriteAnyway.in(english);
}

} // namespace pellam::ui
