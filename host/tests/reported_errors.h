// The system errors each backend reports in the situations the tests set up.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/os_error.h"
#include "platform/result.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

// The error each backend reports in the situations the tests set up. Expected texts are computed from these codes
// by the system at run time, so they hold in any language.
namespace velmora::testing::reported {

#ifdef _WIN32
// Wine runs the Windows tests here; where it answers otherwise than Windows, both answers are named below.
inline bool underWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Creating a folder below a file: the file is found where a folder is to be created.
inline constexpr OsError kFolderOnTheWayIsAFile{ERROR_ALREADY_EXISTS};
inline constexpr OsError kFileWhereAFolderIsCreated{ERROR_ALREADY_EXISTS};
// Opening, writing or replacing a folder as though it were a file.
inline constexpr OsError kEntryIsAFolder{ERROR_ACCESS_DENIED};
inline constexpr OsError kMissingFolder{ERROR_PATH_NOT_FOUND};
inline constexpr OsError kFolderOntoAFile{ERROR_ACCESS_DENIED};
// Windows answers the second rename attempt of the replace rule; Wine has no such attempt and keeps the first refusal.
inline std::vector<OsError> folderNotEmpty() {
  if (underWine()) return {OsError{ERROR_ACCESS_DENIED}};
  return {OsError{ERROR_DIR_NOT_EMPTY}};
}
inline std::vector<OsError> folderIntoItself() {
  if (underWine()) return {OsError{ERROR_INVALID_PARAMETER}};
  return {OsError{ERROR_SHARING_VIOLATION}, OsError{ERROR_ACCESS_DENIED}, OsError{ERROR_INVALID_PARAMETER}};
}
// A name of 256 characters: Windows finds the name invalid; Wine passes the Linux refusal on as "not found".
inline std::vector<OsError> nameTooLong() {
  if (underWine()) return {OsError{ERROR_FILE_NOT_FOUND}};
  return {OsError{ERROR_INVALID_NAME}, OsError{ERROR_FILENAME_EXCED_RANGE}};
}
#else
inline constexpr OsError kFolderOnTheWayIsAFile{ENOTDIR};
inline constexpr OsError kFileWhereAFolderIsCreated{EEXIST};
inline constexpr OsError kEntryIsAFolder{EISDIR};
inline constexpr OsError kMissingFolder{ENOENT};
inline constexpr OsError kFolderOntoAFile{ENOTDIR};
inline std::vector<OsError> folderNotEmpty() { return {OsError{ENOTEMPTY}}; }
inline std::vector<OsError> folderIntoItself() { return {OsError{EINVAL}}; }
inline std::vector<OsError> nameTooLong() { return {OsError{ENAMETOOLONG}}; }
#endif

// Any error that is the system's own, to hand to fakes.
inline constexpr OsError kSomeError{5};

inline std::string text(OsError error) { return osErrorText(error); }

// Whether `error` is `prefix` followed by the text of one of the accepted errors.
inline bool isOneOf(const std::string& error, const std::string& prefix, const std::vector<OsError>& accepted) {
  for (OsError code : accepted) {
    if (error == prefix + text(code)) return true;
  }
  return false;
}

}  // namespace velmora::testing::reported
