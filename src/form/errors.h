#pragma once
// Exceptions that carry the runtime's exact texts. Any of them leaving a handler is shown
// by the top-level error report (title "Pellam Servo", the message, a full stop appended
// when its last character sorts after ".").

#include <memory>
#include <stdexcept>
#include <string>

namespace pellam::form {

// A text of an error in both languages.
struct ErrorText {
    std::string chinese;
    std::string english;

    bool empty() const { return chinese.empty() && english.empty(); }
    const std::string& in(bool englishUi) const { return englishUi ? english : chinese; }
};

// A text as what() can carry it: what() ends at the first NUL character, so each NUL that a
// file or a drive put into a message is written as "\0" and the rest of the message stays.
std::string withVisibleNul(const std::string& text);

// Why an error happened, shown in the error box under its message; one text per language.
// Empty when there is nothing to add.
using ErrorDetail = ErrorText;

// Base of every error the program reports to the user: the message is the fixed text, the
// detail (if any) the reason behind it.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message, ErrorDetail detail = {})
        : std::runtime_error(withVisibleNul(message)),
          detail_(std::make_shared<const ErrorDetail>(std::move(detail))) {}
    // A message of the program's own in both languages (the runtime's texts have only their
    // English one); what() gives the English text.
    Exception(const ErrorText& message, ErrorDetail detail)
        : std::runtime_error(message.english),
          detail_(std::make_shared<const ErrorDetail>(std::move(detail))),
          chinese_(std::make_shared<const std::string>(message.chinese)) {}
    const ErrorDetail& detail() const { return *detail_; }
    // The message in the window's language: the Chinese text when there is one and the window
    // is in Chinese, what() otherwise.
    std::string message(bool englishUi) const {
        return englishUi || !chinese_ ? std::string(what()) : *chinese_;
    }

private:
    // Shared, so that copying the exception cannot fail.
    std::shared_ptr<const ErrorDetail> detail_;
    std::shared_ptr<const std::string> chinese_;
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
//
// The file commands' own refusals (a file that is not a regular file, one too large, a read
// that stalls, a folder that is not writable) carry their message in both languages.
class EInOutError : public Exception {
public:
    EInOutError(const std::string& message, int code, ErrorDetail detail = {})
        : Exception(message, std::move(detail)), errorCode(code) {}
    EInOutError(const ErrorText& message, int code, ErrorDetail detail = {})
        : Exception(message, std::move(detail)), errorCode(code) {}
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
// The error box's text for an error in the window's language: the runtime's rule above for
// an English text; a Chinese message is shown as it is.
std::string errorReportText(const Exception& e, bool englishUi);

} // namespace pellam::form
