#pragma once
// Errors of the byte streams and the value stream. Each kind is raised by one
// function here so that its message text exists once.

#include <stdexcept>
#include <string>
#include <string_view>

namespace zandel {

class EStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EFilerError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

class EReadError : public EFilerError {
 public:
  using EFilerError::EFilerError;
};

class EWriteError : public EFilerError {
 public:
  using EFilerError::EFilerError;
};

class EFCreateError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

class EFOpenError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

[[noreturn]] void RaiseStreamReadError();
[[noreturn]] void RaiseInvalidStreamFormat();
[[noreturn]] void RaiseInvalidPropertyValue();
[[noreturn]] void RaiseStreamWriteError();
[[noreturn]] void RaiseCannotCreateFile(std::string_view FullPath, std::string_view SystemText);
[[noreturn]] void RaiseCannotOpenFile(std::string_view FullPath, std::string_view SystemText);

}  // namespace zandel
