#pragma once

#include <string>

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
// Creating a folder below a file: the file is found where a folder is to be created.
inline constexpr OsError folderOnTheWayIsAFile{ERROR_ALREADY_EXISTS};
inline constexpr OsError fileWhereAFolderIsCreated{ERROR_ALREADY_EXISTS};
// Opening, writing or replacing a folder as though it were a file.
inline constexpr OsError entryIsAFolder{ERROR_ACCESS_DENIED};
inline constexpr OsError missingFolder{ERROR_PATH_NOT_FOUND};
inline constexpr OsError folderOntoAFile{ERROR_ACCESS_DENIED};
inline constexpr OsError folderNotEmpty{ERROR_DIR_NOT_EMPTY};
inline constexpr OsError folderIntoItself{ERROR_SHARING_VIOLATION};
inline constexpr OsError nameTooLong{ERROR_FILENAME_EXCED_RANGE};
#else
inline constexpr OsError folderOnTheWayIsAFile{ENOTDIR};
inline constexpr OsError fileWhereAFolderIsCreated{EEXIST};
inline constexpr OsError entryIsAFolder{EISDIR};
inline constexpr OsError missingFolder{ENOENT};
inline constexpr OsError folderOntoAFile{ENOTDIR};
inline constexpr OsError folderNotEmpty{ENOTEMPTY};
inline constexpr OsError folderIntoItself{EINVAL};
inline constexpr OsError nameTooLong{ENAMETOOLONG};
#endif

// Any error that is the system's own, to hand to fakes.
inline constexpr OsError someError{5};

inline std::string text(OsError error) { return osErrorText(error); }

}  // namespace velmora::testing::reported
