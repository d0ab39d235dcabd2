// SPDX-License-Identifier: BSD-3-Clause
#include "output.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// One drawing unit is one point on a PDF page: Qt gives pages whole numbers of points, so the
// page is then exactly the area. Text sized in pixels keeps its size in units.
constexpr int kPdfResolution = 72;
// Icons hold at most this many pixels a side; Qt scales a larger image down to it.
constexpr int kMaxIconSide = 256;
// Qt 5 holds at most 2^31 - 1 bytes in a QByteArray, headers included.
constexpr qint64 kMaxFileBytes = INT_MAX - (1 << 20);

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

// The formats Qt writes with transparency; the others (JPEG, BMP, PPM, PBM, XBM...) would turn a
// transparent background black or drop it.
bool keepsTransparency(const QByteArray& format)
{
    static const QList<QByteArray> formats = {"png", "ico", "cur", "xpm", "tif", "tiff", "webp"};
    return formats.contains(format);
}

// The writers of these formats convert the whole image to grey first, with threads that may not
// start when memory is short; the tool makes the grey image itself.
bool isGrey(const QByteArray& format)
{
    return format == "pgm";
}

bool isIcon(const QByteArray& format)
{
    return format == "ico" || format == "cur";
}

bool statOf(const QString& path, struct stat* info)
{
    return stat(QFile::encodeName(path).constData(), info) == 0;
}

// Device and inode, so that a hard link or a symbolic link to the input is the input too.
bool isSameFile(const struct stat& in, const QString& output)
{
    struct stat out = {};
    return statOf(output, &out) && in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

bool isInput(const QString& input, const QString& output)
{
    struct stat in = {};
    if (input == QLatin1String("-"))
        return fstat(STDIN_FILENO, &in) == 0 && S_ISREG(in.st_mode) && isSameFile(in, output);
    return !input.isEmpty() && statOf(input, &in) && isSameFile(in, output);
}

// Allocated here rather than by QImage, which warns when memory runs out.
QImage allocateImage(const QSize& size, QImage::Format format)
{
    const int depth = format == QImage::Format_Grayscale8 ? 1 : 4;
    const qsizetype bytesPerLine = (qsizetype(size.width()) * depth + 3) / 4 * 4;
    void* bits = std::malloc(size_t(bytesPerLine) * size_t(size.height()));
    if (!bits)
        return {};
    return QImage(
        static_cast<uchar*>(bits), size.width(), size.height(), bytesPerLine, format,
        [](void* data) { std::free(data); }, bits);
}

// The image in grey, as Qt converts it; null when there is not enough memory.
QImage greyImage(const QImage& image)
{
    QImage grey = allocateImage(image.size(), QImage::Format_Grayscale8);
    if (grey.isNull())
        return grey;
    grey.setDotsPerMeterX(image.dotsPerMeterX());
    grey.setDotsPerMeterY(image.dotsPerMeterY());
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* to = grey.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            to[x] = uchar(qGray(from[x]));
    }
    return grey;
}

// An in-memory file that refuses to grow past its bound, or when memory runs out, as a full disk
// would: the writer then fails instead of the tool.
class BoundedBuffer : public QBuffer
{
public:
    BoundedBuffer(QByteArray* bytes, qint64 bound) : QBuffer(bytes), bound(bound) {}
    bool full = false;

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        if (pos() + length > bound) {
            full = true;
            return -1;
        }
        try {
            return QBuffer::writeData(data, length);
        } catch (const std::bad_alloc&) {
            full = true;
            return -1;
        }
    }

private:
    qint64 bound;
};

// A file holds the image's pixels and what its format adds; the bound leaves room for formats
// that spend more than the pixels themselves.
qint64 fileBound(const QImage& image)
{
    const qint64 pixels = qint64(image.width()) * image.height();
    return std::min(pixels * 6 + (1 << 20), kMaxFileBytes);
}

// Whether the encoded file reads back as an image of the size painted, as far as Qt's reader
// tells: for the largest images some readers give no size.
bool readsBack(const QByteArray& bytes, const QByteArray& format, const QSize& size)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    if (!reader.canRead())
        return false;
    const QSize read = reader.size();
    return !read.isValid() || read == size;
}

// Some writers first convert the whole image to a format of one byte a pixel or less (grey,
// one bit); where even that much memory is not to be had, Qt would warn and write an empty
// image, so the memory is tried first. Where a writer runs out of memory while it builds the
// file, the allocation fails as a full buffer does.
bool encodes(QImageWriter& writer, const QImage& image, BoundedBuffer* buffer)
{
    void* conversion = std::malloc(size_t(image.width()) * size_t(image.height()));
    if (!conversion) {
        buffer->full = true;
        return false;
    }
    std::free(conversion);
    try {
        return writer.write(image);
    } catch (const std::bad_alloc&) {
        buffer->full = true;
        return false;
    }
}

// A replaced file keeps its owner and group where the user may give them; QSaveFile keeps its
// mode. Changing the owner clears the set-ID bits, so the mode is given again afterwards.
void keepOwner(const QSaveFile& file, const QString& path)
{
    struct stat existing = {};
    if (!statOf(path, &existing) || file.handle() < 0)
        return;
    if (fchown(file.handle(), existing.st_uid, existing.st_gid) != 0 &&
        fchown(file.handle(), uid_t(-1), existing.st_gid) != 0)
        return;
    fchmod(file.handle(), existing.st_mode & 07777);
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
    keepOwner(file, path);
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

bool writeVector(const QString& path, const QByteArray& format, const QSize& size,
                 const PaintArea& paint, QString* error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool painted =
        format == "pdf" ? paintPdf(&buffer, size, paint) : paintSvg(&buffer, size, paint);
    if (!painted) {
        *error = cannotWrite(path, QStringLiteral("the %1 could not be finished")
                                       .arg(QString::fromLatin1(format.toUpper())));
        return false;
    }
    return saveWhole(path, bytes, error);
}

} // namespace

bool checkOutput(const QString& output, const QString& input, QString* error)
{
    if (output.isEmpty()) {
        *error = QStringLiteral("the output file name is empty");
        return false;
    }
    if (isInput(input, output)) {
        *error =
            input == QLatin1String("-")
                ? QStringLiteral("output %1 is what standard input reads; refusing to "
                                 "overwrite it")
                      .arg(output)
                : QStringLiteral("output %1 is the input; refusing to overwrite it").arg(output);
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

bool checkImageSize(const QString& path, const QSize& size, QString* error)
{
    if (!isIcon(formatOf(path)) || (size.width() <= kMaxIconSide && size.height() <= kMaxIconSide))
        return true;
    *error = cannotWrite(path, QStringLiteral("an icon holds at most %1x%1 pixels, and the image "
                                              "is %2x%3; use .png")
                                   .arg(kMaxIconSide)
                                   .arg(size.width())
                                   .arg(size.height()));
    return false;
}

QImage blankImage(const QString& path, const QSize& size, QString* error, Coverage coverage)
{
    const bool transparent = coverage == Coverage::Partial && keepsTransparency(formatOf(path));
    QImage image = allocateImage(size, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) {
        *error = QStringLiteral("not enough memory for a %1x%2 image")
                     .arg(size.width())
                     .arg(size.height());
        return image;
    }
    image.fill(transparent ? Qt::transparent : Qt::white);
    return image;
}

bool writeImage(const QString& path, const QImage& image, QString* error)
{
    if (!checkOutput(path, QString(), error) || !checkImageSize(path, image.size(), error))
        return false;
    const QByteArray format = formatOf(path);
    QByteArray bytes;
    BoundedBuffer buffer(&bytes, fileBound(image));
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    const QImage written = isGrey(format) ? greyImage(image) : image;
    if (written.isNull() || !encodes(writer, written, &buffer)) {
        *error = buffer.full || written.isNull()
                     ? QStringLiteral("not enough memory to encode the %1x%2 image as %3")
                           .arg(image.width())
                           .arg(image.height())
                           .arg(QString::fromLatin1(format))
                     : QStringLiteral("cannot encode the image: %1").arg(writer.errorString());
        return false;
    }
    buffer.close();
    if (!readsBack(bytes, format, image.size())) {
        *error = cannotWrite(path, QStringLiteral("the encoded %1 does not read back as the "
                                                  "%2x%3 image painted")
                                       .arg(QString::fromLatin1(format))
                                       .arg(image.width())
                                       .arg(image.height()));
        return false;
    }
    return saveWhole(path, bytes, error);
}

bool writeOutput(const QString& path, const QSize& size, int dpi, const PaintArea& paint,
                 QString* error)
{
    if (!checkOutput(path, QString(), error))
        return false;
    const QByteArray format = formatOf(path);
    if (!isRasterOutput(path))
        return writeVector(path, format, size, paint, error);
    if (!checkImageSize(path, size, error))
        return false;
    QImage image = blankImage(path, size, error);
    if (image.isNull())
        return false;
    if (dpi > 0) {
        const int dotsPerMetre = int(std::lround(dpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
    }
    QPainter painter(&image);
    paint(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return writeImage(path, image, error);
}
