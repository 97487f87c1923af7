#pragma once

// Runs a check in a child process, so that a crash or a hang fails that one
// check, not the whole test program.

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

enum class ChildOutcome
{
    passed,
    failed,
    crashed,
    hung
};

inline const char* describe (ChildOutcome outcome)
{
    constexpr const char* names[] { "passed", "failed", "crashed", "hung" };
    return names[static_cast<int> (outcome)];
}

// The child ends at once when the check returns, without running the
// process's exit handlers.
inline ChildOutcome runInChild (const std::function<bool()>& check, std::chrono::milliseconds limit)
{
    const pid_t child = fork();
    if (child == 0)
        _exit (check() ? 0 : 1);
    if (child < 0)
        return ChildOutcome::crashed;

    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid (child, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            kill (child, SIGKILL);
            waitpid (child, &status, 0);
            return ChildOutcome::hung;
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    if (! WIFEXITED (status))
        return ChildOutcome::crashed;
    return WEXITSTATUS (status) == 0 ? ChildOutcome::passed : ChildOutcome::failed;
}
