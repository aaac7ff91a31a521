/*
 * Picks one Alt+letter per caption and writes captions in Qt's ampersand form.
 */
#include "gui/mnemonics.h"

#include <set>

namespace pellam::gui {

std::vector<int> assignMnemonics(const std::vector<std::string>& captions) {
    std::vector<int> chosen;
    std::set<char16_t> taken;
    for (const std::string& caption : captions) {
        const QString text = QString::fromStdString(caption);
        int pick = -1;
        // Letters are compared lower-cased, so "Open" then "Options" gives 0 ('o') then 1 ('p'),
        // because 'O' is already taken.
        for (int i = 0; i < text.size() && pick < 0; ++i) {
            const char16_t c = text.at(i).toLower().unicode();
            if (c >= u'a' && c <= u'z' && taken.insert(c).second) {
                pick = i;
            }
        }
        chosen.push_back(pick);
    }
    return chosen;
}

QString withMnemonic(const QString& caption, int index) {
    QString out;
    out.reserve(caption.size() + 2);
    for (int i = 0; i < caption.size(); ++i) {
        if (i == index) {
            out += QLatin1Char('&');
        }
        out += caption.at(i);
        // A literal & is doubled so Qt shows it instead of treating it as a marker.
        if (caption.at(i) == QLatin1Char('&')) {
            out += QLatin1Char('&');
        }
    }
    return out;
}

} // namespace pellam::gui
