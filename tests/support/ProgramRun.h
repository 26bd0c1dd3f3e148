#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/ScratchDir.h"

#ifndef LUMETTA_PROGRAM
#error "the tests need the program's path (LUMETTA_PROGRAM)"
#endif

namespace testsupport {

// What a run of the built program left: its exit status (-1 when it did not exit normally) and
// what it wrote on standard output and standard error.
struct ProgramRun {
    int status = -1;
    // The largest resident set the process reached, in kilobytes.
    long peakKilobytes = 0;
    // With ProgramPlace::terminateAfter: seconds from SIGTERM (a closed window) to the exit.
    double secondsToEnd = 0.0;
    std::string out;
    std::string err;
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }
    bool has(const std::string& line) const {
        const auto all = lines();
        return std::find(all.begin(), all.end(), line) != all.end();
    }
};

// Where and with what environment the program runs: the test's own working directory and
// environment unless said otherwise (values of `unset` are removed, `set` added after). Its home
// is always a folder of the run's own (programHome), with none of the XDG folders set, so that
// the data folder, the gallery and what the desktop names come from there, never from the home
// of whoever runs the tests.
struct ProgramPlace {
    std::string workingDir;
    std::vector<std::string> unset;
    std::vector<std::pair<std::string, std::string>> set;
    // When positive: SIGTERM after this many seconds, as a window manager closing the window
    // does (SDL makes it a quit event); a program that has not ended by then is still running.
    double terminateAfter = 0.0;
};

inline std::string programHome(const ScratchDir& dir) { return dir.file("home"); }

// Runs the program with the arguments and the text on its standard input, with silent sound;
// stdout and stderr go to files in the folder, so neither pipe can fill up and stall it.
inline ProgramRun runProgram(const ScratchDir& dir, std::vector<std::string> args, const std::string& input = "",
                             const ProgramPlace& place = {}) {
    const std::string in = dir.file("stdin.txt"), out = dir.file("stdout.txt"), err = dir.file("stderr.txt");
    dir.write("stdin.txt", input);
    args.insert(args.begin(), LUMETTA_PROGRAM);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    ProgramRun run;
    const pid_t child = ::fork();
    if (child == 0) {
        const int i = ::open(in.c_str(), O_RDONLY);
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (i < 0 || o < 0 || e < 0) ::_exit(127);
        ::dup2(i, 0);
        ::dup2(o, 1);
        ::dup2(e, 2);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("HOME", programHome(dir).c_str(), 1);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_PICTURES_DIR"}) ::unsetenv(name);
        for (const std::string& name : place.unset) ::unsetenv(name.c_str());
        for (const auto& [name, value] : place.set) ::setenv(name.c_str(), value.c_str(), 1);
        if (!place.workingDir.empty() && ::chdir(place.workingDir.c_str()) != 0) ::_exit(127);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (child > 0 && place.terminateAfter > 0.0) {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::duration<double>(place.terminateAfter);
        bool ended = false;
        while (!ended && Clock::now() < deadline) {
            ended = ::wait4(child, &status, WNOHANG, &usage) == child;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!ended) {
            const auto signalled = Clock::now();
            ::kill(child, SIGTERM);
            ended = ::wait4(child, &status, 0, &usage) == child;
            run.secondsToEnd = std::chrono::duration<double>(Clock::now() - signalled).count();
        }
        if (ended && WIFEXITED(status)) run.status = WEXITSTATUS(status);
        run.peakKilobytes = usage.ru_maxrss;
    } else if (child > 0 && ::wait4(child, &status, 0, &usage) == child) {
        if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
        run.peakKilobytes = usage.ru_maxrss;
    }
    run.out = dir.read("stdout.txt");
    run.err = dir.read("stderr.txt");
    return run;
}

}  // namespace testsupport
