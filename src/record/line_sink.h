#pragma once
// Where the event log hands its lines for keeping: the day's file through the writer thread
// in the program, a list in tests. write never waits on a disk.

#include <optional>
#include <string>

namespace pellam::record {

class LineSink {
public:
    virtual ~LineSink() = default;
    // One formatted line for the file of `date` ("2025-03-01").
    virtual void write(const std::string& date, const std::string& line) = 0;
    // The first write failure not yet reported, once; nullopt while every write went well
    // or the failure was already taken.
    virtual std::optional<std::string> takeFailure() = 0;
};

} // namespace pellam::record
