#include "RunProgram.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct TempFile {
    std::string path = "/tmp/tarvik-cli-XXXXXX";
    TempFile() {
        const int fd = mkstemp(path.data());
        if (fd < 0)
            throw std::runtime_error("mkstemp failed");
        close(fd);
    }
    ~TempFile() { std::remove(path.c_str()); }
    std::string Read() const {
        std::ostringstream text;
        text << std::ifstream(path, std::ios::binary).rdbuf();
        return text.str();
    }
};

std::vector<char*> NullTerminated(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

const bool kPosixProcesses = true;

std::vector<std::string> SeparatorEnvironment(const std::string& localeFolder,
                                              const std::string& locale, const std::string&) {
    return {"LOCPATH=" + localeFolder, "LC_ALL=" + locale + ".UTF-8"};
}

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment,
                         const std::string& outputPath) {
    TempFile out, err;
    const std::string outPath = outputPath.empty() ? out.path : outputPath;
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = environment;
    for (const char* sanitizer : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* options = std::getenv(sanitizer))
            envp.push_back(std::string(sanitizer) + "=" + options);
    const std::vector<char*> argvPointers = NullTerminated(argv);
    const std::vector<char*> envpPointers = NullTerminated(envp);

    // A copy of this process, not a spawned child: a spawned child runs in this process's
    // memory until it execs, and the kernel then counts this process's peak as the child's. A
    // copy brings only what is resident now, which trimming keeps to what this process still
    // uses. The plain system call, because glibc's fork() never returns in the child under
    // qemu-user 7.2, where the ARM tests run; the child makes only system calls before exec.
    malloc_trim(0);
    const auto pid = static_cast<pid_t>(syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0));
    if (pid < 0)
        throw std::runtime_error("cannot start " + program);
    if (pid == 0) {
        const bool closed = outPath == kClosedOutput;
        const int in = open("/dev/null", O_RDONLY);
        const int toOut = closed ? -1 : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int toErr = open(err.path.c_str(), O_WRONLY | O_TRUNC);
        if (in < 0 || (!closed && toOut < 0) || toErr < 0 || dup2(in, 0) < 0 ||
            (closed ? close(1) : dup2(toOut, 1)) < 0 || dup2(toErr, 2) < 0)
            _exit(127);
        execve(program.c_str(), argvPointers.data(), envpPointers.data());
        _exit(127);
    }

    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), out.Read(),
            err.Read(), usage.ru_maxrss};
}
