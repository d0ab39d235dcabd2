// SPDX-License-Identifier: BSD-3-Clause
#include "output.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace
{

// One drawing unit is one point on a PDF page: Qt gives pages whole numbers of points, so the
// page is then exactly the area. Text sized in pixels keeps its size in units.
constexpr int kPdfResolution = 72;

QString cannotWrite(const QString& path, const QString& reason)
{
    return QStringLiteral("cannot write %1: %2").arg(path, reason);
}

bool writePdf(const QString& path, const QSize& size, const PaintArea& paint, QString* error)
{
    // Opened here first: QPdfWriter reports an unwritable file only as a Qt warning.
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly)) {
        *error = cannotWrite(path, probe.errorString());
        return false;
    }
    probe.close();
    QPdfWriter writer(path);
    writer.setResolution(kPdfResolution);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(QPageSize(QSizeF(size), QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setCreator(QStringLiteral("varnel-render"));
    QPainter painter(&writer);
    paint(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    if (painter.end())
        return true;
    QFile::remove(path);
    *error = cannotWrite(path, QStringLiteral("the PDF could not be finished"));
    return false;
}

bool writeRaster(const QString& path, const QSize& size, const PaintArea& paint, QString* error)
{
    QImageWriter writer(path);
    if (QFileInfo(path).suffix().isEmpty())
        writer.setFormat("png");
    if (!writer.canWrite()) {
        *error = cannotWrite(path, writer.errorString());
        return false;
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    if (!writer.write(image)) {
        *error = cannotWrite(path, writer.errorString());
        return false;
    }
    return true;
}

} // namespace

bool writeOutput(const QString& path, const QSize& size, const PaintArea& paint, QString* error)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return writePdf(path, size, paint, error);
    return writeRaster(path, size, paint, error);
}
