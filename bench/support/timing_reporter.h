#pragma once
// TimingReporter: the usual console output, and each benchmark's time kept for the ratios a
// program prints after its run. Single runs keep their CPU time per iteration, in the
// benchmark's own unit; repeated ones also keep the median's real time.

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Bench {

class TimingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median")
                    medianReal_[r.run_name.function_name] = r.GetAdjustedRealTime();
            } else {
                cpu_[r.benchmark_name()] = r.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Nothing when the benchmark did not run (filtered out, or failed).
    std::optional<double> Cpu(const std::string& name) const { return Find(cpu_, name); }
    std::optional<double> MedianReal(const std::string& function) const {
        return Find(medianReal_, function);
    }

private:
    static std::optional<double> Find(const std::map<std::string, double>& m,
                                      const std::string& key) {
        const auto it = m.find(key);
        if (it == m.end()) return std::nullopt;
        return it->second;
    }
    std::map<std::string, double> cpu_;
    std::map<std::string, double> medianReal_;
};

// The program's benchmarks through `reporter`; false (after saying why) on unknown arguments.
inline bool RunBenchmarks(int argc, char** argv, TimingReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

}  // namespace Bench
