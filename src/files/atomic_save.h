#pragma once
// Saving a file so that a failed save never destroys the file it was to replace.
//
// The text goes to a new temporary file in the same folder, is flushed to the disk and only
// then renamed over the chosen name, which swaps the old content for the new in one step.
// On any failure the old file is left as it was and the temporary file is removed.

#include <string>

namespace pellam::files {

// Writes `content` (bytes as they are to be stored) to `path`, replacing any file of that
// name; a symbolic link is followed and the file it points at replaced. A new file gets the
// permissions a plain create would give it (0666 less the umask), a replaced one keeps its
// own. Throws form::EInOutError "Cannot create file \"<full path>\". <the system's reason>" when
// any step fails.
void saveFileAtomically(const std::string& path, const std::string& content);

} // namespace pellam::files
