// Starting the system's tools on Windows, without a console window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

// Starting the system's tools, without a console window.
namespace velmora::windows {

// The argument written so that the standard command-line rules (those of CommandLineToArgvW and the C runtime)
// read it back unchanged: as it is when it holds no blank, tab or quote, else quoted with its backslashes and
// quotes escaped.
std::wstring quoteArgument(std::wstring_view argument);

// The arguments quoted one by one, separated by blanks.
std::wstring quoteArguments(const std::vector<std::wstring>& arguments);

// Starts the program ("explorer") with the command-line text after its name, and returns at once: nothing waits
// for it and no handle to it is kept. Fails only when it cannot be started.
Status<> startDetached(std::wstring_view program, std::wstring_view arguments);

// Runs the program ("reg") with no input, reads what it writes to its output and error output to the end,
// discarding it, waits for it to end and answers its exit code. Fails only when it cannot be started.
Result<unsigned long> runToEnd(std::wstring_view program, std::wstring_view arguments);

// Where a program is looked for: beside the running executable, then in the system and Windows folders; never in
// the current folder, where anyone may have left a file of that name. Fails when none holds "<program>.exe".
Result<std::wstring> findProgram(std::wstring_view program);

}  // namespace velmora::windows
