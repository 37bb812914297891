/*
 * Builds the message texts and throws the matching exception types; none of these functions
 * returns. Malformed content and failed reads share EReadError, so only the text tells them apart.
 */
#include "profilefile/stream_errors.h"

namespace zandel {

void RaiseStreamReadError() {
  throw EReadError("Stream read error");
}

void RaiseInvalidStreamFormat() {
  throw EReadError("Invalid stream format");
}

void RaiseInvalidPropertyValue() {
  throw EReadError("Invalid property value");
}

void RaiseStreamWriteError() {
  throw EWriteError("Stream write error");
}

void RaiseCannotCreateFile(std::string_view FullPath, std::string_view SystemText) {
  std::string message = "Cannot create file \"";
  message.append(FullPath).append("\". ").append(SystemText);
  throw EFCreateError(message);
}

// The path is quoted and the system's text follows, as in: Cannot open file "a.dat". Access denied
void RaiseCannotOpenFile(std::string_view FullPath, std::string_view SystemText) {
  std::string message = "Cannot open file \"";
  message.append(FullPath).append("\". ").append(SystemText);
  throw EFOpenError(message);
}

}  // namespace zandel
