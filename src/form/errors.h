#pragma once
// Exceptions that carry the runtime's exact texts. Any of them leaving a handler is shown
// by the top-level error report (title "Pellam Servo", the message, a full stop appended
// when its last character sorts after ".").

#include <memory>
#include <stdexcept>
#include <string>

namespace pellam::form {

// Why an error happened, shown in the error box under its fixed message; one text per
// language. Empty when there is nothing to add.
struct ErrorDetail {
    std::string chinese;
    std::string english;

    bool empty() const { return chinese.empty() && english.empty(); }
    const std::string& in(bool englishUi) const { return englishUi ? english : chinese; }
};

// A text as what() can carry it: what() ends at the first NUL character, so each NUL that a
// file or a drive put into a message is written as "\0" and the rest of the message stays.
std::string withVisibleNul(const std::string& text);

// Base of every error the program reports to the user: the message is the fixed text, the
// detail (if any) the reason behind it.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message, ErrorDetail detail = {})
        : std::runtime_error(withVisibleNul(message)),
          detail_(std::make_shared<const ErrorDetail>(std::move(detail))) {}
    const ErrorDetail& detail() const { return *detail_; }

private:
    // Shared, so that copying the exception cannot fail.
    std::shared_ptr<const ErrorDetail> detail_;
};

// A text that does not convert: "'%s' is not a valid integer value" and the like.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A typed value outside the range of its parameter: the message lists the field, its text
// and its range.
class ERangeError : public Exception {
public:
    using Exception::Exception;
};

// Floating-point failures of a conversion: "Floating point division by zero",
// "Invalid floating point operation".
class EMathError : public Exception {
public:
    using Exception::Exception;
};

// File errors: "File not found" (2), "Invalid filename" (3), "Too many open files" (4),
// "File access denied" (5), "I/O error %d" otherwise; and "Cannot create file ...".
class EInOutError : public Exception {
public:
    EInOutError(const std::string& message, int code) : Exception(message), errorCode(code) {}
    int errorCode;
    // The runtime's text for an I/O error number.
    static std::string textFor(int code);
};

// The serial component's failures ("Error opening serial port" and the other five), with
// the system's reason as the detail.
class ECommsError : public Exception {
public:
    using Exception::Exception;
};

// The chart's refusal of inverted axis limits.
class ChartError : public Exception {
public:
    using Exception::Exception;
};

// The text the top-level error report shows for a message: a full stop is appended when
// the last character sorts after ".".
std::string errorReportText(const std::string& message);

} // namespace pellam::form
