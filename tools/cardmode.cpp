// SPDX-License-Identifier: BSD-3-Clause
#include "cardmode.h"

#include "output.h"
#include "varnel.h"
#include "varnelbarcode.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <cstdio>

namespace
{

bool cannotRead(const QString& path, const QFile& file, QString* error)
{
    *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    return false;
}

// Valid UTF-8 is what decodes and encodes back to the same bytes, since the decoder replaces
// every invalid or cut-off sequence. It also drops a leading byte-order mark, which is therefore
// left out of the comparison.
bool isUtf8(const QByteArray& bytes)
{
    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray text = bytes.startsWith(bom) ? bytes.mid(bom.size()) : bytes;
    return QString::fromUtf8(text).toUtf8() == text;
}

// A vCard is text: a NUL byte or bytes that are not UTF-8 are refused, not cut or replaced.
bool checkText(const QString& path, const QByteArray& bytes, QString* error)
{
    const int nul = bytes.indexOf('\0');
    if (nul >= 0) {
        *error =
            QStringLiteral("%1 has a NUL byte at offset %2; a vCard is text").arg(path).arg(nul);
        return false;
    }
    if (!isUtf8(bytes)) {
        *error = QStringLiteral("%1 is not UTF-8 text").arg(path);
        return false;
    }
    return true;
}

bool openInput(const QString& path, bool stdinClosed, QFile* file, QString* error)
{
    if (path == QLatin1String("-")) {
        if (stdinClosed) {
            *error = QStringLiteral("standard input is closed; give a vCard file or pipe one in");
            return false;
        }
        return file->open(stdin, QIODevice::ReadOnly) || cannotRead(path, *file, error);
    }
    if (!QFileInfo::exists(path)) {
        *error = QStringLiteral("no such file: %1").arg(path);
        return false;
    }
    if (QFileInfo(path).isDir()) {
        *error = QStringLiteral("%1 is a directory, not a vCard file").arg(path);
        return false;
    }
    file->setFileName(path);
    return file->open(QIODevice::ReadOnly) || cannotRead(path, *file, error);
}

// The card's QR code, as the entry encodes it: its text as UTF-8, no quiet zone.
VarnelBarcode cardSymbol(const QByteArray& card)
{
    VarnelBarcode symbol(VarnelBarcode::Symbology::QrCode);
    symbol.setText(QString::fromUtf8(card));
    symbol.setQuietZoneEnabled(false);
    return symbol;
}

// The entry fills a pixmap along its longer side, so only a square one holds the whole symbol;
// in a raster file each module must be a pixel at least.
bool checkCardSize(const QString& output, const QSize& size, int modules, QString* error)
{
    if (size.width() != size.height()) {
        *error = QStringLiteral("a card's QR code is square: a %1x%2 image would cut it; give "
                                "--size N")
                     .arg(size.width())
                     .arg(size.height());
        return false;
    }
    if (isRasterOutput(output) && size.width() < modules) {
        *error = QStringLiteral("the card's QR code has %1 modules a side: in a %2x%2 image they "
                                "would be narrower than a pixel; give --size %1 or more")
                     .arg(modules)
                     .arg(size.width());
        return false;
    }
    return checkImageSize(output, size, error);
}

// Through the entry itself: it paints a pixmap, which holds the image the tool allocated. The
// entry paints every pixel, opaque, so the image needs no alpha channel.
bool writeCardImage(const QByteArray& card, const QSize& size, const QString& output,
                    QString* error)
{
    QImage image = blankImage(output, size, error, Coverage::Whole);
    if (image.isNull())
        return false;
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    if (pixmap.isNull()) {
        *error = QStringLiteral("not enough memory for a %1x%2 image")
                     .arg(size.width())
                     .arg(size.height());
        return false;
    }
    Varnel::generateVarnel(QString::fromUtf8(card), &pixmap);
    return writeImage(output, pixmap.toImage(), error);
}

} // namespace

bool readCard(const QString& path, bool stdinClosed, QByteArray* card, QString* error)
{
    QFile file;
    if (!openInput(path, stdinClosed, &file, error))
        return false;
    *card = file.read(kMaxCardBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return cannotRead(path, file, error);
    if (card->size() > kMaxCardBytes) {
        *error = QStringLiteral("%1 holds more than %2 bytes; a QR code holds at most 7089 digits "
                                "or 2953 bytes")
                     .arg(path)
                     .arg(kMaxCardBytes);
        return false;
    }
    return checkText(path, *card, error);
}

bool renderCard(const QByteArray& card, const QSize& size, const QString& output, QString* error)
{
    const VarnelBarcode symbol = cardSymbol(card);
    if (!symbol.isValid()) {
        *error = QStringLiteral("libzint cannot encode the data: %1").arg(symbol.errorText());
        return false;
    }
    const int modules = int(symbol.naturalSize(1).width());
    if (!checkCardSize(output, size, modules, error))
        return false;
    if (isRasterOutput(output))
        return writeCardImage(card, size, output, error);
    return writeOutput(
        output, size, 0,
        [&symbol](QPainter* painter, const QRectF& area) { symbol.paint(painter, area); }, error);
}
