// SPDX-License-Identifier: BSD-3-Clause
#include "printing.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtMath>
#include <cmath>

// Paints a page into a PDF or SVG held in memory and turns such documents back into grey images
// whose ink can be measured. pdfOf and svgOf run the caller's paint function and end the painter
// before returning, since the document is only complete once painting has ended. rasterisePdf goes
// through temporary files and an external program, while rasteriseSvg renders in process.
QByteArray pdfOf(QSizeF pageMM, int resolution, const PaintPage& paint)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(resolution);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(QPageSize(pageMM, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    QPainter painter(&writer);
    paint(&painter);
    painter.end();
    return bytes;
}

QByteArray svgOf(QSizeF sizeMM, int resolution, const PaintPage& paint)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setResolution(resolution);
    // Rounding up keeps a fractional last dot: 10 mm at 300 dpi is 118.11 dots and becomes 119.
    const QSize dots(qCeil(pixelsOf(sizeMM.width(), resolution)),
                     qCeil(pixelsOf(sizeMM.height(), resolution)));
    generator.setSize(dots);
    // A view box equal to the size in dots makes one painter unit one dot.
    generator.setViewBox(QRect(QPoint(0, 0), dots));
    QPainter painter(&generator);
    paint(&painter);
    painter.end();
    return bytes;
}

QImage rasterisePdf(const QByteArray& pdf, int dpi, Rasteriser rasteriser)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("in.pdf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    // Closing flushes buffered bytes, so the external program reads the whole file.
    file.close();
    QProcess process;
    // With -singlefile the output is named out.png, without a page number, which is the name
    // loaded below.
    process.start(rasteriser == Rasteriser::Pdftoppm ? QStringLiteral("pdftoppm")
                                                     : QStringLiteral("pdftocairo"),
                  {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                   QStringLiteral("-png"), QStringLiteral("-singlefile"), file.fileName(),
                   dir.filePath(QStringLiteral("out"))});
    // A program that cannot be started fails here too, as waitForFinished then returns false.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QImage(dir.filePath(QStringLiteral("out.png")))
        .convertToFormat(QImage::Format_Grayscale8);
}

QImage rasteriseSvg(const QByteArray& svg, int dpi, bool antialiased)
{
    static const QRegularExpression size(
        QStringLiteral("<svg[^>]*width=\"([0-9.]+)mm\"[^>]*height=\"([0-9.]+)mm\""));
    const QRegularExpressionMatch match = size.match(QString::fromUtf8(svg));
    if (!match.hasMatch())
        return {};
    const QSizeF mm(match.captured(1).toDouble(), match.captured(2).toDouble());
    QImage image(qCeil(pixelsOf(mm.width(), dpi)), qCeil(pixelsOf(mm.height(), dpi)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QSvgRenderer renderer(svg);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    // The target is the exact size, not the rounded-up image, so the drawing is not stretched.
    renderer.render(&painter, QRectF(0, 0, pixelsOf(mm.width(), dpi), pixelsOf(mm.height(), dpi)));
    painter.end();
    return image.convertToFormat(QImage::Format_Grayscale8);
}

QRect darkBounds(const QImage& image)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    // Stays null when no pixel is darker than the threshold.
    QRect bounds;
    for (int y = 0; y < gray.height(); ++y)
        for (int x = 0; x < gray.width(); ++x)
            if (gray.constScanLine(y)[x] < 128)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}
