/*
 * Words an errno value through the generic category, the same text in both languages, adding the
 * dialout-group hint for EACCES or EPERM.
 */
#include "transport/comm_texts.h"

#include <cerrno>
#include <system_error>

#include "form/texts.h"

namespace pellam::transport {

form::ErrorDetail systemReason(int error) {
    const std::string reason = std::generic_category().message(error);
    form::ErrorDetail detail{reason, reason};
    if (error == EACCES || error == EPERM) {
        detail.chinese += "\n" + std::string(form::texts::JoinDialout.chinese);
        detail.english += "\n" + std::string(form::texts::JoinDialout.english);
    }
    return detail;
}

} // namespace pellam::transport
