#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// Prints as usual and remembers each benchmark's time and counters (the median's when it
// is repeated), so a summary at the end can set figures side by side.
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
            for (const auto& [counter, value] : run.counters)
                m_counters[name][counter] = value;
        }
    }

    // The time in the benchmark's unit; 0 for a benchmark that did not run.
    double time(const std::string& name) const
    {
        const auto found = m_times.find(name);
        return found == m_times.end() ? 0 : found->second;
    }
    double time(const std::string& name, int arg) const { return time(name + "/" + std::to_string(arg)); }

    // A counter the benchmark set; 0 for a benchmark that did not run or did not set it.
    double counter(const std::string& name, const std::string& counter) const
    {
        const auto found = m_counters.find(name);
        if (found == m_counters.end())
            return 0;
        const auto value = found->second.find(counter);
        return value == found->second.end() ? 0 : value->second;
    }
    double counter(const std::string& name, int arg, const std::string& counter) const
    {
        return this->counter(name + "/" + std::to_string(arg), counter);
    }

private:
    std::map<std::string, double> m_times;
    std::map<std::string, std::map<std::string, double>> m_counters;
};
