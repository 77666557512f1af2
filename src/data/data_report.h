#pragma once
// DataReport: every breach found in the designers' data, each tied to a file and a JSON
// pointer so a designer can go straight to it. A load collects all of them, not only the
// first, so one run shows everything there is to fix.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class DataSeverity : std::uint8_t { Error, Warning };

struct DataDiagnostic {
    DataSeverity severity = DataSeverity::Error;
    std::string file;     // as the user sees it: the asset folder joined with the file's name
    std::string pointer;  // JSON pointer into the file; empty for the file as a whole
    std::string message;

    // "file: /pointer: message", warnings as "file: /pointer: warning: message"; the whole
    // file is "/". Control characters become '?', so each diagnostic is exactly one line.
    std::string Text() const;
};

class DataReport {
public:
    void Error(std::string file, std::string pointer, std::string message);
    void Warning(std::string file, std::string pointer, std::string message);

    const std::vector<DataDiagnostic>& Entries() const { return entries_; }
    std::size_t ErrorCount() const { return errors_; }
    std::size_t WarningCount() const { return entries_.size() - errors_; }
    bool HasErrors() const { return errors_ > 0; }
    // The Text() of every error, in the order found.
    std::vector<std::string> ErrorTexts() const;
    std::vector<std::string> WarningTexts() const;

private:
    std::vector<DataDiagnostic> entries_;
    std::size_t errors_ = 0;
};
