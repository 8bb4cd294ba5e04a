#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

// A figure of a benchmark that did not run: every comparison with it is false, so it meets
// no target and exceeds none.
inline constexpr double NotRun = std::numeric_limits<double>::quiet_NaN();

inline bool ran(double figure)
{
    return !std::isnan(figure);
}

// The verdict on a target that compares `figures`: "met" or "MISSED" only where every one
// of them ran.
inline const char* verdict(const std::vector<double>& figures, bool met)
{
    if (!std::all_of(figures.begin(), figures.end(), ran))
        return "no verdict, not every figure ran";
    return met ? "met" : "MISSED";
}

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

    // The time in the benchmark's unit; NotRun for a benchmark that did not run.
    double time(const std::string& name) const
    {
        const auto found = m_times.find(name);
        return found == m_times.end() ? NotRun : found->second;
    }
    double time(const std::string& name, int arg) const { return time(name + "/" + std::to_string(arg)); }

    // A counter the benchmark set; NotRun for a benchmark that did not run or did not set
    // it.
    double counter(const std::string& name, const std::string& counter) const
    {
        const auto found = m_counters.find(name);
        if (found == m_counters.end())
            return NotRun;
        const auto value = found->second.find(counter);
        return value == found->second.end() ? NotRun : value->second;
    }
    double counter(const std::string& name, int arg, const std::string& counter) const
    {
        return this->counter(name + "/" + std::to_string(arg), counter);
    }

private:
    std::map<std::string, double> m_times;
    std::map<std::string, std::map<std::string, double>> m_counters;
};
