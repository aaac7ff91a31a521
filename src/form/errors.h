#pragma once
// Exceptions that carry the runtime's exact texts. Any of them leaving a handler is shown
// by the top-level error report (title "Pellam Servo", the message, a full stop appended
// when its last character sorts after ".").

#include <stdexcept>
#include <string>

namespace pellam::form {

// Base of every error the program reports to the user.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that does not convert: "'%s' is not a valid integer value" and the like.
class EConvertError : public Exception {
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

// The serial component's failures ("Error opening serial port" and the other five).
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
