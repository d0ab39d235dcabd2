// SPDX-License-Identifier: BSD-3-Clause
// The public barcode class encodes once per change, and meets hostile input calmly.

#include "varnelbarcode.h"
#include "zintcalls.h"

#include <QPainter>
#include <QPicture>
#include <QtTest>
#include <functional>
#include <limits>
#include <zint.h>

using Symbology = VarnelBarcode::Symbology;

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A hostile change to a valid barcode, and whether the barcode stays valid after it.
using Change = std::function<void(VarnelBarcode&)>;
} // namespace

// QVariant-based test data can only carry a type known to the meta-type system, so std::function
// needs this before addColumn and QFETCH can use it. The macro specialises a Qt template and
// therefore has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Change)

namespace
{

// Drives one barcode through both paint overloads, both toImage overloads and moduleWidthToFit
// with sizes from ordinary to absurd. The drawing results are thrown away: those calls pass by
// returning without a crash or a fatal Qt warning. Only the moduleWidthToFit answers are compared.
// A failing QCOMPARE leaves this helper alone, so the caller carries on, though the test is
// already marked as failed.
void paintEveryWay(const VarnelBarcode& barcode)
{
    QImage image(120, 90, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Ordinary, empty, negative-width, NaN, infinite and overflowing rectangles. The one starting
    // at -1e300 has its right and bottom edges at 0, so its extent is huge although it ends at the
    // image's corner.
    for (const QRectF& rect :
         {QRectF(0, 0, 120, 90), QRectF(0, 0, 0, 0), QRectF(5, 5, -40, 30), QRectF(kNaN, 0, 10, 10),
          QRectF(0, 0, kInf, 50), QRectF(-1e300, -1e300, 1e300, 1e300), QRectF(0, 0, 1e30, 1e30)})
        barcode.paint(&painter, rect);
    for (double m : {1.0, 0.0, -2.0, kNaN, kInf, 1e-300, 1e300, 1e7})
        barcode.paint(&painter, QPointF(3, 3), m);
    barcode.paint(&painter, QPointF(kNaN, kInf), 2.0);
    barcode.paint(&painter, QPointF(1e300, -1e300), 2.0);
    painter.end();
    // Besides empty and negative sizes, this asks for 20000 x 20000, which is 400 million pixels,
    // or 1.6 GB at four bytes each.
    for (const QSize& size : {QSize(0, 0), QSize(-5, 10), QSize(40000, 10), QSize(20000, 20000),
                              QSize(1, 1), QSize(64, 48)})
        barcode.toImage(size);
    for (double m : {0.0, -1.0, kNaN, kInf, 1e-9, 1e5, 2.0})
        barcode.toImage(m);
    // A default QSizeF is -1 x -1, so the last entry is another negative size, not a zero one.
    for (const QSizeF& size : {QSizeF(kNaN, 3), QSizeF(-3, 3), QSizeF(3, kInf), QSizeF()})
        QCOMPARE(barcode.moduleWidthToFit(size), 0.0);
    // A rectangle beyond any device fits a symbol that naturalSize still answers for.
    const double m = barcode.moduleWidthToFit(QSizeF(1e300, 1e300));
    // Works for valid and invalid barcodes alike: for an invalid one the right side is false, so
    // the fitted width must not be positive.
    QCOMPARE(m > 0, barcode.isValid() && !barcode.naturalSize(1e-6).isEmpty());
}
} // namespace

// Tests the barcode class from two sides. The first two slots count encodes through the shared
// ZintCalls::encodes, which each resets itself before measuring. The others feed in bad settings,
// sizes and painters, mostly through paintEveryWay, and check that validity, error text and output
// agree.
class TestBarcodeEncode : public QObject
{
    Q_OBJECT

private slots:
    void paintingAgainDoesNotEncode()
    {
        VarnelBarcode barcode(Symbology::QrCode, QStringLiteral("BEGIN:VCARD\nFN:Once\nEND:VCARD"));
        // Reset after construction, so an encode in the constructor would go uncounted and the one
        // expected below has to come from the drawing calls.
        ZintCalls::encodes = 0;
        QImage image(600, 600, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        for (int i = 0; i < 100; ++i) {
            // Position and size change on each pass, from 100 x 80 at (0, 0) to 595 x 377 at (99,
            // 49), so a result cached per size would not keep the count at 1.
            barcode.paint(&painter, QRectF(i, i / 2, 100 + 5 * i, 80 + 3 * i));
            barcode.paint(&painter, QPointF(i, i), 0.5 + i / 10.0);
        }
        painter.end();
        barcode.toImage(QSize(300, 300));
        barcode.toImage(2.5);
        QVERIFY(barcode.isValid());
        QCOMPARE(ZintCalls::encodes, 1);

        barcode.setQrErrorCorrection(VarnelBarcode::ErrorCorrection::High);
        // Ten different widths after one setting change may add only a single encode, taking the
        // count from 1 to 2.
        for (int i = 0; i < 10; ++i)
            barcode.toImage(QSize(200 + i, 200));
        QCOMPARE(ZintCalls::encodes, 2);
        barcode.setText(QStringLiteral("other"));
        // Neither call draws, yet together they must account for exactly one encode of the new
        // text.
        barcode.naturalSize(3);
        barcode.errorText();
        QCOMPARE(ZintCalls::encodes, 3);
    }

    void copiesEncodeOnTheirOwn()
    {
        VarnelBarcode barcode(Symbology::Code128, QStringLiteral("copy"));
        // Makes the original encode before the counter is cleared, so that its own work is not
        // counted below.
        barcode.toImage(2.0);
        ZintCalls::encodes = 0;
        const VarnelBarcode copy = barcode;
        copy.toImage(2.0);
        copy.toImage(3.0);
        barcode.toImage(4.0);
        // One encode for three images: it would be 2 if the copy encoded for each of its module
        // widths, and 0 if it took over the original's finished result.
        QCOMPARE(ZintCalls::encodes, 1);
    }

    // Nothing of this may crash or print a Qt warning (the suite runs with fatal warnings).
    void hostileInput_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("valid");
        // Taking a Change parameter turns each lambda into std::function before it is streamed. A
        // bare lambda has its own closure type, which would not match the column's type.
        const auto row = [](const char* name, Change change, bool valid) {
            QTest::newRow(name) << change << valid;
        };
        row(
            "nothing", [](VarnelBarcode&) {}, true);
        row(
            "empty text", [](VarnelBarcode& b) { b.setText(QString()); }, false);
        // A QR code holds at most 2953 bytes, far fewer than these 200000 characters.
        row(
            "huge text", [](VarnelBarcode& b) { b.setText(QString(200000, QLatin1Char('x'))); },
            false);
        row(
            "invalid UTF-16",
            [](VarnelBarcode& b) { b.setText(QString(QChar(0xd800)) + QChar(0xdfff) + 'a'); },
            true);
        row(
            "zero bytes", [](VarnelBarcode& b) { b.setData(QByteArray(40, '\0')); }, true);
        row(
            "invalid UTF-8 bytes", [](VarnelBarcode& b) { b.setData("\xff\xfe\xc0"); }, true);
        row(
            "unknown symbology", [](VarnelBarcode& b) { b.setSymbology(Symbology(-7)); }, false);
        row(
            "symbology past the last", [](VarnelBarcode& b) { b.setSymbology(Symbology(47)); },
            false);
        // QR versions run from 1 to 40. A version outside that range must leave the barcode valid,
        // unlike the PDF417 column count below.
        row(
            "QR version 41", [](VarnelBarcode& b) { b.setQrVersion(41); }, true);
        row(
            "QR version -3", [](VarnelBarcode& b) { b.setQrVersion(-3); }, true);
        row(
            "QR error correction 99",
            [](VarnelBarcode& b) { b.setQrErrorCorrection(VarnelBarcode::ErrorCorrection(99)); },
            true);
        row(
            "bar height NaN", [](VarnelBarcode& b) { b.setBarHeight(kNaN); }, true);
        row(
            "bar height huge", [](VarnelBarcode& b) { b.setBarHeight(1e300); }, true);
        row(
            "text gap -inf", [](VarnelBarcode& b) { b.setTextGap(-kInf); }, true);
        row(
            "text gap huge", [](VarnelBarcode& b) { b.setTextGap(1e300); }, true);
        row(
            "guard extension NaN", [](VarnelBarcode& b) { b.setGuardExtension(kNaN); }, true);
        row(
            "huge font",
            [](VarnelBarcode& b) {
                // Starts from the current font so that only the pixel size differs.
                QFont font = b.textFont();
                font.setPixelSize(100000);
                b.setTextFont(font);
            },
            true);
        row(
            "invalid foreground colour", [](VarnelBarcode& b) { b.setForegroundColor(QColor()); },
            false);
        row(
            "negative ratios",
            [](VarnelBarcode& b) {
                // The smallest int has no positive counterpart, so negating it would overflow.
                b.setRowHeightRatio(-5);
                b.setCompositeRowRatio(std::numeric_limits<int>::min());
                b.setSeparatorRatio(0);
            },
            true);
        row(
            "huge primary message",
            [](VarnelBarcode& b) {
                b.setSymbology(Symbology::EanComposite);
                b.setPrimaryMessage(QString(5000, QLatin1Char('1')));
            },
            false);
        row(
            "EAN of 9 digits",
            [](VarnelBarcode& b) {
                b.setSymbology(Symbology::Ean);
                b.setText(QStringLiteral("123456789"));
            },
            false);
        row(
            "PDF417 columns 1000",
            [](VarnelBarcode& b) {
                b.setSymbology(Symbology::Pdf417);
                b.setPdf417Columns(1000);
            },
            false);
        row(
            "Data Matrix shape 77",
            [](VarnelBarcode& b) {
                b.setSymbology(Symbology::DataMatrix);
                b.setDataMatrixShape(VarnelBarcode::DataMatrixShape(77));
            },
            true);
    }

    // Runs once per row. The change is applied to a valid QR code, so a row expecting false shows
    // that the change itself broke it.
    void hostileInput()
    {
        QFETCH(Change, change);
        QFETCH(bool, valid);
        VarnelBarcode barcode(Symbology::QrCode, QStringLiteral("hostile"));
        change(barcode);
        QCOMPARE(barcode.isValid(), valid);
        // The error text must be empty exactly when the barcode is valid.
        QCOMPARE(barcode.errorText().isEmpty(), valid);
        if (!valid) {
            QVERIFY(barcode.naturalSize(2).isEmpty());
            QVERIFY(barcode.toImage(2.0).isNull());
            QCOMPARE(barcode.moduleWidthToFit(QSizeF(300, 300)), 0.0);
            // Nothing but the background: every pixel of the rectangle is white.
            const QImage image = barcode.toImage(QSize(50, 40));
            // The overloads differ for an invalid barcode: a module width gives a null image,
            // while an explicit size still gives an image of that size.
            QCOMPARE(image.size(), QSize(50, 40));
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    QCOMPARE(image.pixel(x, y), barcode.backgroundColor().rgba());
        }
        paintEveryWay(barcode);
    }

    // Every symbology with hostile module widths and rectangles, valid content or not.
    void everySymbologyWithHostileSizes()
    {
        // No validity is asserted here, since paintEveryWay checks its fitted width against
        // whatever isValid reports.
        for (Symbology s : VarnelBarcode::symbologies()) {
            for (const QString& text : {QStringLiteral("0950110153000"), QString()}) {
                VarnelBarcode barcode(s, text);
                barcode.setPrimaryMessage(QStringLiteral("331234567890"));
                paintEveryWay(barcode);
            }
        }
    }

    void nullAndInactivePaintersPaintNothing()
    {
        const VarnelBarcode barcode(Symbology::QrCode, QStringLiteral("painter"));
        barcode.paint(nullptr, QRectF(0, 0, 100, 100));
        barcode.paint(nullptr, QPointF(0, 0), 2);
        QPainter inactive;
        barcode.paint(&inactive, QRectF(0, 0, 100, 100));
        barcode.paint(&inactive, QPointF(0, 0), 2);
        QPicture picture;
        QPainter painter(&picture);
        // Ending the painter completes the recording and leaves the painter inactive, though it
        // once had a device.
        painter.end();
        // This constructor copies the bytes, so the baseline stays fixed even if the picture
        // changes afterwards.
        const QByteArray recorded(picture.data(), int(picture.size()));
        barcode.paint(&painter, QRectF(0, 0, 100, 100));
        QCOMPARE(QByteArray(picture.data(), int(picture.size())), recorded);
    }
};

QTEST_MAIN(TestBarcodeEncode)
#include "tst_barcode_encode.moc"
