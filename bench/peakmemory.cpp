// SPDX-License-Identifier: BSD-3-Clause
#include "peakmemory.h"

#include <QPixmap>
#include <QTemporaryDir>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

// Runs programs as child processes, one after another, and turns the peak memory the kernel
// reports for each into two lines of text. Measuring fills a RenderPeaks whose fields stay -1
// where a child failed, and the report checks for those before it divides. Measuring needs no
// QGuiApplication, but the report creates a QPixmap and so must run while one exists.
extern char** environ;

long peakKiB(const QByteArray& program, const QByteArrayList& arguments)
{
    // The pointers borrow the callers' byte arrays, which outlive the spawn; the list must end in
    // a null pointer.
    std::vector<char*> argv = {const_cast<char*>(program.constData())};
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.constData(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    struct rusage usage = {};
    // wait4 gives the usage of this one child, where RUSAGE_CHILDREN would give the largest of all
    // children waited for so far.
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

namespace
{
// The smallest image the tool paints the card's QR code into, a pixel a module, whose bytes are
// few: Qt's own share.
constexpr int kBaselineSide = 64;

long renderPeakKiB(const QString& tool, const QString& card, int side)
{
    // Removed with the image on return, by which time peakKiB has waited for the tool to exit.
    QTemporaryDir dir;
    if (!dir.isValid())
        return -1;
    const QByteArray output = dir.filePath(QStringLiteral("card.png")).toLocal8Bit();
    return peakKiB(tool.toLocal8Bit(),
                   {"--size", QByteArray::number(side), "-o", output, card.toLocal8Bit()});
}
} // namespace

RenderPeaks measureRenderPeaks(const QString& tool, const QString& card, const QString& self)
{
    RenderPeaks peaks;
    peaks.card = renderPeakKiB(tool, card, 1200);
    peaks.baseline = renderPeakKiB(tool, card, kBaselineSide);
    peaks.barcode = peakKiB(self.toLocal8Bit(), {"--paint-peak=barcode"});
    peaks.fontless = peakKiB(self.toLocal8Bit(), {"--paint-peak=floor"});
    return peaks;
}

QString peakMemoryReport(const RenderPeaks& peaks)
{
    QString report;
    if (peaks.card < 0 || peaks.baseline < 0) {
        report = QStringLiteral("varnel-render did not run: no memory figures");
    } else {
        // At a depth of 32 bits: 4 * 1200 * 1200 / 1024 = 5625 KiB. With a baseline of 30000 the
        // budget is 35625, and a card peak of 40000 gives the ratio 1.12.
        const long pixmap = long(QPixmap(1200, 1200).depth()) / 8 * 1200 * 1200 / 1024;
        const long budget = peaks.baseline + pixmap;
        // Each arg() fills the lowest-numbered marker left, so the side comes last and fills both
        // %6.
        report = QStringLiteral("varnel-render 1200x1200 peak %1 KiB; %6x%6 baseline %2 KiB + "
                                "pixmap %3 KiB = %4 KiB; ratio %5")
                     .arg(peaks.card)
                     .arg(peaks.baseline)
                     .arg(pixmap)
                     .arg(budget)
                     .arg(double(peaks.card) / double(budget), 0, 'f', 2)
                     .arg(kBaselineSide);
    }
    // Judged apart from the render tool's figures, so either half can fail and the other still be
    // reported.
    if (peaks.barcode < 0 || peaks.fontless < 0)
        return report + QStringLiteral("\nQR code without text: the peak programs did not run");
    return report + QStringLiteral("\nQR code without text, 1200x1200: VarnelBarcode peak %1 KiB; "
                                   "a Qt program painting it without fonts %2 KiB; ratio %3")
                        .arg(peaks.barcode)
                        .arg(peaks.fontless)
                        .arg(double(peaks.barcode) / double(peaks.fontless), 0, 'f', 3);
}
