// SPDX-License-Identifier: BSD-3-Clause
#include "rounds.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

namespace
{

using Clock = std::chrono::steady_clock;

// Rounds enough for a median and a fastest round that load missed; each contender's turn in a
// round (by default) long enough that reading the clock costs nothing against it, short enough
// that the clock's frequency hardly moves within a round.
constexpr int kRounds = 31;

double secondsOf(const Contender& contender, int calls)
{
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < calls; ++i)
        contender.run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Calls a turn: the same for every contender, so that each round does the same work for all,
// as many as the slowest one makes in a turn's time.
int callsPerTurn(const std::vector<Contender>& contenders, double turnSeconds)
{
    double slowest = 0;
    for (const Contender& c : contenders) {
        secondsOf(c, 1); // caches and the allocator warmed up for it
        slowest = std::max(slowest, secondsOf(c, 3) / 3);
    }
    return std::max(1, int(std::lround(turnSeconds / std::max(slowest, 1e-9))));
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

void measure(const std::vector<Contender>& contenders, double turnSeconds)
{
    const size_t count = contenders.size();
    const int calls = callsPerTurn(contenders, turnSeconds);
    // Microseconds a call, by contender and round.
    std::vector<std::vector<double>> times(count, std::vector<double>(kRounds));
    for (int round = 0; round < kRounds; ++round) {
        for (size_t turn = 0; turn < count; ++turn) {
            const size_t which = (size_t(round) + turn) % count;
            times[which][size_t(round)] = secondsOf(contenders[which], calls) * 1e6 / calls;
        }
    }
    for (size_t i = 0; i < count; ++i) {
        std::vector<double> ratios(kRounds);
        for (int round = 0; round < kRounds; ++round)
            ratios[size_t(round)] = times[0][size_t(round)] / times[i][size_t(round)];
        RoundFigures& f = roundFigures()[contenders[i].name];
        f.fastest = *std::min_element(times[i].begin(), times[i].end());
        f.pairedRatio = median(ratios);
    }
}

} // namespace

std::map<std::string, RoundFigures>& roundFigures()
{
    static std::map<std::string, RoundFigures> figures;
    return figures;
}

std::string pairedRatioText(const std::string& name)
{
    const auto figures = roundFigures().find(name);
    if (figures == roundFigures().end())
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", figures->second.pairedRatio);
    return text;
}

void registerRounds(const std::string& name, std::vector<Contender> contenders, double turnSeconds)
{
    auto shared = std::make_shared<const std::vector<Contender>>(std::move(contenders));
    auto* rounds = benchmark::RegisterBenchmark((name + "/rounds").c_str(),
                                                [shared, turnSeconds](benchmark::State& state) {
                                                    for (auto _ : state)
                                                        measure(*shared, turnSeconds);
                                                });
    // The rounds are the repetitions: one run of them.
    rounds->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
}

void registerContenders(const std::string& name, std::vector<Contender> contenders, int iterations,
                        double turnSeconds)
{
    if (iterations <= 0) {
        registerRounds(name, std::move(contenders), turnSeconds);
        return;
    }
    for (const Contender& contender : contenders) {
        auto* b = benchmark::RegisterBenchmark(contender.name.c_str(),
                                               [run = contender.run](benchmark::State& state) {
                                                   for (auto _ : state)
                                                       run();
                                               });
        b->Unit(benchmark::kMicrosecond)->Iterations(iterations);
    }
}
