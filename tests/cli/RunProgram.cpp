/*
 * Runs a program as a child process, waits for it to end and returns its exit code, both outputs
 * and its peak memory. The child's input is empty, and its outputs go to temporary files that are
 * read after the wait, so a large output cannot block it as a full pipe would. Failing to start
 * throws; a failing program is an ordinary result.
 */
#include "RunProgram.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct TempFile {
    std::string path = "/tmp/tarvik-cli-XXXXXX";
    TempFile() {
        // Replaces the X's in path with a unique name and creates the file, so path must be
        // writable.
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

// The pointers borrow from texts, which must outlive them unchanged.
std::vector<char*> NullTerminated(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment,
                         const std::string& outputPath) {
    TempFile out, err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // With an outputPath, the temporary file stays empty and so does the returned output.
    posix_spawn_file_actions_addopen(&actions, 1,
                                     outputPath.empty() ? out.path.c_str() : outputPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.path.c_str(), O_WRONLY | O_TRUNC, 0);

    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = environment;
    // The child gets only the given environment, so sanitizer settings must be passed on
    // explicitly.
    for (const char* sanitizer : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* options = std::getenv(sanitizer))
            envp.push_back(std::string(sanitizer) + "=" + options);

    pid_t pid;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr,
                                    NullTerminated(argv).data(), NullTerminated(envp).data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + program);

    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    // A signal counts as 128 plus its number, so SIGKILL, 9, gives 137.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), out.Read(),
            err.Read(), usage.ru_maxrss};
}
