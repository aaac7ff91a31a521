/*
 * Builds the refusal errors in both languages. Placeholder fields such as "{size}" are filled into
 * each language's text, and the kind of a non-regular file is appended in parentheses. Each throw
 * carries an errno value matching the refusal. Open refusals add a detail naming the file; save
 * refusals join the "cannot create" text with the reason and carry no detail.
 */
#include "files/file_refusals.h"

#include <cerrno>

#include "form/errors.h"

namespace pellam::files {
namespace {

namespace t = form::texts;

std::string filled(std::string text, const std::string& field, const std::string& value) {
    // The search resumes after the inserted value, so a value that contains the field is not
    // expanded again: "{size} of {size}" with "5" gives "5 of 5".
    for (auto at = text.find(field); at != std::string::npos;
         at = text.find(field, at + value.size())) {
        text.replace(at, field.size(), value);
    }
    return text;
}

// Both languages of a text, with one field filled in.
form::ErrorText both(const form::TextPair& text, const std::string& field = {},
                     const std::string& value = {}) {
    if (field.empty()) {
        return {text.chinese, text.english};
    }
    return {filled(text.chinese, field, value), filled(text.english, field, value)};
}

form::ErrorText notRegularText(mode_t mode) {
    // Expects a mode that is not a regular file; for a regular one the kind is nullptr.
    const form::TextPair* kind = nonRegularKind(mode);
    return {std::string(t::NotARegularFile.chinese) + "（" + kind->chinese + "）",
            std::string(t::NotARegularFile.english) + " (" + kind->english + ")"};
}

bool isFolder(mode_t mode) {
    // Compares addresses, so only the one KindFolder text marks a folder.
    return nonRegularKind(mode) == &t::KindFolder;
}

form::ErrorText joined(const form::ErrorText& first, const form::ErrorText& second) {
    return {first.chinese + second.chinese, first.english + second.english};
}

} // namespace

form::ErrorDetail fileDetail(const std::string& path, const form::TextPair* hint) {
    form::ErrorDetail detail{t::FileNamed.chinese + path, t::FileNamed.english + path};
    if (hint != nullptr) {
        detail.chinese += std::string("\n") + hint->chinese;
        detail.english += std::string("\n") + hint->english;
    }
    return detail;
}

void throwNotRegular(const std::string& path, mode_t mode) {
    // Folders get EISDIR, and every other non-regular kind gets EINVAL.
    throw form::EInOutError(notRegularText(mode), isFolder(mode) ? EISDIR : EINVAL,
                            fileDetail(path));
}

void throwTooLarge(const std::string& path, std::uint64_t size, std::uint64_t limit) {
    // Two passes, one field each: {size} first, then {limit} in both languages.
    const form::ErrorText text = both(t::FileTooLarge, "{size}", std::to_string(size));
    throw form::EInOutError(form::ErrorText{filled(text.chinese, "{limit}", std::to_string(limit)),
                                            filled(text.english, "{limit}", std::to_string(limit))},
                            EFBIG, fileDetail(path));
}

void throwReadStalled(const std::string& path, std::chrono::milliseconds limit) {
    // duration_cast truncates, so a 1500 ms limit is reported as 1 second.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limit).count();
    throw form::EInOutError(both(t::FileReadStalled, "{seconds}", std::to_string(seconds)),
                            ETIMEDOUT, fileDetail(path));
}

void throwCannotReplaceNonRegular(const std::string& fullPath, mode_t mode) {
    throw form::EInOutError(
        joined(both(t::CannotCreateFile, "{file}", fullPath), notRegularText(mode)),
        isFolder(mode) ? EISDIR : EINVAL);
}

void throwFolderNotWritable(const std::string& fullPath, const std::string& folder) {
    throw form::EInOutError(joined(both(t::CannotCreateFile, "{file}", fullPath),
                                   both(t::FolderNotWritable, "{folder}", folder)),
                            EACCES);
}

} // namespace pellam::files
