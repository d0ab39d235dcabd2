// SPDX-License-Identifier: BSD-3-Clause
// The public barcode class at the edges of what callers give it: devices of any resolution and
// pixel ratio, painters that scale far or lay out right to left, content that cannot be encoded
// as given, and the quiet zones of EAN and UPC.

#include "measures_p.h"
#include "painting.h"
#include "printing.h"
#include "readers.h"
#include "samples.h"
#include "varnelbarcode.h"

#include <QGuiApplication>
#include <QPainter>
#include <QtTest>
#include <cmath>
#include <sys/mman.h>

using Symbology = VarnelBarcode::Symbology;
Q_DECLARE_METATYPE(Symbology)

namespace
{

QImage transparentImage(QSize size, int dpi = 0)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (dpi > 0) {
        image.setDotsPerMeterX(qRound(dpi / kMillimetresPerInch * 1000));
        image.setDotsPerMeterY(qRound(dpi / kMillimetresPerInch * 1000));
    }
    return image;
}

// Every pixel that the painting changed on a transparent image.
QRect inkBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 0)
                bounds |= QRect(x, y, 1, 1);
    }
    return bounds;
}

// Where a painting is made: a raster image or a PDF page, of a resolution, painted at a module
// width in the painter's units or in millimetres.
enum class Target { Image600, Image600MM, Pdf1200, Pdf1200MM };

struct Painted {
    QImage image;   // the painting at 600 dpi, a PDF page rasterised
    QRectF natural; // where the natural size says the symbol lies, in its pixels
};

// The symbol painted at (2 mm, 2 mm), and the rectangle its natural size gives.
Painted paintOn(Target target, const VarnelBarcode& barcode)
{
    const QPointF cornerMM(2, 2);
    const double moduleMM = 0.5;
    const bool mm = target == Target::Image600MM || target == Target::Pdf1200MM;
    const bool pdf = target == Target::Pdf1200 || target == Target::Pdf1200MM;
    const int dpi = pdf ? 1200 : 600;
    const double unitsPerMM = (mm ? 96 : dpi) / kMillimetresPerInch;
    const double module = moduleMM * unitsPerMM;
    const QSizeF natural =
        mm ? barcode.naturalSizeMM(moduleMM) * unitsPerMM : barcode.naturalSize(module);
    const auto paint = [&](QPainter* painter) {
        const QPointF corner = cornerMM * dpi / kMillimetresPerInch;
        if (mm)
            barcode.paintMM(painter, corner, moduleMM);
        else
            barcode.paint(painter, corner, module);
    };
    const QSizeF pageMM(natural.width() / unitsPerMM + 10, natural.height() / unitsPerMM + 10);
    constexpr int kResultDpi = 600;
    const double perMM = kResultDpi / kMillimetresPerInch;
    const QRectF rect(cornerMM * perMM, natural * (perMM / unitsPerMM));
    if (pdf)
        return {rasterisePdf(pdfOf(pageMM, dpi, paint), kResultDpi), rect};
    QImage image = transparentImage((pageMM * perMM).toSize(), dpi);
    QPainter painter(&image);
    paint(&painter);
    painter.end();
    return {image, rect};
}

// The bounds of what was painted: dark pixels of a rasterised page, any of an image.
QRect paintedBounds(const QImage& image)
{
    return image.hasAlphaChannel() ? inkBounds(image) : darkBounds(image);
}

// An image of logical size at a device pixel ratio, every pixel transparent.
QImage imageAtRatio(QSize logical, qreal ratio)
{
    QImage image = transparentImage((QSizeF(logical) * ratio).toSize());
    image.setDevicePixelRatio(ratio);
    return image;
}

// How a painter is set up before the barcode paints with it.
using Setup = std::function<void(QPainter*)>;

QImage paintedWith(const VarnelBarcode& barcode, QSize size, const Setup& setup, const QRectF& rect)
{
    QImage image = transparentImage(size);
    QPainter painter(&image);
    setup(&painter);
    barcode.paint(&painter, rect);
    return image;
}

// Content that a barcode is given, and what a reader must find when the barcode keeps it.
struct Content {
    std::function<void(VarnelBarcode*)> set;
    QString kept; // null: the content cannot be kept, only refused
    std::function<bool(const VarnelBarcode&)> readsBack;
};

// Memory of size bytes of which only the first page may be read: a barcode that reads more of
// data it refuses faults.
class Untouchable
{
public:
    explicit Untouchable(qint64 size) : size(size)
    {
        base = mmap(nullptr, size_t(size), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                    -1, 0);
        if (base != MAP_FAILED)
            mprotect(base, 4096, PROT_READ | PROT_WRITE);
    }
    ~Untouchable()
    {
        if (base != MAP_FAILED)
            munmap(base, size_t(size));
    }
    bool isValid() const { return base != MAP_FAILED; }
    char* data() const { return static_cast<char*>(base); }

private:
    qint64 size;
    void* base;
};

} // namespace

Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Content)

class TestBarcodeEdges : public QObject
{
    Q_OBJECT

private slots:
    void pointSizedTextIsDrawnAsMeasured_data()
    {
        QTest::addColumn<Target>("target");
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<QString>("text");
        const QVector<QPair<Target, QByteArray>> targets = {
            {Target::Image600, "600 dpi image"},
            {Target::Image600MM, "600 dpi image in millimetres"},
            {Target::Pdf1200, "1200 dpi PDF"},
            {Target::Pdf1200MM, "1200 dpi PDF in millimetres"},
        };
        for (const auto& t : targets) {
            QTest::newRow(t.second + ", Code 128") << t.first << Symbology::Code128 << "Varnel";
            QTest::newRow(t.second + ", EAN-13") << t.first << Symbology::Ean << "400638133393";
            QTest::newRow(t.second + ", EAN-8") << t.first << Symbology::Ean << "9638507";
        }
    }

    // A font in points counts 96 drawing units an inch on every device, as its measures without
    // a device do: 12 points paint as 16 pixels, within the natural size.
    void pointSizedTextIsDrawnAsMeasured()
    {
        QFETCH(Target, target);
        QFETCH(Symbology, symbology);
        QFETCH(QString, text);
        VarnelBarcode barcode(symbology, text);
        barcode.setBackgroundColor(Qt::transparent);
        barcode.setBarHeight(20);
        barcode.setShowQuietZoneMarks(true);
        // The natural size at the module width asked for, which snapping would round.
        barcode.setPixelSnapping(VarnelBarcode::PixelSnapping::Never);
        QFont pixels(QStringLiteral("DejaVu Sans"));
        pixels.setPixelSize(16);
        barcode.setTextFont(pixels);
        const QImage expected = paintOn(target, barcode).image;
        barcode.setTextFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        const Painted points = paintOn(target, barcode);
        const QRect ink = paintedBounds(points.image);
        QVERIFY2(points.natural.adjusted(-1, -1, 1, 1).contains(QRectF(ink)),
                 qPrintable(describe(ink) + " outside " + describe(points.natural)));
        QCOMPARE(points.image, expected);
    }

    // A repaint on a device of another resolution, however alike otherwise, draws its text at
    // that device's resolution rather than replaying the last painting's.
    void repaintOnAnotherResolutionDrawsItsText()
    {
        VarnelBarcode barcode(Symbology::Code128, QStringLiteral("Varnel"));
        barcode.setTextFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        const auto paintedAt = [&](int dpi) {
            QImage image = transparentImage(QSize(300, 120), dpi);
            QPainter painter(&image);
            barcode.paint(&painter, QRectF(0, 0, 300, 120));
            return image;
        };
        // Text is as large at every resolution, so each painting is the first one's.
        const QImage first = paintedAt(96);
        // Painted again in the same place, the painting is kept for the repaints after it.
        QCOMPARE(paintedAt(96), first);
        QCOMPARE(paintedAt(600), first);
        QCOMPARE(paintedAt(96), first);
    }

    void farScalingPaintersGetTheLargestSymbol_data()
    {
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QRectF>("rect");
        const QRectF device(10, 10, 280, 180);
        const Setup scaled = [](QPainter* p) { p->scale(1e-6, 1e-6); };
        // A window as wide for its height as the device: both axes scale alike.
        const Setup window = [](QPainter* p) { p->setWindow(0, 0, 1500000000, 1000000000); };
        const Setup enlarged = [](QPainter* p) { p->scale(1e6, 1e6); };
        const QRectF inWindow(device.topLeft() * 5e6, device.size() * 5e6);
        for (Symbology s : {Symbology::QrCode, Symbology::Code128, Symbology::Pdf417}) {
            const QByteArray name = VarnelBarcode::displayName(s).toUtf8();
            QTest::newRow(name + ", scaled by 1e-6")
                << s << scaled << QRectF(device.topLeft() * 1e6, device.size() * 1e6);
            QTest::newRow(name + ", window of 1.5e9 x 1e9") << s << window << inWindow;
            QTest::newRow(name + ", scaled by 1e6")
                << s << enlarged << QRectF(device.topLeft() * 1e-6, device.size() * 1e-6);
        }
    }

    // However far the painter scales, the symbol fills the rectangle on the device as it does
    // under a painter that does not scale.
    void farScalingPaintersGetTheLargestSymbol()
    {
        QFETCH(Symbology, symbology);
        QFETCH(Setup, setup);
        QFETCH(QRectF, rect);
        VarnelBarcode barcode(symbology, QStringLiteral("Varnel"));
        barcode.setShowText(false);
        barcode.setBackgroundColor(Qt::transparent);
        const QSize size(300, 200);
        const QRect expected = inkBounds(paintedWith(
            barcode, size, [](QPainter*) {}, QRectF(10, 10, 280, 180)));
        QCOMPARE(inkBounds(paintedWith(barcode, size, setup, rect)), expected);
        // At a module width, three device pixels in the painter's units.
        const double perUnit = 280 / rect.width();
        const auto paintedAt = [&](const Setup& with, const QPointF& topLeft, double module) {
            QImage image = transparentImage(size);
            QPainter painter(&image);
            with(&painter);
            barcode.paint(&painter, topLeft, module);
            painter.end();
            return inkBounds(image);
        };
        QCOMPARE(paintedAt(setup, rect.topLeft(), 3 / perUnit),
                 paintedAt([](QPainter*) {}, QPointF(10, 10), 3));
    }

    void pdfOfAnyResolutionIsPainted_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<bool>("inMillimetres");
        for (int resolution : {1, 7, 72, 1200, 100000, 10000000, 1000000000, 2147483647})
            for (bool mm : {false, true})
                QTest::newRow(QByteArray::number(resolution) + (mm ? " dpi, mm" : " dpi"))
                    << resolution << mm;
    }

    void pdfOfAnyResolutionIsPainted()
    {
        QFETCH(int, resolution);
        QFETCH(bool, inMillimetres);
        const VarnelBarcode barcode(Symbology::QrCode, QStringLiteral("Varnel"));
        const double perMM = resolution / kMillimetresPerInch;
        const QByteArray pdf = pdfOf(QSizeF(40, 40), resolution, [&](QPainter* p) {
            if (inMillimetres)
                barcode.paintMM(p, QPointF(5, 5) * perMM, 1);
            else
                barcode.paint(p, QRectF(QPointF(5, 5) * perMM, QSizeF(30, 30) * perMM));
        });
        QCOMPARE(readWithZxing(rasterisePdf(pdf, 150)).text, QStringLiteral("Varnel"));
    }

    void beyondTheRasterReachNothingIsPainted_data()
    {
        QTest::addColumn<int>("call");
        QTest::newRow("into a rectangle") << 0;
        QTest::newRow("at a module width") << 1;
        QTest::newRow("in millimetres") << 2;
    }

    // On an image wider than Qt's raster engine reaches, the barcode paints the whole of what
    // it paints or nothing, never the part up to the reach.
    void beyondTheRasterReachNothingIsPainted()
    {
        QFETCH(int, call);
        VarnelBarcode barcode(Symbology::Code128, QStringLiteral("Varnel"));
        barcode.setBackgroundColor(Qt::darkCyan);
        QImage image = transparentImage(QSize(40000, 24));
        QPainter painter(&image);
        if (call == 0)
            barcode.paint(&painter, QRectF(0, 0, 40000, 24));
        else if (call == 1)
            barcode.paint(&painter, QPointF(0, 0), 300);
        else
            barcode.paintMM(&painter, QPointF(0, 0), 100);
        painter.end();
        const bool near = qAlpha(image.pixel(5, 1)) != 0;
        const bool far = qAlpha(image.pixel(39990, 1)) != 0;
        QCOMPARE(near, far);
    }

    void fractionalPixelRatioStaysInside_data()
    {
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("height");
        for (double height : {41.2, 100.4, 151.4})
            for (Symbology s : {Symbology::Code128, Symbology::Ean, Symbology::QrCode})
                QTest::newRow(VarnelBarcode::displayName(s).toUtf8() + " " +
                              QByteArray::number(height))
                    << s << QString(s == Symbology::Ean ? "400638133393" : "Varnel") << height;
    }

    // At pixel ratio 1.5 a rectangle whose top lies a hair above a device pixel edge holds the
    // painting: no pixel outside those that filling the rectangle itself covers.
    void fractionalPixelRatioStaysInside()
    {
        QFETCH(Symbology, symbology);
        QFETCH(QString, text);
        QFETCH(double, height);
        VarnelBarcode barcode(symbology, text);
        barcode.setBackgroundColor(Qt::transparent);
        for (double below : {1e-9, 1e-6, 1e-3, 0.1}) {
            const QRectF rect(10, (31 - below) / 1.5, 500, height);
            QImage painted = imageAtRatio(QSize(600, 300), 1.5);
            QImage filled = painted;
            QPainter painter(&painted);
            barcode.paint(&painter, rect);
            painter.end();
            painter.begin(&filled);
            painter.fillRect(rect, Qt::black);
            painter.end();
            const QRect ink = inkBounds(painted);
            QVERIFY(!ink.isEmpty());
            QVERIFY2(inkBounds(filled).contains(ink),
                     qPrintable(describe(ink) + " outside " + describe(inkBounds(filled))));
        }
    }

    void rightToLeftPaintsAsLeftToRight_data()
    {
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<bool>("application");
        const struct {
            const char* name;
            Symbology symbology;
            const char* text;
            const char* primary;
        } rows[] = {
            {"EAN-13", Symbology::Ean, "400638133393", ""},
            {"EAN-8", Symbology::Ean, "9638507", ""},
            {"UPC-A", Symbology::UpcA, "72527273070", ""},
            {"UPC-E", Symbology::UpcE, "123456", ""},
            {"EAN composite", Symbology::EanComposite, "[99]1234-abcd", "331234567890"},
            {"Code 128", Symbology::Code128, "Varnel 128", ""},
        };
        for (const auto& r : rows)
            for (bool application : {false, true})
                QTest::newRow(QByteArray(r.name) + (application ? ", application" : ", painter"))
                    << r.symbology << QString(r.text) << QString(r.primary) << application;
    }

    // Digits and quiet-zone marks stay where a left-to-right painter puts them, when painted
    // first and when a repaint gives the kept painting again.
    void rightToLeftPaintsAsLeftToRight()
    {
        QFETCH(Symbology, symbology);
        QFETCH(QString, text);
        QFETCH(QString, primary);
        QFETCH(bool, application);
        VarnelBarcode barcode(symbology, text);
        barcode.setPrimaryMessage(primary);
        barcode.setShowQuietZoneMarks(true);
        const QSize size(400, 200);
        const QRectF rect(10, 10, 380, 180);
        const QImage expected = paintedWith(
            VarnelBarcode(barcode), size, [](QPainter*) {}, rect);
        const Setup rightToLeft = [](QPainter* p) { p->setLayoutDirection(Qt::RightToLeft); };
        if (application)
            QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        const Setup setup = application ? Setup([](QPainter*) {}) : rightToLeft;
        const QImage first = paintedWith(barcode, size, setup, rect);
        // The second painting in the same place is kept, and the third gives it again.
        const QImage again = paintedWith(barcode, size, setup, rect);
        const QImage kept = paintedWith(barcode, size, setup, rect);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        QCOMPARE(first, expected);
        QCOMPARE(again, expected);
        QCOMPARE(kept, expected);
    }

    void contentIsKeptOrRefused_data()
    {
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<Content>("content");
        const QString nul = QString::fromUtf8("A\0B", 3);
        const QString surrogate = QStringLiteral("A") + QChar(0xd800) + QStringLiteral("B");
        QTest::newRow("NUL in the text")
            << Symbology::QrCode
            << Content{[nul](VarnelBarcode* b) { b->setText(nul); }, nul,
                       [nul](const VarnelBarcode& b) { return b.text() == nul; }};
        QTest::newRow("NUL in the data")
            << Symbology::QrCode
            << Content{[](VarnelBarcode* b) { b->setData(QByteArray("A\0B", 3)); }, nul,
                       [nul](const VarnelBarcode& b) {
                           return b.data() == QByteArray("A\0B", 3) && b.text() == nul;
                       }};
        QTest::newRow("NUL in the primary message")
            << Symbology::EanComposite
            << Content{[](VarnelBarcode* b) {
                           b->setText(QStringLiteral("[99]1234"));
                           b->setPrimaryMessage(QString::fromUtf8("331234567890\0"
                                                                  "12",
                                                                  15));
                       },
                       QString(),
                       [](const VarnelBarcode& b) {
                           return b.primaryMessage() == QString::fromUtf8("331234567890\0"
                                                                          "12",
                                                                          15);
                       }};
        QTest::newRow("lone surrogate in the text")
            << Symbology::QrCode
            << Content{[surrogate](VarnelBarcode* b) { b->setText(surrogate); }, QString(),
                       [surrogate](const VarnelBarcode& b) { return b.text() == surrogate; }};
        QTest::newRow("lone surrogate in the primary message")
            << Symbology::EanComposite
            << Content{[](VarnelBarcode* b) {
                           b->setText(QStringLiteral("[99]1234"));
                           b->setPrimaryMessage(QStringLiteral("33123456789") + QChar(0xdc00));
                       },
                       QString(),
                       [](const VarnelBarcode& b) {
                           return b.primaryMessage() ==
                                  QStringLiteral("33123456789") + QChar(0xdc00);
                       }};
        QTest::newRow("invalid foreground colour")
            << Symbology::QrCode
            << Content{[](VarnelBarcode* b) {
                           b->setText(QStringLiteral("Varnel"));
                           b->setForegroundColor(QColor());
                       },
                       QString(),
                       [](const VarnelBarcode& b) { return !b.foregroundColor().isValid(); }};
        QTest::newRow("invalid background colour")
            << Symbology::QrCode
            << Content{[](VarnelBarcode* b) {
                           b->setText(QStringLiteral("Varnel"));
                           b->setBackgroundColor(QColor());
                       },
                       QString(),
                       [](const VarnelBarcode& b) { return !b.backgroundColor().isValid(); }};
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        // Only Qt 6 holds so much in one array; only its first bytes may be read.
        for (qint64 size : {qint64(1) << 31, (qint64(1) << 32) + 5}) {
            QTest::newRow(QByteArray::number(size) + " bytes of data")
                << Symbology::Code128
                << Content{[size](VarnelBarcode* b) {
                               static Untouchable memory((qint64(1) << 32) + 4096);
                               QVERIFY(memory.isValid());
                               std::memcpy(memory.data(), "Varnel", 6);
                               b->setData(QByteArray::fromRawData(memory.data(), size));
                           },
                           QString(),
                           [size](const VarnelBarcode& b) { return b.data().size() == size; }};
        }
#endif
    }

    // Content that cannot be encoded as given is refused with the reason, never encoded cut or
    // replaced; content that is kept reads back and scans exactly as given.
    void contentIsKeptOrRefused()
    {
        QFETCH(Symbology, symbology);
        QFETCH(Content, content);
        VarnelBarcode barcode(symbology);
        content.set(&barcode);
        QVERIFY(content.readsBack(barcode));
        if (content.kept.isNull()) {
            QVERIFY(!barcode.isValid());
            QVERIFY(!barcode.errorText().isEmpty());
            QCOMPARE(barcode.naturalSize(2), QSizeF(0, 0));
            return;
        }
        QVERIFY2(barcode.isValid(), qPrintable(barcode.errorText()));
        QCOMPARE(readWithZxing(barcode.toImage(4.0)).text, content.kept);
    }

    void quietZonesAreTheStandards_data()
    {
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("leftText");
        QTest::addColumn<QString>("rightText");
        QTest::addColumn<bool>("small");
        const struct {
            const char* name;
            Symbology symbology;
            const char* text;
            const char* primary;
            int columns, left, right;
            const char* leftText;
            const char* rightText;
            bool small;
        } rows[] = {
            {"EAN-13", Symbology::Ean, "400638133393", "", 95, 11, 7, "4", ">", false},
            {"EAN-8", Symbology::Ean, "9638507", "", 67, 7, 7, "<", ">", false},
            {"UPC-A", Symbology::UpcA, "72527273070", "", 95, 9, 9, "7", "6", true},
            {"UPC-E", Symbology::UpcE, "123456", "", 51, 9, 7, "0", "5", true},
            {"EAN-13 composite", Symbology::EanComposite, "[99]1234", "331234567890", 95, 11, 7,
             "3", ">", false},
            {"UPC-A composite", Symbology::UpcAComposite, "[99]1234", "72527273070", 95, 9, 9, "7",
             "6", true},
        };
        for (const auto& r : rows)
            for (double m : {3.0, 0.5})
                QTest::newRow(QByteArray(r.name) + " at " + QByteArray::number(m))
                    << r.symbology << QString(r.text) << QString(r.primary) << r.columns << r.left
                    << r.right << QString(r.leftText) << QString(r.rightText) << r.small;
    }

    // With the zone, the standard's modules on each side, more only where a text beside the
    // bars is wider; without it, the bars and the texts beside them, nothing more.
    void quietZonesAreTheStandards()
    {
        QFETCH(Symbology, symbology);
        QFETCH(QString, text);
        QFETCH(QString, primary);
        QFETCH(int, columns);
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(QString, leftText);
        QFETCH(QString, rightText);
        QFETCH(bool, small);
        const double m = QByteArray(QTest::currentDataTag()).endsWith(" 3") ? 3.0 : 0.5;
        VarnelBarcode barcode(symbology, text);
        barcode.setPrimaryMessage(primary);
        barcode.setShowQuietZoneMarks(true);
        QFont font = barcode.textFont();
        if (small)
            font.setPixelSize(int(font.pixelSize() * 0.7));
        const QFontMetricsF metrics(font);
        const double leftNeed = metrics.horizontalAdvance(leftText);
        const double rightNeed = metrics.horizontalAdvance(rightText);
        const double bars = columns * m;
        QCOMPARE(barcode.naturalSize(m).width(),
                 qMax(left * m, leftNeed) + bars + qMax(right * m, rightNeed));
        // A composite's matrix reaches past its bars, and is all there is without the zone.
        barcode.setQuietZoneEnabled(false);
        barcode.setShowText(false);
        const double matrix = barcode.naturalSize(m).width();
        QVERIFY(matrix >= bars);
        if (primary.isEmpty())
            QCOMPARE(matrix, bars);
        barcode.setShowText(true);
        if (primary.isEmpty())
            QCOMPARE(barcode.naturalSize(m).width(), leftNeed + bars + rightNeed);
        barcode.setShowText(false);
        // The bars start the zone in from the edge; bars narrower than a pixel leave no exact
        // ink, and a composite's matrix may reach past its bars.
        if (m < 1 || !primary.isEmpty())
            return;
        barcode.setBackgroundColor(Qt::transparent);
        barcode.setPixelSnapping(VarnelBarcode::PixelSnapping::Never);
        for (bool zone : {false, true}) {
            barcode.setQuietZoneEnabled(zone);
            const QSizeF natural = barcode.naturalSize(m);
            QImage image = transparentImage(QSize(qCeil(natural.width()) + 20, 400));
            QPainter painter(&image);
            barcode.paint(&painter, QPointF(10, 10), m);
            painter.end();
            const QRect ink = inkBounds(image);
            QCOMPARE(ink.left(), 10 + qFloor((zone ? left : 0) * m));
            QCOMPARE(ink.right() + 1, 10 + qCeil((zone ? left : 0) * m + bars));
        }
    }

    // 113 modules of 0.33 mm: 37.29 mm, as GS1 gives an EAN-13 with its quiet zones.
    void ean13IsAsWideAsGs1Says()
    {
        const VarnelBarcode barcode(Symbology::Ean, QStringLiteral("400638133393"));
        QCOMPARE(barcode.naturalSizeMM(0.33).width(), 113 * 0.33);
    }

    void invalidBarcodesSayWhy_data()
    {
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<int>("setting");
        for (Symbology s : VarnelBarcode::symbologies())
            for (int setting = 0; setting < 16; ++setting)
                QTest::newRow(VarnelBarcode::displayName(s).toUtf8() + " " +
                              QByteArray::number(setting))
                    << s << setting;
        QTest::newRow("no symbology") << Symbology(-1) << 0;
    }

    // A barcode that cannot be painted says why, as an error rather than as a warning that a
    // default stands in; its sizes are never negative.
    void invalidBarcodesSayWhy()
    {
        QFETCH(Symbology, symbology);
        QFETCH(int, setting);
        const std::function<void(VarnelBarcode*)> settings[] = {
            [](VarnelBarcode*) {},
            [](VarnelBarcode* b) { b->setText(QString()); },
            [](VarnelBarcode* b) { b->setPdf417Columns(99); },
            [](VarnelBarcode* b) { b->setPdf417SecurityLevel(9); },
            [](VarnelBarcode* b) { b->setQrVersion(99); },
            [](VarnelBarcode* b) { b->setMicroQrVersion(9); },
            [](VarnelBarcode* b) {
                b->setMicroQrErrorCorrection(VarnelBarcode::ErrorCorrection::High);
            },
            [](VarnelBarcode* b) { b->setAztecSize(99); },
            [](VarnelBarcode* b) { b->setAztecErrorCorrection(9); },
            [](VarnelBarcode* b) { b->setDataMatrixSize(99); },
            [](VarnelBarcode* b) {
                b->setCompositeComponent(VarnelBarcode::CompositeComponent::CcC);
            },
            [](VarnelBarcode* b) { b->setMsiCheckDigit(99); },
            [](VarnelBarcode* b) { b->setDataBarColumns(99); },
            [](VarnelBarcode* b) { b->setPdf417Columns(-1); },
            [](VarnelBarcode* b) { b->setText(QString(3000, QLatin1Char('x'))); },
            [](VarnelBarcode* b) { b->setText(QStringLiteral("\u00e9\u4e00")); },
        };
        VarnelBarcode barcode(symbology, QStringLiteral("12345"));
        barcode.setPrimaryMessage(QStringLiteral("331234567890"));
        settings[setting](&barcode);
        if (!barcode.isValid()) {
            const QString why = barcode.errorText();
            QVERIFY(!why.isEmpty());
            QVERIFY2(!why.startsWith(QStringLiteral("warning"), Qt::CaseInsensitive) &&
                         !why.contains(QStringLiteral("default"), Qt::CaseInsensitive),
                     qPrintable(why));
        }
        for (double m : {-1.0, 0.0, 1e-300, 2.0, 1e300, qQNaN(), qInf()}) {
            // m also as a resolution, which one that is none leaves without a size.
            if (!(m > 0) || !std::isfinite(m))
                QCOMPARE(barcode.naturalSize(2, m), QSizeF(0, 0));
            for (const QSizeF size : {barcode.naturalSize(m), barcode.naturalSizeMM(m),
                                      barcode.naturalSize(2, m), barcode.naturalSize(m, 96)}) {
                QVERIFY2(size.width() >= 0 && size.height() >= 0,
                         qPrintable(QStringLiteral("%1 x %2 at %3")
                                        .arg(size.width())
                                        .arg(size.height())
                                        .arg(m)));
            }
        }
    }
};

QTEST_MAIN(TestBarcodeEdges)
#include "tst_barcode_edges.moc"
