#pragma once
// Writes every byte to a descriptor, going on after partial writes and after a signal cut a
// write short (EINTR). False on any other failure, with errno telling why. The atomic save
// and the event log's day files write through it.

#include <string_view>

namespace pellam::form {

bool writeAll(int fd, std::string_view bytes);

} // namespace pellam::form
