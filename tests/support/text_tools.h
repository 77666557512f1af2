#pragma once
// Small text helpers the end-to-end and window tests share: a file's whole text, a shell
// command's output, one line of a program's output.

#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

// The file's bytes as they are; empty when it cannot be read.
std::string Slurp(const std::filesystem::path& path);
// What `command` prints on stdout, trailing newlines and spaces trimmed.
std::string Shell(const std::string& command);
// The first line of `out` that starts with `prefix`, or empty.
std::string LineStartingWith(const std::string& out, const std::string& prefix);
// The lines of `text`, without their newlines.
std::vector<std::string> Lines(const std::string& text);

}  // namespace TestSupport
