#include "files/text_file.h"

#include <cerrno>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "files/file_refusals.h"
#include "files/regular_file.h"
#include "form/errors.h"
#include "form/texts.h"

namespace pellam::files {
namespace {

// The file's bytes, at most one more than the limit: a file that grows past it while it is
// read is refused as well.
std::string readRegularFile(const std::string& path, const FileReading& how) {
    std::uint64_t size = 0;
    const OpenFile file(openRegularFile(path, size));
    std::string text;
    text.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = how.read(file.fd(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throwIoError(errno, path);
        }
        if (got == 0) {
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > kLargestFileRead) {
            throwTooLarge(path, text.size(), kLargestFileRead);
        }
    }
}

// What the reading thread hands back. Shared with the thread, which may outlive the wait.
struct ReadJob {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::string text;
    std::exception_ptr error;
};

// Runs `work` on a thread of its own and waits for it at most `longest`; a work that does not
// end by then is left to end on its own, and the wait ends in "did not finish".
std::string withinTimeLimit(const std::string& path, std::chrono::milliseconds longest,
                            std::function<std::string()> work) {
    auto job = std::make_shared<ReadJob>();
    try {
        std::thread([job, work = std::move(work)] {
            std::string text;
            std::exception_ptr error;
            try {
                text = work();
            } catch (...) {
                error = std::current_exception();
            }
            const std::lock_guard lock(job->mutex);
            job->text = std::move(text);
            job->error = std::move(error);
            job->done = true;
            job->finished.notify_all();
        }).detach();
    } catch (const std::system_error& e) {
        throwIoError(e.code().value(), path); // no thread to be had: too many running
    }
    std::unique_lock lock(job->mutex);
    if (!job->finished.wait_for(lock, longest, [&job] { return job->done; })) {
        throwReadStalled(path, longest);
    }
    // The error leaves the job here, so the caller holds its only reference: the exception is
    // then destroyed in the thread that handled it, never by the reading thread afterwards.
    if (std::exception_ptr error = std::exchange(job->error, nullptr)) {
        lock.unlock();
        std::rethrow_exception(error);
    }
    return std::move(job->text);
}

} // namespace

void throwIoError(int systemError, const std::string& path) {
    const int code = ioErrorCode(systemError);
    const bool denied = code == 5;
    throw form::EInOutError(form::EInOutError::textFor(code), code,
                            fileDetail(path, denied ? &form::texts::NoReadPermission : nullptr));
}

int ioErrorCode(int systemError) {
    switch (systemError) {
    case ENOENT:
    case ENOTDIR:
        return 2;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return 5;
    case EIO:
        return 100; // the device failed: the runtime's read error, not "access denied" (5)
    default:
        return systemError;
    }
}

std::string readWholeFile(const std::string& path, const FileReading& how) {
    return withinTimeLimit(path, how.longest, [path, how] { return readRegularFile(path, how); });
}

void checkFileToRead(const std::string& path, const FileReading& how) {
    withinTimeLimit(path, how.longest, [path] {
        std::uint64_t size = 0;
        closeFile(openRegularFile(path, size));
        return std::string();
    });
}

std::string withForcedExtension(const std::string& name, const std::string& extension) {
    const std::size_t slash = name.rfind('/');
    const std::size_t dot = name.rfind('.');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? name.substr(0, dot) : name) + extension;
}

} // namespace pellam::files
