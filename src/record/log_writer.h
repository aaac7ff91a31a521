#pragma once
// The log's writer thread. The user-interface thread only queues a line (a short lock, no
// disk); the thread appends what is queued to the day's file in one write per batch and
// prunes old files when the day changes. While the disk is stalled the queue holds at most
// `queueLimit` lines: beyond that the oldest are dropped and counted, so memory stays
// bounded. The first failure is kept for takeFailure; later lines are still tried (a full
// disk may free up).

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "record/line_sink.h"
#include "record/log_store.h"

namespace pellam::record {

class LogWriter : public LineSink {
public:
    explicit LogWriter(DailyLogStore store, std::size_t queueLimit = 10000);
    ~LogWriter() override; // writes what is queued, then ends the thread
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    void write(const std::string& date, const std::string& line) override;
    std::optional<std::string> takeFailure() override;

    // Waits until every line queued so far has been tried (for tests and the report).
    void drain();
    std::size_t droppedLines() const;

private:
    void run();
    void writeBatch(std::deque<std::pair<std::string, std::string>>& batch);

    DailyLogStore store_;
    const std::size_t queueLimit_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::pair<std::string, std::string>> queue_; // date, line
    bool busy_ = false;
    bool stopping_ = false;
    std::size_t dropped_ = 0;
    std::optional<std::string> failure_;
    bool failureTaken_ = false;
    std::string lastPrunedDay_; // touched by the thread only
    std::thread thread_;
};

} // namespace pellam::record
