// SPDX-License-Identifier: BSD-3-Clause
#include "peakmemory.h"

#include <QPixmap>
#include <QTemporaryDir>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

long renderPeakKiB(const QString& tool, const QString& card, int side)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return -1;
    const QByteArray program = tool.toLocal8Bit();
    const QByteArray size = QByteArray::number(side);
    const QByteArray output = dir.filePath(QStringLiteral("card.png")).toLocal8Bit();
    const QByteArray input = card.toLocal8Bit();
    std::vector<char*> argv = {const_cast<char*>(program.constData()),
                               const_cast<char*>("--size"),
                               const_cast<char*>(size.constData()),
                               const_cast<char*>("-o"),
                               const_cast<char*>(output.constData()),
                               const_cast<char*>(input.constData()),
                               nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.constData(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    struct rusage usage = {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

RenderPeaks measureRenderPeaks(const QString& tool, const QString& card)
{
    RenderPeaks peaks;
    peaks.card = renderPeakKiB(tool, card, 1200);
    peaks.baseline = renderPeakKiB(tool, card, 1);
    return peaks;
}

QString peakMemoryReport(const RenderPeaks& peaks)
{
    if (peaks.card < 0 || peaks.baseline < 0)
        return QStringLiteral("varnel-render did not run: no memory figures");
    const long pixmap = long(QPixmap(1200, 1200).depth()) / 8 * 1200 * 1200 / 1024;
    const long budget = peaks.baseline + pixmap;
    return QStringLiteral("varnel-render 1200x1200 peak %1 KiB; 1x1 baseline %2 KiB + pixmap "
                          "%3 KiB = %4 KiB; ratio %5")
        .arg(peaks.card)
        .arg(peaks.baseline)
        .arg(pixmap)
        .arg(budget)
        .arg(double(peaks.card) / double(budget), 0, 'f', 2);
}
