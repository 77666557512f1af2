/*
 * Gathers errors and warnings in one list, in the order they are reported, and turns them into
 * single lines of text on request.
 */
#include "data/data_report.h"

#include <utility>

#include "engine/log/long_line.h"

namespace {

void AppendClean(std::string& out, const std::string& text) {
    for (char c : text) {
        // Plain char may be signed, and then the bytes of a UTF-8 letter (0x80 and up) would be
        // negative, pass the test for below 0x20 and turn into '?'.
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
}

}  // namespace

std::string DataDiagnostic::Text() const {
    std::string out;
    AppendClean(out, file);
    out += ": ";
    AppendClean(out, pointer.empty() ? std::string("/") : pointer);
    out += ": ";
    if (severity == DataSeverity::Warning) out += "warning: ";
    AppendClean(out, message);
    // A value quoted from a broken file (an unclosed 15 MB string) must not make a 15 MB line;
    // the file and the pointer lead it, so they stay.
    return Engine::ElideLongLine(out);
}

void DataReport::Error(std::string file, std::string pointer, std::string message) {
    entries_.push_back(
        {DataSeverity::Error, std::move(file), std::move(pointer), std::move(message)});
    // WarningCount is the list's size less this count, so an error entered without raising it
    // would be counted as a warning.
    ++errors_;
}

void DataReport::Warning(std::string file, std::string pointer, std::string message) {
    entries_.push_back(
        {DataSeverity::Warning, std::move(file), std::move(pointer), std::move(message)});
}

std::vector<std::string> DataReport::ErrorTexts() const {
    std::vector<std::string> out;
    for (const DataDiagnostic& d : entries_) {
        if (d.severity == DataSeverity::Error) out.push_back(d.Text());
    }
    return out;
}

std::vector<std::string> DataReport::WarningTexts() const {
    std::vector<std::string> out;
    for (const DataDiagnostic& d : entries_) {
        if (d.severity == DataSeverity::Warning) out.push_back(d.Text());
    }
    return out;
}
