// Starting a program detached from this process.
#include "platform/linux/spawn.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>

#include "platform/linux/unique_fd.h"
#include "platform/os_error.h"

extern char** environ;

namespace velmora {
namespace {

bool isExecutableFile(const std::string& candidate) {
  struct stat status {};
  return ::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(candidate.c_str(), X_OK) == 0;
}

// The program's file as execvp would find it. Searched here, before forking, because the forked children may
// only make async-signal-safe calls.
Result<std::string> findProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* searchPath = std::getenv("PATH");
  std::string_view folders = searchPath != nullptr ? searchPath : "/usr/local/bin:/usr/bin:/bin";
  for (;;) {
    size_t end = folders.find(':');
    std::string_view folder = folders.substr(0, end);
    std::string candidate = std::string(folder.empty() ? "." : folder) + "/" + name;
    if (isExecutableFile(candidate)) return candidate;
    if (end == std::string_view::npos) return fail(OsError{ENOENT});
    folders.remove_prefix(end + 1);
  }
}

[[noreturn]] void reportAndExit(int errorFd, int error) {
  ssize_t ignored = ::write(errorFd, &error, sizeof error);
  (void)ignored;
  ::_exit(127);
}

// Runs in the grandchild: becomes the program, in a session of its own, with no input from us.
[[noreturn]] void execProgram(const char* program, char* const* argv, int errorFd) {
  ::setsid();
  // Signal masks and ignored signals survive exec: give the program the defaults it expects.
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::signal(SIGPIPE, SIG_DFL);
  int input = ::open("/dev/null", O_RDONLY);
  if (input > STDIN_FILENO) {
    ::dup2(input, STDIN_FILENO);
    ::close(input);
  }
  ::execve(program, argv, environ);
  reportAndExit(errorFd, errno);
}

// Runs in the intermediate child: starts the grandchild and exits at once, so that init adopts the program.
[[noreturn]] void forkProgram(const char* program, char* const* argv, int errorFd) {
  pid_t child = ::fork();
  if (child < 0) reportAndExit(errorFd, errno);
  if (child == 0) execProgram(program, argv, errorFd);
  ::_exit(0);
}

void reap(pid_t child) {
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// The errno a child wrote before failing, or 0 once every copy of the pipe's write end has been closed.
int childError(int readFd) {
  int error = 0;
  ssize_t count;
  do count = ::read(readFd, &error, sizeof error);
  while (count < 0 && errno == EINTR);
  return count == sizeof error ? error : 0;
}

}  // namespace

Status<> spawnDetached(const std::vector<std::string>& commandLine) {
  if (commandLine.empty()) return fail(OsError{EINVAL});
  auto program = findProgram(commandLine.front());
  if (!program) return fail(program.error());
  std::vector<char*> argv;
  for (const std::string& argument : commandLine) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return fail(lastOsError());
  UniqueFd readEnd(fds[0]), writeEnd(fds[1]);
  pid_t intermediate = ::fork();
  if (intermediate < 0) return fail(lastOsError());
  if (intermediate == 0) forkProgram(program->c_str(), argv.data(), writeEnd.get());

  writeEnd.close();
  reap(intermediate);
  // A successful exec closes the grandchild's copy of the write end (close-on-exec), ending the read.
  if (int error = childError(readEnd.get()); error != 0) return fail(OsError{error});
  return done;
}

}  // namespace velmora
