/*
 * Reads files and command output whole into strings, and splits such text into lines or finds one
 * by its prefix.
 */
#include "support/text_tools.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace TestSupport {

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string Shell(const std::string& command) {
    std::string out;
    // The pipe carries stdout only; if it cannot be opened the result is empty, and the command's
    // exit status is not reported.
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, p)) out += buffer;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

std::string LineStartingWith(const std::string& out, const std::string& prefix) {
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) return line;
    return {};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // "a\n\nb\n" gives "a", "" and "b": blank lines are kept, the final newline adds no entry.
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

}  // namespace TestSupport
