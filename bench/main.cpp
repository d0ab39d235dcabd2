// SPDX-License-Identifier: BSD-3-Clause
// varnel-bench: each painting beside its floor, the bare work it consists of, in one run.
// --smoke runs every case once and checks that the floors are what they claim to be;
// --iterations=N runs each benchmark N times, as a profiler wants it to.

#include "cases.h"
#include "floor.h"
#include "imagecases.h"
#include "peakmemory.h"
#include "quickcase.h"
#include "rounds.h"
#include "zintcalls.h"
#include "zintwrapper.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <zint.h>

namespace
{

// A fresh device of the case's kind and size: the entry paints pixmaps, the wrapper images.
std::unique_ptr<QPaintDevice> deviceFor(const BenchCase& c)
{
    if (c.entry)
        return std::make_unique<QPixmap>(c.size);
    return std::make_unique<QImage>(c.size, QImage::Format_ARGB32_Premultiplied);
}

QImage imageOf(const QPaintDevice& device, bool entry)
{
    return entry ? static_cast<const QPixmap&>(device).toImage()
                 : static_cast<const QImage&>(device);
}

// Collects every run's time and prints one line per case: time, floor, ratio.
class TableReporter : public benchmark::BenchmarkReporter
{
public:
    TableReporter(std::vector<BenchCase> c, std::vector<ImageCase> i)
        : cases(std::move(c)), imageCases(std::move(i))
    {
    }
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // The fastest repetition: the one that other load on the machine disturbed least.
        for (const Run& run : runs) {
            if (run.error_occurred) {
                std::fprintf(stderr, "%s: %s\n", run.benchmark_name().c_str(),
                             run.error_message.c_str());
                continue;
            }
            if (run.run_type != Run::RT_Iteration)
                continue;
            const auto known = microseconds.find(run.run_name.function_name);
            const double time = run.GetAdjustedRealTime();
            if (known == microseconds.end() || time < known->second)
                microseconds[run.run_name.function_name] = time;
        }
    }
    void Finalize() override
    {
        for (const auto& [name, figures] : roundFigures())
            microseconds[name] = figures.fastest;
        bool header = false;
        for (const BenchCase& c : cases) {
            const std::string name = c.name.toStdString();
            const auto time = microseconds.find(name);
            const auto floor = microseconds.find(name + "/floor");
            if (time == microseconds.end() || floor == microseconds.end())
                continue;
            if (!header)
                std::printf("%-22s %12s %12s %7s\n", "case", "time (us)", "floor (us)", "ratio");
            header = true;
            std::printf("%-22s %12.1f %12.1f %7.2f\n", name.c_str(), time->second, floor->second,
                        time->second / floor->second);
        }
        printImageTable(imageCases, microseconds);
        printQuickTable(microseconds);
    }

private:
    std::vector<BenchCase> cases;
    std::vector<ImageCase> imageCases;
    std::map<std::string, double> microseconds;
};

void registerCase(const BenchCase& c, const BenchFloor& floor, int iterations)
{
    const std::string name = c.name.toStdString();
    const std::shared_ptr<QPaintDevice> painted = deviceFor(c);
    const std::shared_ptr<QPaintDevice> replayed = deviceFor(c);
    registerContenders(name,
                       {{name, [c, painted] { paintCase(c, painted.get()); }},
                        {name + "/floor", [&floor, replayed] { floor.run(replayed.get()); }}},
                       iterations);
}

bool sameSymbol(ZintWrapper& wrapper, const zint_symbol* bare)
{
    if (wrapper.rowCount() != bare->rows || wrapper.columnCount() != bare->width)
        return false;
    for (int r = 0; r < bare->rows; ++r)
        for (int c = 0; c < bare->width; ++c)
            if (wrapper.isModuleSet(r, c) != bool((bare->encoded_data[r][c >> 3] >> (c & 7)) & 1))
                return false;
    return true;
}

// The floor must stand for the case: the same encodes of the same symbol, the same pixels.
QStringList floorFaults(const BenchCase& c, const BenchFloor& floor)
{
    QStringList faults;
    const int before = ZintCalls::encodes;
    const auto painted = deviceFor(c);
    paintCase(c, painted.get());
    const int encodes = ZintCalls::encodes - before;
    if (encodes != c.encodes)
        faults << QStringLiteral("%1 encodes, the floor has %2").arg(encodes).arg(c.encodes);

    ZintWrapper wrapper;
    configureWrapper(&wrapper, c);
    if (!sameSymbol(wrapper, floor.encodeBare().get()))
        faults << QStringLiteral("the bare encode gives another symbol");

    if (floor.rectCount() + floor.pathCount() < 2)
        faults << QStringLiteral("nothing painted but the background");
    const auto replayed = deviceFor(c);
    floor.run(replayed.get());
    if (imageOf(*painted, c.entry) != imageOf(*replayed, c.entry))
        faults << QStringLiteral("the floor paints other pixels");
    return faults;
}

bool checkFloors(const std::vector<BenchCase>& cases, const std::vector<BenchFloor>& floors)
{
    bool sound = true;
    for (size_t i = 0; i < cases.size(); ++i) {
        for (const QString& fault : floorFaults(cases[i], floors[i])) {
            std::fprintf(stderr, "varnel-bench: %s: %s\n", qUtf8Printable(cases[i].name),
                         qUtf8Printable(fault));
            sound = false;
        }
    }
    return sound;
}

// Repetitions in random order, for the benchmarks that take no turns in rounds, unless the
// iterations are counted; flags given on the command line come later and win.
std::vector<char*> withDefaultFlags(int argc, char** argv, bool counted)
{
    static char repetitions[] = "--benchmark_repetitions=5";
    static char minTime[] = "--benchmark_min_time=0.2";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments = {argv[0]};
    if (!counted) {
        arguments.push_back(repetitions);
        arguments.push_back(minTime);
        arguments.push_back(interleaving);
    }
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    arguments.push_back(nullptr);
    return arguments;
}

bool takeFlag(int* argc, char** argv, const char* flag)
{
    for (int i = 1; i < *argc; ++i) {
        if (std::strcmp(argv[i], flag) == 0) {
            std::copy(argv + i + 1, argv + *argc + 1, argv + i);
            --*argc;
            return true;
        }
    }
    return false;
}

// The count a flag of the form --name=N gives, taken out of the arguments; 0 without one.
int takeCount(int* argc, char** argv, const char* prefix)
{
    const size_t length = std::strlen(prefix);
    for (int i = 1; i < *argc; ++i) {
        if (std::strncmp(argv[i], prefix, length) == 0) {
            const int count = std::max(0, std::atoi(argv[i] + length));
            std::copy(argv + i + 1, argv + *argc + 1, argv + i);
            --*argc;
            return count;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A child of the peak-memory measurement: one painting, then exit.
    static const char kPeakFlag[] = "--paint-peak=";
    if (argc == 2 && std::strncmp(argv[1], kPeakFlag, sizeof kPeakFlag - 1) == 0)
        return paintPeakImage(QString::fromLocal8Bit(argv[1] + sizeof kPeakFlag - 1));
    const bool smoke = takeFlag(&argc, argv, "--smoke");
    const int iterations = smoke ? 1 : takeCount(&argc, argv, "--iterations=");
    // Measured first: a child's peak counts the memory this process had when it spawned it.
    const RenderPeaks peaks =
        measureRenderPeaks(QStringLiteral(VARNEL_RENDER_TOOL), QStringLiteral(VARNEL_BENCH_CARD),
                           QStringLiteral("/proc/self/exe"));
    QGuiApplication app(argc, argv);
    std::vector<char*> arguments = withDefaultFlags(argc, argv, iterations > 0);
    int count = int(arguments.size()) - 1;
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 2;

    const std::vector<BenchCase> cases = benchCases();
    std::vector<BenchFloor> floors;
    for (const BenchCase& c : cases)
        floors.emplace_back(c);
    for (size_t i = 0; i < cases.size(); ++i)
        registerCase(cases[i], floors[i], iterations);
    const std::vector<ImageCase> images = imageCases();
    registerImageCases(images, iterations);
    registerQuickCase(iterations);

    TableReporter table(cases, images);
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    std::printf("%s\n", qUtf8Printable(peakMemoryReport(peaks)));
    if (smoke && !checkFloors(cases, floors))
        return 1;
    if (smoke) {
        const QStringList faults = imageFloorFaults() + quickCaseFaults();
        for (const QString& fault : faults)
            std::fprintf(stderr, "varnel-bench: %s\n", qUtf8Printable(fault));
        if (!faults.isEmpty())
            return 1;
    }
    return 0;
}
