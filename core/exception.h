#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zarvin {

// Base of every error the program reports to the user; what() is the text shown.
class Exception : public std::exception {
public:
    // Where text from outside the program (what a person typed) stands in
    // the message, in bytes of its UTF-8.
    struct Quote {
        std::size_t offset = 0;
        std::size_t length = 0;
    };

    explicit Exception(std::string message) : message_(std::move(message)) {}
    // A message made of our own words around a quoted outside text, which a
    // display shows as it is, apart from the sentence around it.
    Exception(std::string_view before, std::string_view quoted, std::string_view after)
        : message_(std::string(before).append(quoted).append(after))
        , quote_(Quote{before.size(), quoted.size()}) {}

    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& message() const noexcept { return message_; }
    const std::optional<Quote>& quote() const noexcept { return quote_; }

private:
    std::string message_;
    std::optional<Quote> quote_;
};

// Ends an action silently: the error display ignores it.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

// A field's text is not a whole number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

} // namespace zarvin
