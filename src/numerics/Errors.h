#pragma once

#include <exception>
#include <string>

// The run time's error classes. Every error the program can raise carries the
// German message that the error box shows.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// Floating-point errors raised at the operation that caused them.
class EMathError : public Exception {
    using Exception::Exception;
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Ungültige Gleitkommaoperation") {}
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Gleitkommadivision durch Null") {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Gleitkommaüberlauf") {}
};

// A text that is not a number.
class EConvertError : public Exception {
    using Exception::Exception;
};
