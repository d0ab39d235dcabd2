// SPDX-License-Identifier: BSD-3-Clause
// Each symbology's row, over every symbology: the libzint symbol it paints, its size and the
// light modules on every side of it.

#include "varnelbarcode.h"
#include "zintwrapper.h"

#include <QImage>
#include <QtTest>
#include <cmath>
#include <zint.h>

using Symbology = VarnelBarcode::Symbology;
Q_DECLARE_METATYPE(Symbology)

namespace
{

// Light modules a painting leaves beside the encoded matrix, with its quiet zone and no text.
struct Light {
    int left;
    int right;
    int top;
    int bottom;
};

// A sample of a symbology, the libzint number that must encode it, and the light around it.
struct Case {
    Symbology symbology;
    int zint;
    QByteArray text;
    QByteArray primary;
    Light light;
    int eanVariant = -1; // the variant libzint must be given, for the EAN samples
    // Boundary or bearer bars of the symbol's own frame it, which are no rows of the matrix: its
    // rows are among the bands, in order, and the bearer bars may lie beside them.
    bool framed = false;
    // Painted in shapes or colours that are no pixel rows of the matrix: the sizes and light
    // alone hold.
    bool shapes = false;
};

constexpr Light kLinear{10, 10, 0, 0};
constexpr Light kNone{0, 0, 0, 0};
// On top of a composite, one module of quiet zone.
constexpr Light kCompositeTop{0, 0, 1, 0};
// EAN and UPC take exactly their standard zones beside the bars; a composite's matrix reaches
// three or four modules past its linear row on the left and one on the right, into them.
constexpr Light kEan13{11, 7, 0, 0};
constexpr Light kEan13CompositeTop{11 - 3, 7 - 1, 1, 0};

const QByteArray kGtin = "0950110153000";
const QByteArray kCc = "[99]1234-abcd";
const QByteArray kHibc = "A99912345";

// Every symbology VarnelBarcode paints has a case here; a new symbology needs one.
QVector<Case> cases()
{
    return {
        {Symbology::Code2of5Standard, BARCODE_C25STANDARD, "1234567890", {}, kLinear},
        {Symbology::Interleaved2of5, BARCODE_C25INTER, "1234567890", {}, kLinear},
        {Symbology::Code2of5Iata, BARCODE_C25IATA, "1234567890", {}, kLinear},
        {Symbology::Code2of5DataLogic, BARCODE_C25LOGIC, "1234567890", {}, kLinear},
        {Symbology::Code2of5Industrial, BARCODE_C25IND, "1234567890", {}, kLinear},
        {Symbology::Code39, BARCODE_CODE39, "VARNEL-39", {}, kLinear},
        {Symbology::Ean, BARCODE_EANX, "400638133393", {}, kEan13, 3},
        {Symbology::Ean, BARCODE_EANX, "9638507", {}, {7, 7, 0, 0}, 2},
        {Symbology::Ean, BARCODE_EANX, "12345", {}, {7, 5, 0, 0}, 1},
        {Symbology::Ean, BARCODE_EANX, "12", {}, {7, 5, 0, 0}, 0},
        {Symbology::Gs1_128, BARCODE_GS1_128, "[01]09501101530003", {}, kLinear},
        {Symbology::Code128, BARCODE_CODE128, "Varnel 128", {}, kLinear},
        {Symbology::DataBarOmni, BARCODE_DBAR_OMN, kGtin, {}, kNone},
        {Symbology::DataBarLimited, BARCODE_DBAR_LTD, kGtin, {}, kNone},
        {Symbology::DataBarExpanded, BARCODE_DBAR_EXP, "[01]09501101530003", {}, kNone},
        {Symbology::Telepen, BARCODE_TELEPEN, "Varnel", {}, kLinear},
        {Symbology::UpcA, BARCODE_UPCA, "72527273070", {}, {9, 9, 0, 0}},
        {Symbology::UpcE, BARCODE_UPCE, "123456", {}, {9, 7, 0, 0}},
        {Symbology::MsiPlessey, BARCODE_MSI_PLESSEY, "123456", {}, kLinear},
        {Symbology::Pdf417, BARCODE_PDF417, "Varnel PDF417", {}, {2, 2, 2, 2}},
        {Symbology::Pdf417Truncated, BARCODE_PDF417COMP, "Varnel PDF417", {}, {2, 2, 2, 2}},
        {Symbology::QrCode, BARCODE_QRCODE, "Varnel QR", {}, {4, 4, 4, 4}},
        {Symbology::Code128SubsetB, BARCODE_CODE128B, "Varnel b", {}, kLinear},
        {Symbology::DataMatrix, BARCODE_DATAMATRIX, "Varnel DM", {}, {1, 1, 1, 1}},
        {Symbology::Ean14, BARCODE_EAN14, kGtin, {}, kLinear},
        {Symbology::DataBarStacked, BARCODE_DBAR_STK, kGtin, {}, kNone},
        {Symbology::DataBarStackedOmni, BARCODE_DBAR_OMNSTK, kGtin, {}, kNone},
        {Symbology::DataBarExpandedStacked,
         BARCODE_DBAR_EXPSTK,
         "[01]09501101530003[10]ABC123",
         {},
         kNone},
        {Symbology::MicroPdf417, BARCODE_MICROPDF417, "Varnel", {}, {1, 1, 1, 1}},
        {Symbology::Plessey, BARCODE_PLESSEY, "1234ABCD", {}, kLinear},
        {Symbology::Aztec, BARCODE_AZTEC, "Varnel Aztec", {}, kNone},
        {Symbology::MicroQrCode, BARCODE_MICROQR, "12345", {}, {2, 2, 2, 2}},
        {Symbology::Hibc128, BARCODE_HIBC_128, kHibc, {}, kLinear},
        {Symbology::Hibc39, BARCODE_HIBC_39, kHibc, {}, kLinear},
        {Symbology::HibcDataMatrix, BARCODE_HIBC_DM, kHibc, {}, {1, 1, 1, 1}},
        {Symbology::HibcQrCode, BARCODE_HIBC_QR, kHibc, {}, {4, 4, 4, 4}},
        {Symbology::HibcPdf417, BARCODE_HIBC_PDF, kHibc, {}, {2, 2, 2, 2}},
        {Symbology::HibcMicroPdf417, BARCODE_HIBC_MICPDF, kHibc, {}, {1, 1, 1, 1}},
        {Symbology::HibcAztec, BARCODE_HIBC_AZTEC, kHibc, {}, kNone},
        {Symbology::AztecRunes, BARCODE_AZRUNE, "123", {}, kNone},
        {Symbology::EanComposite, BARCODE_EANX_CC, kCc, "331234567890", kEan13CompositeTop, 3},
        {Symbology::EanComposite, BARCODE_EANX_CC, kCc, "1234567", {7 - 4, 7 - 1, 1, 0}, 2},
        {Symbology::Gs1_128Composite,
         BARCODE_GS1_128_CC,
         kCc,
         "[01]09501101530003",
         {10, 10, 1, 0}},
        {Symbology::DataBarOmniComposite, BARCODE_DBAR_OMN_CC, kCc, kGtin, kCompositeTop},
        {Symbology::DataBarLimitedComposite, BARCODE_DBAR_LTD_CC, kCc, kGtin, kCompositeTop},
        {Symbology::DataBarExpandedComposite, BARCODE_DBAR_EXP_CC, kCc, "[01]09501101530003",
         kCompositeTop},
        {Symbology::UpcAComposite, BARCODE_UPCA_CC, kCc, "72527273070", {9 - 3, 9 - 1, 1, 0}},
        {Symbology::UpcEComposite, BARCODE_UPCE_CC, kCc, "123456", {9 - 3, 7 - 1, 1, 0}},
        {Symbology::DataBarStackedComposite, BARCODE_DBAR_STK_CC, kCc, kGtin, kCompositeTop},
        {Symbology::DataBarStackedOmniComposite, BARCODE_DBAR_OMNSTK_CC, kCc, kGtin, kCompositeTop},
        {Symbology::DataBarExpandedStackedComposite, BARCODE_DBAR_EXPSTK_CC, kCc,
         "[01]09501101530003", kCompositeTop},
        {Symbology::Code11, BARCODE_CODE11, "123-45", {}, kLinear},
        {Symbology::Code39Extended, BARCODE_EXCODE39, "Varnel 39", {}, kLinear},
        {Symbology::Codabar, BARCODE_CODABAR, "A37859B", {}, kLinear},
        {Symbology::DeutschePostLeitcode, BARCODE_DPLEIT, "2135000002123", {}, kLinear},
        {Symbology::DeutschePostIdentcode, BARCODE_DPIDENT, "39601313414", {}, kLinear},
        {Symbology::Code93, BARCODE_CODE93, "CODE93 TEST", {}, kLinear},
        {Symbology::Flattermarken, BARCODE_FLAT, "1234", {}, kNone},
        {Symbology::Fim, BARCODE_FIM, "A", {}, {6, 4, 0, 0}},
        {Symbology::Logmars, BARCODE_LOGMARS, "LOGMARS-123", {}, kLinear},
        {Symbology::Pharmacode, BARCODE_PHARMA, "1234", {}, {6, 6, 0, 0}},
        {Symbology::Pzn, BARCODE_PZN, "1234562", {}, kLinear},
        {Symbology::Vin, BARCODE_VIN, "1FTCR10UXTPA78180", {}, kLinear},
        {Symbology::Nve18, BARCODE_NVE18, "37612345000001003", {}, kLinear},
        {Symbology::KoreaPost, BARCODE_KOREAPOST, "123456", {}, kLinear},
        {Symbology::TelepenNumeric, BARCODE_TELEPEN_NUM, "1234", {}, kLinear},
        {Symbology::Dpd, BARCODE_DPD, "%000393206219912345678101040", {}, {13, 13, 0, 0}},
        {Symbology::Code32, BARCODE_CODE32, "12345678", {}, kLinear},
        {Symbology::ChannelCode, BARCODE_CHANNEL, "123", {}, {1, 2, 0, 0}},
        {Symbology::Bc412, BARCODE_BC412, "AQ44563", {}, kLinear},
        {Symbology::HanXin, BARCODE_HANXIN, "Varnel", {}, {3, 3, 3, 3}},
        {Symbology::CodeOne, BARCODE_CODEONE, "Varnel", {}, kNone},
        {Symbology::GridMatrix, BARCODE_GRIDMATRIX, "Varnel", {}, {6, 6, 6, 6}},
        {Symbology::Upnqr, BARCODE_UPNQR, "Varnel UPNQR", {}, {4, 4, 4, 4}},
        {Symbology::Rmqr, BARCODE_RMQR, "Varnel", {}, {2, 2, 2, 2}},
        {Symbology::Postnet, BARCODE_POSTNET, "12345", {}, {5, 5, 2, 2}},
        {Symbology::Planet, BARCODE_PLANET, "40123452356", {}, {5, 5, 2, 2}},
        {Symbology::Cepnet, BARCODE_CEPNET, "12345678", {}, {10, 10, 2, 2}},
        {Symbology::AustraliaPost, BARCODE_AUSPOST, "96184209", {}, {10, 10, 4, 4}},
        {Symbology::AustraliaPostReplyPaid, BARCODE_AUSREPLY, "12345678", {}, {10, 10, 4, 4}},
        {Symbology::AustraliaPostRouting, BARCODE_AUSROUTE, "34567890", {}, {10, 10, 4, 4}},
        {Symbology::AustraliaPostRedirection, BARCODE_AUSREDIRECT, "98765432", {}, {10, 10, 4, 4}},
        {Symbology::RoyalMail4State, BARCODE_RM4SCC, "W1J0TR01", {}, {4, 4, 4, 4}},
        {Symbology::Mailmark, BARCODE_MAILMARK, "1100000000000XY11     ", {}, {4, 4, 4, 4}},
        {Symbology::Kix, BARCODE_KIX, "2500GG30250", {}, {4, 4, 4, 4}},
        {Symbology::JapanPost, BARCODE_JAPANPOST, "15400233-16-4-205", {}, {4, 4, 4, 4}},
        {Symbology::UspsIntelligentMail,
         BARCODE_USPS_IMAIL,
         "01234567094987654321-01234567891",
         {},
         {5, 5, 2, 2}},
        {Symbology::Daft, BARCODE_DAFT, "FADT", {}, kNone},
        {Symbology::PharmacodeTwoTrack, BARCODE_PHARMA_TWO, "123456", {}, {6, 6, 0, 0}},
        {Symbology::Code16K, BARCODE_CODE16K, "Code 16K test", {}, {10, 1, 0, 0}, -1, true},
        {Symbology::Code49, BARCODE_CODE49, "CODE 49 TEST", {}, {10, 1, 0, 0}, -1, true},
        {Symbology::CodablockF, BARCODE_CODABLOCKF, "Codablock-F test", {}, kLinear, -1, true},
        {Symbology::HibcCodablockF, BARCODE_HIBC_BLOCKF, kHibc, {}, kLinear, -1, true},
        // The bearer bars hold the quiet zones.
        {Symbology::Itf14, BARCODE_ITF14, "9501101020917", {}, {15, 15, 0, 0}, -1, true},
        // Hexagons, which tst_symbologies compares with libzint's vector output.
        {Symbology::MaxiCode, BARCODE_MAXICODE, "MaxiCode", {}, {1, 1, 1, 1}, -1, false, true},
        {Symbology::Isbn, BARCODE_ISBNX, "9789295055124", {}, kEan13},
        {Symbology::DotCode, BARCODE_DOTCODE, "DotCode", {}, {3, 3, 3, 3}, -1, false, true},
        // Colours, one byte a module rather than one bit.
        {Symbology::Ultracode, BARCODE_ULTRA, "Ultracode", {}, {1, 1, 1, 1}, -1, false, true},
    };
}

using Bits = QVector<bool>;

// The dark pixels of an image row from x on, count of them.
Bits darkPixels(const QImage& image, int y, int x, int count)
{
    Bits bits(count);
    for (int i = 0; i < count; ++i)
        bits[i] = qGray(image.pixel(x + i, y)) < 128;
    return bits;
}

bool anyDark(const QImage& image, int y, int from, int to)
{
    for (int x = from; x < to; ++x) {
        if (qGray(image.pixel(x, y)) < 128)
            return true;
    }
    return false;
}

// Consecutive equal rows as one.
QVector<Bits> bands(const QVector<Bits>& rows)
{
    QVector<Bits> out;
    for (const Bits& row : rows) {
        if (out.isEmpty() || out.last() != row)
            out.append(row);
    }
    return out;
}

bool isSubset(const Bits& part, const Bits& whole)
{
    for (int i = 0; i < part.size(); ++i) {
        if (part[i] && !whole[i])
            return false;
    }
    return true;
}

// Why the matrix rows are not among the painted bands in order: empty when they are.
QString rowsMissing(const QVector<Bits>& painted, const QVector<Bits>& matrix)
{
    int next = 0;
    for (const Bits& band : painted) {
        if (next < matrix.size() && band == matrix[next])
            ++next;
    }
    if (next < matrix.size())
        return QStringLiteral("matrix row %1 is not painted").arg(next);
    return {};
}

// Why the painted bands are not the matrix rows in order: empty when they are. A last band may
// hold only part of the row above it: the guard bars that EAN and UPC lengthen below the rest.
QString bandsMismatch(const QVector<Bits>& painted, const QVector<Bits>& matrix)
{
    QVector<Bits> rest = painted;
    if (rest.size() == matrix.size() + 1 && isSubset(rest.last(), matrix.last()))
        rest.removeLast();
    if (rest.size() != matrix.size())
        return QStringLiteral("%1 bands painted for %2 rows")
            .arg(painted.size())
            .arg(matrix.size());
    for (int i = 0; i < matrix.size(); ++i) {
        if (rest[i] != matrix[i])
            return QStringLiteral("band %1 differs from the matrix row").arg(i);
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Case)

class TestSymbologyRows : public QObject
{
    Q_OBJECT

private slots:
    void everySymbologyHasACase()
    {
        QSet<int> covered;
        for (const Case& c : cases())
            covered.insert(int(c.symbology));
        for (Symbology s : VarnelBarcode::symbologies())
            QVERIFY2(covered.contains(int(s)),
                     qPrintable("no case for " + VarnelBarcode::displayName(s)));
    }

    void paintsItsLibzintSymbolInItsQuietZone_data()
    {
        QTest::addColumn<Case>("sample");
        for (const Case& c : cases())
            QTest::addRow("%s %s", qPrintable(VarnelBarcode::displayName(c.symbology)),
                          c.primary.isEmpty() ? c.text.constData() : c.primary.constData())
                << c;
    }

    void paintsItsLibzintSymbolInItsQuietZone()
    {
        // At one pixel a module and without text every module is a pixel: each painted band of
        // equal rows is a row of libzint's matrix for the number, the light around it as given.
        QFETCH(Case, sample);
        VarnelBarcode barcode(sample.symbology, QString::fromUtf8(sample.text));
        barcode.setPrimaryMessage(QString::fromUtf8(sample.primary));
        barcode.setShowText(false);
        QVERIFY2(barcode.isValid(), qPrintable(barcode.errorText()));
        const QImage image = barcode.toImage(1.0);
        const QSizeF natural = barcode.naturalSize(1.0);
        QCOMPARE(image.size(),
                 QSize(int(std::ceil(natural.width())), int(std::ceil(natural.height()))));

        ZintWrapper w;
        w.setSymbology(sample.zint);
        w.setData(sample.text);
        w.setPrimaryMessage(sample.primary);
        if (sample.eanVariant >= 0)
            w.setEanVariant(sample.eanVariant);
        QVERIFY(w.encode());
        const int columns = w.columnCount();
        QVector<Bits> matrix;
        for (int r = 0; r < w.rowCount(); ++r) {
            Bits row(columns);
            for (int c = 0; c < columns; ++c)
                row[c] = w.isModuleSet(r, c);
            // Light rows leave no band of their own, as light painted rows are passed over.
            if (row.contains(true))
                matrix.append(row);
        }

        const Light light = sample.light;
        QCOMPARE(image.width(), light.left + columns + light.right);
        if (sample.shapes)
            return;
        QVector<Bits> painted;
        int firstDark = -1;
        int lastDark = -1;
        for (int y = 0; y < image.height(); ++y) {
            const bool outside = anyDark(image, y, 0, light.left) ||
                                 anyDark(image, y, light.left + columns, image.width());
            QVERIFY2(!outside || sample.framed,
                     qPrintable(QStringLiteral("dark beside the matrix in row %1").arg(y)));
            if (!anyDark(image, y, light.left, light.left + columns))
                continue;
            if (firstDark < 0)
                firstDark = y;
            lastDark = y;
            painted.append(darkPixels(image, y, light.left, columns));
        }
        QCOMPARE(firstDark, light.top);
        // The lowest edge lies on the pixel edge nearest the natural height (LOGMARS's 45.45).
        QCOMPARE(lastDark + 1, qRound(natural.height()) - light.bottom);
        const QString mismatch = sample.framed ? rowsMissing(bands(painted), bands(matrix))
                                               : bandsMismatch(bands(painted), bands(matrix));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
};

QTEST_MAIN(TestSymbologyRows)
#include "tst_symbologyrows.moc"
