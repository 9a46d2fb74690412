// The closing lines of a parse benchmark: each row's rate over the corpus and its ratio to a
// reference row, CPU time against CPU time and wall time against wall time. A row run with
// repetitions (--benchmark_repetitions=N) is read from its median; the other aggregates (mean,
// standard deviation, cv) are not rates and are left out.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchcorpus {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // bytes: what each iteration of every row reads; reference: the row the ratios are to.
    RatioReporter(int64_t bytes, std::string reference)
        : m_bytes(static_cast<double>(bytes))
        , m_reference(std::move(reference))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const double perSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
            const Seconds seconds { run.GetAdjustedCPUTime() / perSecond, run.GetAdjustedRealTime() / perSecond };
            const std::string& row = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration)
                m_single[row] = seconds;
            else if (run.aggregate_name == "median")
                m_median[row] = seconds;
        }
    }

    void printRatios() const
    {
        std::map<std::string, Seconds> rows = m_single;
        for (const auto& [row, seconds] : m_median)
            rows[row] = seconds;
        const auto reference = rows.find(m_reference);
        std::printf("\n%-24s %10s %10s %14s %14s\n", "row (MB/s of UTF-8)", "cpu MB/s", "wall MB/s",
                    ("cpu / " + m_reference).c_str(), ("wall / " + m_reference).c_str());
        for (const auto& [row, seconds] : rows) {
            std::printf("%-24s %10.2f %10.2f", row.c_str(), rate(seconds.cpu), rate(seconds.wall));
            if (reference != rows.end())
                std::printf(" %14.2f %14.2f", reference->second.cpu / seconds.cpu, reference->second.wall / seconds.wall);
            std::printf("\n");
        }
    }

private:
    struct Seconds {
        double cpu;
        double wall;
    };

    double rate(double seconds) const { return m_bytes / seconds / 1e6; }

    double m_bytes;
    std::string m_reference;
    std::map<std::string, Seconds> m_single;
    std::map<std::string, Seconds> m_median;
};

}  // namespace benchcorpus
