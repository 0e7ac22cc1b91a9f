// Failures of the system: one base with a message text, and the kinds that
// callers must tell apart. Message texts are 8-bit Cyrillic code-page strings,
// as every system text is; convert them with ToUtf8 at the user interface.
#pragma once
#include <stdexcept>
#include <string>

struct EVexloError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A text that does not hold the value asked for (a number, a colour, a name).
struct EConvertError : EVexloError {
  using EVexloError::EVexloError;
};

// A file that cannot be opened, read, created or written; a malformed file.
struct EInOutError : EVexloError {
  using EVexloError::EVexloError;
};

// Arithmetic failures: division by zero, overflow, an invalid operation.
struct EMathError : EVexloError {
  using EVexloError::EVexloError;
};
struct EZeroDivide : EMathError {
  EZeroDivide() : EMathError("Division by zero") {}
  using EMathError::EMathError;
};
struct EOverflow : EMathError {
  EOverflow() : EMathError("Floating point overflow") {}
  using EMathError::EMathError;
};

// A value outside the domain of a function (the formula code's "NotInODZ").
struct ENotInODZ : EVexloError {
  ENotInODZ() : EVexloError("NotInODZ") {}
};
