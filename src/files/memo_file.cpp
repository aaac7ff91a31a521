/*
 * Connects files on disk to the text control. Loading converts GBK to UTF-8; saving converts back
 * and writes atomically under the name with its extension forced.
 */
#include "files/memo_file.h"

#include "files/atomic_save.h"
#include "files/code_page.h"
#include "files/text_file.h"
#include "form/controls.h"

namespace pellam::files {

void loadMemoFromFile(form::Memo& memo, const std::string& path) {
    const std::string text = gbkToUtf8(readWholeFile(path));
    memo.setText(text);
}

std::string saveMemoToFile(const form::Memo& memo, const std::string& chosenName,
                           const std::string& extension) {
    const std::string written = withForcedExtension(chosenName, extension);
    saveFileAtomically(written, utf8ToGbk(memo.text()));
    return written;
}

} // namespace pellam::files
