/*
 * Forks, sends the child's standard output into a pipe and its error stream into a file, and runs
 * this same program there; the caller reads until read_output() gives false, then calls reap()
 * once.
 */
#include "tools/playtest/child.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/error.h"

namespace playtest {

Child start_child(const std::vector<std::string>& arguments, const std::string& error_file) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) fail("can't make a pipe");
  const pid_t id = ::fork();
  if (id < 0) fail("can't start a child process");
  if (id == 0) {
    ::dup2(pipe_ends[1], STDOUT_FILENO);
    const int errors = ::open(error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (errors >= 0) ::dup2(errors, STDERR_FILENO);
    ::close(pipe_ends[0]);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv("/proc/self/exe", argv.data());
    ::_exit(127);
  }
  ::close(pipe_ends[1]);
  // The write end is closed here by now, as read() reports the end only once nobody holds it open.
  return {id, pipe_ends[0]};
}

bool read_output(const Child& child, std::string& text) {
  char buffer[4096];
  const ssize_t count = ::read(child.output, buffer, sizeof buffer);
  // A read error counts as the end too.
  if (count <= 0) return false;
  text.append(buffer, static_cast<std::size_t>(count));
  return true;
}

int reap(Child& child) {
  int status = 0;
  ::waitpid(child.id, &status, 0);
  ::close(child.output);
  child = {};
  return status;
}

}  // namespace playtest
