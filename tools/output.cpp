// SPDX-License-Identifier: BSD-3-Clause
#include "output.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <cmath>
#include <cstdlib>
#include <sys/stat.h>

namespace
{

// One drawing unit is one point on a PDF page: Qt gives pages whole numbers of points, so the
// page is then exactly the area. Text sized in pixels keeps its size in units.
constexpr int kPdfResolution = 72;

QString cannotWrite(const QString& path, const QString& reason)
{
    return QStringLiteral("cannot write %1: %2").arg(path, reason);
}

// The format the suffix names: "pdf", a raster format Qt writes, "png" for none, or empty.
QByteArray formatOf(const QString& path)
{
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (suffix.isEmpty())
        return QByteArrayLiteral("png");
    if (suffix == "pdf" || suffix == "svg" ||
        QImageWriter::supportedImageFormats().contains(suffix))
        return suffix;
    return {};
}

// Device and inode, so that a hard link or a symbolic link to the input is the input too.
bool isSameFile(const QString& input, const QString& output)
{
    struct stat in = {};
    struct stat out = {};
    if (stat(QFile::encodeName(input).constData(), &in) != 0 ||
        stat(QFile::encodeName(output).constData(), &out) != 0)
        return false;
    return in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

// Allocated here rather than by QImage, which warns when memory runs out.
QImage allocateImage(const QSize& size)
{
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    void* bits = std::malloc(size_t(bytesPerLine) * size_t(size.height()));
    if (!bits)
        return {};
    return QImage(
        static_cast<uchar*>(bits), size.width(), size.height(), bytesPerLine,
        QImage::Format_ARGB32_Premultiplied, [](void* data) { std::free(data); }, bits);
}

// The whole file goes to a temporary beside the output, which replaces the output only when
// every byte reached it: a short write (a file-size limit, a full disk) fails the commit.
bool saveWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = cannotWrite(path, file.errorString());
        return false;
    }
    if (file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return true;
    file.cancelWriting();
    *error = cannotWrite(path, QStringLiteral("not all of its %1 bytes could be written (a full "
                                              "disk or a file-size limit); it is left as it was")
                                   .arg(bytes.size()));
    return false;
}

bool paintPdf(QIODevice* device, const QSize& size, const PaintArea& paint)
{
    QPdfWriter writer(device);
    writer.setResolution(kPdfResolution);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(QPageSize(QSizeF(size), QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setCreator(QStringLiteral("varnel-render"));
    QPainter painter(&writer);
    paint(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return painter.end();
}

bool paintSvg(QIODevice* device, const QSize& size, const PaintArea& paint)
{
    QSvgGenerator generator;
    generator.setOutputDevice(device);
    generator.setResolution(kPdfResolution);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    QPainter painter(&generator);
    paint(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return painter.end();
}

bool paintRaster(QIODevice* device, const QByteArray& format, const QSize& size, int dpi,
                 const PaintArea& paint, QString* error)
{
    QImage image = allocateImage(size);
    if (image.isNull()) {
        *error = QStringLiteral("not enough memory for a %1x%2 image")
                     .arg(size.width())
                     .arg(size.height());
        return false;
    }
    image.fill(Qt::transparent);
    if (dpi > 0) {
        const int dotsPerMetre = int(std::lround(dpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
    }
    QPainter painter(&image);
    paint(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    QImageWriter writer(device, format);
    if (writer.write(image))
        return true;
    *error = QStringLiteral("cannot encode the image: %1").arg(writer.errorString());
    return false;
}

} // namespace

bool checkOutput(const QString& output, const QString& input, QString* error)
{
    if (output.isEmpty()) {
        *error = QStringLiteral("the output file name is empty");
        return false;
    }
    if (!input.isEmpty() && isSameFile(input, output)) {
        *error = QStringLiteral("output %1 is the input; refusing to overwrite it").arg(output);
        return false;
    }
    // A device, a pipe or a directory is not replaced by a file.
    const QFileInfo existing(output);
    if (existing.exists() && !existing.isFile()) {
        *error = QStringLiteral("cannot write %1: not a regular file").arg(output);
        return false;
    }
    if (formatOf(output).isEmpty()) {
        *error = QStringLiteral("cannot write %1: no writer for the suffix '%2'; use .pdf, .svg, "
                                ".png or another image format Qt writes")
                     .arg(output, QFileInfo(output).suffix());
        return false;
    }
    return true;
}

bool isRasterOutput(const QString& path)
{
    const QByteArray format = formatOf(path);
    return format != "pdf" && format != "svg";
}

bool writeOutput(const QString& path, const QSize& size, int dpi, const PaintArea& paint,
                 QString* error)
{
    if (!checkOutput(path, QString(), error))
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QByteArray format = formatOf(path);
    if (format == "pdf") {
        if (!paintPdf(&buffer, size, paint)) {
            *error = cannotWrite(path, QStringLiteral("the PDF could not be finished"));
            return false;
        }
    } else if (format == "svg") {
        if (!paintSvg(&buffer, size, paint)) {
            *error = cannotWrite(path, QStringLiteral("the SVG could not be finished"));
            return false;
        }
    } else if (!paintRaster(&buffer, format, size, dpi, paint, error)) {
        return false;
    }
    return saveWhole(path, bytes, error);
}
