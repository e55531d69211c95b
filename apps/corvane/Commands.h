// The tool's commands. Each returns the process exit code; failures print one clear line on
// standard error.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace corvanetool {

inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;  // bad input, a file that cannot be read or written
inline constexpr int kUsage = 2;   // the command line itself is wrong

struct CommandLine {
    std::string command;
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;  // "--source" -> "de"; flags map to ""
    bool Has(const std::string& option) const { return options.count(option) != 0; }
    std::string Option(const std::string& option, const std::string& fallback = {}) const {
        auto it = options.find(option);
        return it == options.end() ? fallback : it->second;
    }
};

int Create(const CommandLine& line);
int Import(const CommandLine& line);
int Export(const CommandLine& line);
int Info(const CommandLine& line);
int Search(const CommandLine& line);
int Concordance(const CommandLine& line);
int Terms(const CommandLine& line);
int Protect(const CommandLine& line);
int Register(const CommandLine& line);
int TypeLibrary(const CommandLine& line);
int Copy(const CommandLine& line);  // Copy.cpp

}  // namespace corvanetool
