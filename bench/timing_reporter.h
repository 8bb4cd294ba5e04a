#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// Prints as usual and remembers each benchmark's time (the median when it is repeated),
// so a summary at the end can set figures side by side.
class TimingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration && run.aggregate_name != "median")
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            m_times[name] = run.GetAdjustedRealTime();
        }
    }

    // The time in the benchmark's unit; 0 for a benchmark that did not run.
    double time(const std::string& name) const
    {
        const auto found = m_times.find(name);
        return found == m_times.end() ? 0 : found->second;
    }
    double time(const std::string& name, int arg) const { return time(name + "/" + std::to_string(arg)); }

private:
    std::map<std::string, double> m_times;
};
