#ifndef _tests_KilledChild_h_
#define _tests_KilledChild_h_

// A writer killed in the middle of its work: runs it in a child process
// that kills itself (SIGKILL: nothing is closed, flushed or destroyed).

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <sys/wait.h>
#include <unistd.h>

namespace testutil {

  /// Runs `write` in a child process, which then kills itself; returns
  /// what `write` returned (through a pipe), negative when it threw. Files
  /// `write` opens must be left open (made with new, never closed).
  template<class F>
  std::int64_t
  InKilledChild(F write)
  {
    int fds[2];
    if (pipe(fds) != 0)
      return -2;
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      std::int64_t result = -3;
      try {
        result = write();
      } catch (...) {
      }
      if (::write(fds[1], &result, sizeof(result)) != ssize_t(sizeof(result)))
        _exit(1);
      raise(SIGKILL);
      _exit(2);
    }
    close(fds[1]);
    std::int64_t result = -4;
    if (read(fds[0], &result, sizeof(result)) != ssize_t(sizeof(result)))
      result = -5;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    return result;
  }

}

#endif
