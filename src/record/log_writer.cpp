/*
 * Moves log lines off the caller's thread: write queues (date, line) pairs under mutex_, and one
 * background thread writes them through DailyLogStore. run swaps the whole queue out, writes it
 * with the lock released and busy_ set, then signals idle_ so drain can return. The destructor
 * sets stopping_, and the thread empties the queue before it exits. The first failure is stored
 * for takeFailure.
 */
#include "record/log_writer.h"

#include <stdexcept>

namespace pellam::record {

// A limit of 0 is raised to 1. thread_ is the last member, so the thread starts only after every
// field it reads is initialised.
LogWriter::LogWriter(DailyLogStore store, std::size_t queueLimit)
    : store_(std::move(store)), queueLimit_(queueLimit == 0 ? 1 : queueLimit),
      thread_([this] { run(); }) {}

LogWriter::~LogWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void LogWriter::write(const std::string& date, const std::string& line) {
    {
        const std::lock_guard lock(mutex_);
        queue_.emplace_back(date, line);
        // With a limit of 3, a fourth queued line discards the oldest and dropped_ becomes 1.
        while (queue_.size() > queueLimit_) {
            queue_.pop_front();
            ++dropped_;
        }
    }
    wake_.notify_one();
}

std::optional<std::string> LogWriter::takeFailure() {
    const std::lock_guard lock(mutex_);
    // Hands out the first failure once; every later call returns none.
    if (!failure_ || failureTaken_) {
        return std::nullopt;
    }
    failureTaken_ = true;
    return failure_;
}

void LogWriter::drain() {
    std::unique_lock lock(mutex_);
    // Both conditions are needed: run empties the queue before it writes, so an empty queue alone
    // would not mean the lines were tried.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::size_t LogWriter::droppedLines() const {
    const std::lock_guard lock(mutex_);
    return dropped_;
}

void LogWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping ends the thread only once the queue is empty; lines queued before the stop are
        // still written.
        if (queue_.empty()) {
            return; // stopping, with everything written
        }
        std::deque<std::pair<std::string, std::string>> batch;
        batch.swap(queue_);
        busy_ = true;
        lock.unlock();
        writeBatch(batch);
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

// Lines of one day go to the file in one append; a new day prunes the old files first.
void LogWriter::writeBatch(std::deque<std::pair<std::string, std::string>>& batch) {
    while (!batch.empty()) {
        // Only consecutive lines of one date are joined, so alternating dates become separate
        // appends.
        const std::string date = batch.front().first;
        std::string text;
        while (!batch.empty() && batch.front().first == date) {
            text += batch.front().second;
            text += '\n';
            batch.pop_front();
        }
        try {
            // lastPrunedDay_ is set before pruning, so a prune that throws is not retried for the
            // same date.
            if (date != lastPrunedDay_) {
                lastPrunedDay_ = date;
                store_.prune(date);
            }
            store_.append(date, text);
        } catch (const std::exception& e) {
            const std::lock_guard lock(mutex_);
            // Later errors are dropped so that takeFailure reports the first one.
            if (!failure_) {
                failure_ = e.what();
            }
        }
    }
}

} // namespace pellam::record
