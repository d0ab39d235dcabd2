// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_BENCH_ROUNDS_H
#define VARNEL_BENCH_ROUNDS_H

#include <functional>
#include <map>
#include <string>
#include <vector>

// One of the paintings a case compares: the case itself first, then its floors.
struct Contender {
    std::string name;
    std::function<void()> run;
};

// What the rounds measured of one contender, microseconds a call.
struct RoundFigures {
    // The fastest round: the one that other load on the machine disturbed least.
    double fastest = 0;
    // The median of the rounds' ratios of the first contender's time to this one's, each taken
    // within one round, where both met the same load and clock: 1 for the first itself.
    double pairedRatio = 1;
};

// Registers one benchmark, name + "/rounds", that times the contenders taking turns: each round
// runs every contender the same number of times in a row, the first of them in turn, so that
// drift of the clock and other load fall on all alike. The figures land in roundFigures() under
// each contender's name.
// A turn lasts turnSeconds, or as long as one call of the slowest contender.
void registerRounds(const std::string& name, std::vector<Contender> contenders,
                    double turnSeconds = 2e-3);
std::map<std::string, RoundFigures>& roundFigures();
// The median of the ratios the rounds took of the first contender to this one, as a table shows
// it; "-" for counted runs, which take no rounds.
std::string pairedRatioText(const std::string& name);
// Timed (iterations 0), the rounds; counted, each contender a benchmark of its own, named as
// it is and run iterations times, as a profiler wants to tell them apart.
void registerContenders(const std::string& name, std::vector<Contender> contenders, int iterations,
                        double turnSeconds = 2e-3);

#endif
