#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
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

// Runs the program with the arguments and the text on its standard input, with silent sound;
// stdout and stderr go to files in the folder, so neither pipe can fill up and stall it.
inline ProgramRun runProgram(const ScratchDir& dir, std::vector<std::string> args, const std::string& input = "") {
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
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = dir.read("stdout.txt");
    run.err = dir.read("stderr.txt");
    return run;
}

}  // namespace testsupport
