// Runs a program as Windows does: one UTF-16 command line that the program splits again, and
// handles of files for its standard streams.
#include "RunProgram.h"
#include "ramp/WideText.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <windows.h>
// After windows.h, which they need.
#include <psapi.h>

namespace {

// `argument` quoted so that CommandLineToArgvW and the C runtime give it back as it is:
// backslashes count only before a quote, where each is doubled.
std::wstring Quoted(const std::wstring& argument) {
    // The empty argument has to be quoted, since otherwise it would vanish from the command line.
    // An argument without blanks or quotes goes out unchanged, backslashes included, because they
    // are literal away from a quote.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // One backslash before a quote comes out as 2 · 1 + 1 = 3: a doubled one and one that
        // escapes the quote. Before other characters the run keeps its length.
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    // The closing quote follows this run, so it is doubled too: an argument ending in one
    // backslash gets two, or the quote would count as part of the argument.
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

// This process's environment with `changes` (NAME=VALUE) made: a Windows process needs the
// system's variables.
std::wstring EnvironmentBlock(const std::vector<std::string>& changes) {
    std::vector<std::wstring> variables;
    wchar_t* own = GetEnvironmentStringsW();
    // The block is null-terminated strings in a row, ended by an empty one; the + 1 steps over the
    // terminator.
    for (const wchar_t* at = own; *at != L'\0'; at += wcslen(at) + 1)
        variables.emplace_back(at);
    FreeEnvironmentStringsW(own);
    for (const std::string& change : changes) {
        const std::wstring variable = ramp::WideFromUtf8(change);
        // The name keeps its '=', so that a change of PATH does not also remove PATHEXT.
        const std::wstring name = variable.substr(0, variable.find(L'=') + 1);
        // Names are compared without regard to case, as Windows does. A variable shorter than the
        // name is compared whole and stays. Of two changes to one name the later wins, because it
        // erases the earlier one here.
        std::erase_if(variables, [&](const std::wstring& v) {
            return CompareStringOrdinal(v.data(), static_cast<int>(std::min(v.size(), name.size())),
                                        name.data(), static_cast<int>(name.size()),
                                        TRUE) == CSTR_EQUAL;
        });
        variables.push_back(variable);
    }
    std::wstring block;
    for (const std::wstring& variable : variables)
        block.append(variable).push_back(L'\0');
    block.push_back(L'\0');
    return block;
}

// Asks RunProgram to make its value the user's decimal separator while the program runs.
constexpr const char* kSeparatorVariable = "TARVIK_TEST_DECIMAL_SEPARATOR";

// The user's decimal separator in the regional settings, set for as long as this lives and
// then removed again, so that the other runs see the default of the Wine prefix.
class TRegionalSeparator {
public:
    explicit TRegionalSeparator(const std::vector<std::string>& environment) {
        const std::string prefix = std::string(kSeparatorVariable) + "=";
        for (const std::string& variable : environment)
            if (variable.starts_with(prefix))
                separator_ = ramp::WideFromUtf8(variable.substr(prefix.size()));
        // Without a request separator_ stays empty, which also tells the destructor to leave the
        // registry alone.
        if (separator_.empty())
            return;
        // REG_SZ data is measured in bytes with its terminator: a one-character separator takes (1
        // + 1) · 2 = 4.
        const auto size = static_cast<DWORD>((separator_.size() + 1) * sizeof(wchar_t));
        if (RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, REG_SZ, separator_.c_str(), size) !=
            ERROR_SUCCESS)
            throw std::runtime_error("cannot set the decimal separator of the regional settings");
    }
    ~TRegionalSeparator() {
        if (!separator_.empty())
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, kValue);
    }
    TRegionalSeparator(const TRegionalSeparator&) = delete;
    TRegionalSeparator& operator=(const TRegionalSeparator&) = delete;

private:
    static constexpr const wchar_t* kKey = L"Control Panel\\International";
    static constexpr const wchar_t* kValue = L"sDecimal";
    std::wstring separator_;
};

// Closes its handle at the end of its scope. Both null and INVALID_HANDLE_VALUE count as no
// handle, which lets RunProgram wrap a closed output.
struct Handle {
    HANDLE handle = INVALID_HANDLE_VALUE;
    Handle() = default;
    explicit Handle(HANDLE h) : handle(h) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (handle != INVALID_HANDLE_VALUE && handle != nullptr)
            CloseHandle(handle);
    }
};

// A file the child inherits as a standard stream.
HANDLE OpenInherited(const std::wstring& path, DWORD access, DWORD creation) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE file = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inherit, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open a standard stream of the program");
    return file;
}

// Linux's device names, where the tests name them.
std::wstring DevicePath(const std::string& path) {
    return path == "/dev/null" ? L"NUL" : ramp::WideFromUtf8(path);
}

struct TempFile {
    std::wstring path;
    TempFile() {
        wchar_t folder[MAX_PATH + 1], name[MAX_PATH + 1];
        // With 0 as its number GetTempFileNameW picks a unique name and creates the file, which
        // holds the name until the destructor deletes it.
        if (GetTempPathW(MAX_PATH + 1, folder) == 0 ||
            GetTempFileNameW(folder, L"tvk", 0, name) == 0)
            throw std::runtime_error("GetTempFileName failed");
        path = name;
    }
    ~TempFile() { DeleteFileW(path.c_str()); }
    std::string Read() const {
        std::ostringstream text;
        text << std::ifstream(path.c_str(), std::ios::binary).rdbuf();
        return text.str();
    }
};

} // namespace

// A const at namespace scope would be local to this file without the extern declaration in the
// header.
const bool kPosixProcesses = false;

std::vector<std::string> SeparatorEnvironment(const std::string&, const std::string&,
                                              const std::string& separator) {
    return {std::string(kSeparatorVariable) + "=" + separator};
}

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment,
                         const std::string& outputPath) {
    // Declared before the handles and so destroyed after them, also on a throw: Windows does not
    // delete a file that is open without delete sharing.
    TempFile out, err;
    std::wstring commandLine = Quoted(ramp::WideFromUtf8(program));
    for (const std::string& argument : arguments)
        commandLine += L" " + Quoted(ramp::WideFromUtf8(argument));
    std::wstring block = EnvironmentBlock(environment);
    ProgramResult result{};
    // Made before the start and destroyed on return, so the setting covers the program's whole
    // run.
    const TRegionalSeparator separator(environment);
    {
        // The handles of this block are closed at its end, before the output is read.
        const Handle in(OpenInherited(L"NUL", GENERIC_READ, OPEN_EXISTING));
        const Handle toOut(
            outputPath == kClosedOutput
                ? INVALID_HANDLE_VALUE
                : OpenInherited(outputPath.empty() ? out.path : DevicePath(outputPath),
                                GENERIC_WRITE, CREATE_ALWAYS));
        const Handle toErr(OpenInherited(err.path, GENERIC_WRITE, CREATE_ALWAYS));
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = in.handle;
        startup.hStdOutput = toOut.handle;
        startup.hStdError = toErr.handle;
        PROCESS_INFORMATION process{};
        // The command line is passed as a writable buffer because CreateProcessW may change it.
        // The flag says that the block is UTF-16, and TRUE passes the inheritable handles on.
        if (!CreateProcessW(ramp::WideFromUtf8(program).c_str(), commandLine.data(), nullptr,
                            nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT, block.data(), nullptr,
                            &startup, &process))
            throw std::runtime_error("cannot start " + program);
        const Handle child(process.hProcess), thread(process.hThread);
        WaitForSingleObject(child.handle, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(child.handle, &code);
        PROCESS_MEMORY_COUNTERS memory{};
        memory.cb = sizeof memory;
        // The counters stay readable after the exit as long as the process handle is open.
        GetProcessMemoryInfo(child.handle, &memory, sizeof memory);
        // A crash code such as 0xC0000005 becomes negative here: 3221225477 turns into
        // -1073741819.
        result.exitCode = static_cast<int>(code);
        result.maxResidentKiB = static_cast<long>(memory.PeakWorkingSetSize / 1024);
    }
    if (outputPath.empty())
        result.out = out.Read();
    result.err = err.Read();
    return result;
}
