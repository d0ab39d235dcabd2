// SPDX-License-Identifier: BSD-3-Clause
// The symbologies beyond the first 47: their values, libzint's numbers, their quiet zones and
// heights, and their paintings against libzint's own picture of the same symbol.

#include "painting.h"
#include "postal.h"
#include "printing.h"
#include "readers.h"
#include "recorder.h"
#include "samples.h"
#include "symbologytable_p.h"
#include "varnelbarcode.h"
#include "zintoracle.h"

#include <QPainter>
#include <QPolygonF>
#include <QtTest>
#include <zint.h>

using Symbology = VarnelBarcode::Symbology;
Q_DECLARE_METATYPE(Symbology)

namespace
{

// What is known of each added symbology apart from the library: libzint's number, a sample that
// libzint encodes, the standard quiet zone in whole modules on each side (libzint's measured zone
// rounded up) and the standard bar height in modules, 0 for a matrix.
struct Added {
    Symbology symbology;
    int zint;
    QString text;
    int left, right, top, bottom;
    double height;
    // Whether the symbol holds its quiet zones, as ITF-14's bearer bars do.
    bool zonesInside = false;
    // Whether it is painted in shapes other than rectangles, which libzint's vector output gives
    // rather than its raster.
    bool shapes = false;
};

QVector<Added> added()
{
    return {
        {Symbology::Code11, BARCODE_CODE11, "123-45", 10, 10, 0, 0, 50},
        {Symbology::Code39Extended, BARCODE_EXCODE39, "Zint-Ext 39!", 10, 10, 0, 0, 50},
        {Symbology::Codabar, BARCODE_CODABAR, "A37859B", 10, 10, 0, 0, 50},
        {Symbology::DeutschePostLeitcode, BARCODE_DPLEIT, "2135000002123", 10, 10, 0, 0, 50},
        {Symbology::DeutschePostIdentcode, BARCODE_DPIDENT, "39601313414", 10, 10, 0, 0, 50},
        {Symbology::Code93, BARCODE_CODE93, "CODE93 TEST", 10, 10, 0, 0, 40},
        {Symbology::Flattermarken, BARCODE_FLAT, "1304056", 0, 0, 0, 0, 50},
        {Symbology::Fim, BARCODE_FIM, "A", 6, 4, 0, 0, 20},
        {Symbology::Logmars, BARCODE_LOGMARS, "LOGMARS-123", 10, 10, 0, 0, 45.4545},
        {Symbology::Pharmacode, BARCODE_PHARMA, "123456", 6, 6, 0, 0, 16},
        {Symbology::Pzn, BARCODE_PZN, "1234562", 10, 10, 0, 0, 40},
        {Symbology::Vin, BARCODE_VIN, "1FTCR10UXTPA78180", 10, 10, 0, 0, 50},
        {Symbology::Nve18, BARCODE_NVE18, "37612345000001003", 10, 10, 0, 0, 64.1414},
        {Symbology::KoreaPost, BARCODE_KOREAPOST, "123456", 10, 10, 0, 0, 50},
        {Symbology::TelepenNumeric, BARCODE_TELEPEN_NUM, "1234567890", 10, 10, 0, 0, 32},
        {Symbology::Dpd, BARCODE_DPD, "%000393206219912345678101040", 13, 13, 0, 0, 66.6667},
        {Symbology::Code32, BARCODE_CODE32, "12345678", 10, 10, 0, 0, 20},
        {Symbology::ChannelCode, BARCODE_CHANNEL, "12345", 1, 2, 0, 0, 20},
        {Symbology::Bc412, BARCODE_BC412, "AQ45670", 10, 10, 0, 0, 16.6667},
        {Symbology::HanXin, BARCODE_HANXIN, "Han Xin test 123", 3, 3, 3, 3, 0},
        {Symbology::CodeOne, BARCODE_CODEONE, "Code One test", 0, 0, 0, 0, 0},
        {Symbology::GridMatrix, BARCODE_GRIDMATRIX, "Grid Matrix test", 6, 6, 6, 6, 0},
        {Symbology::Upnqr, BARCODE_UPNQR, QStringLiteral("UPNQR test ČŠŽ"), 4, 4, 4, 4, 0},
        {Symbology::Rmqr, BARCODE_RMQR, "rMQR test 123", 2, 2, 2, 2, 0},
        {Symbology::Postnet, BARCODE_POSTNET, postalSample(Symbology::Postnet), 5, 5, 2, 2, 0},
        {Symbology::Planet, BARCODE_PLANET, postalSample(Symbology::Planet), 5, 5, 2, 2, 0},
        {Symbology::Cepnet, BARCODE_CEPNET, postalSample(Symbology::Cepnet), 10, 10, 2, 2, 0},
        {Symbology::AustraliaPost, BARCODE_AUSPOST, postalSample(Symbology::AustraliaPost), 10, 10,
         4, 4, 0},
        {Symbology::AustraliaPostReplyPaid, BARCODE_AUSREPLY,
         postalSample(Symbology::AustraliaPostReplyPaid), 10, 10, 4, 4, 0},
        {Symbology::AustraliaPostRouting, BARCODE_AUSROUTE,
         postalSample(Symbology::AustraliaPostRouting), 10, 10, 4, 4, 0},
        {Symbology::AustraliaPostRedirection, BARCODE_AUSREDIRECT,
         postalSample(Symbology::AustraliaPostRedirection), 10, 10, 4, 4, 0},
        {Symbology::RoyalMail4State, BARCODE_RM4SCC, postalSample(Symbology::RoyalMail4State), 4, 4,
         4, 4, 0},
        {Symbology::Mailmark, BARCODE_MAILMARK, postalSample(Symbology::Mailmark), 4, 4, 4, 4, 0},
        {Symbology::Kix, BARCODE_KIX, postalSample(Symbology::Kix), 4, 4, 4, 4, 0},
        {Symbology::JapanPost, BARCODE_JAPANPOST, postalSample(Symbology::JapanPost), 4, 4, 4, 4,
         0},
        {Symbology::UspsIntelligentMail, BARCODE_USPS_IMAIL,
         postalSample(Symbology::UspsIntelligentMail), 5, 5, 2, 2, 0},
        {Symbology::Daft, BARCODE_DAFT, postalSample(Symbology::Daft), 0, 0, 0, 0, 0},
        {Symbology::PharmacodeTwoTrack, BARCODE_PHARMA_TWO,
         postalSample(Symbology::PharmacodeTwoTrack), 6, 6, 0, 0, 0},
        {Symbology::Code16K, BARCODE_CODE16K, "Code 16K test", 10, 1, 0, 0, 0},
        {Symbology::Code49, BARCODE_CODE49, "CODE 49 TEST", 10, 1, 0, 0, 0},
        {Symbology::CodablockF, BARCODE_CODABLOCKF, "Codablock-F test 1234567890", 10, 10, 0, 0, 0},
        {Symbology::HibcCodablockF, BARCODE_HIBC_BLOCKF, "A123BJC5D6E71", 10, 10, 0, 0, 0},
        {Symbology::Itf14, BARCODE_ITF14, "9501101020917", 0, 0, 0, 0, 64.1414, true},
        {Symbology::MaxiCode, BARCODE_MAXICODE, "MaxiCode mode 4 test", 1, 1, 1, 1, 0, false, true},
        {Symbology::DotCode, BARCODE_DOTCODE, "DotCode test 123", 3, 3, 3, 3, 0, false, true},
        {Symbology::Ultracode, BARCODE_ULTRA, "Ultracode test", 1, 1, 1, 1, 0},
    };
}

enum class Painted { AnyWay, InRectangles, InShapes };

void addRows(const std::function<void(const QByteArray&, const Added&)>& add,
             Painted painted = Painted::AnyWay)
{
    for (const Added& a : added()) {
        if (painted == Painted::AnyWay || a.shapes == (painted == Painted::InShapes))
            add(VarnelBarcode::displayName(a.symbology).toUtf8(), a);
    }
}

VarnelBarcode bareBarcode(const Added& a)
{
    VarnelBarcode barcode(a.symbology, a.text);
    barcode.setShowText(false);
    barcode.setQuietZoneEnabled(false);
    return barcode;
}

// Painted bare at moduleWidth with the exact geometry, the first of libzint's hexagons, dots and
// ring edges that no painted shape matches, in place and size within 1 % of a module, or the
// painting's first shape beyond them; empty when each painted shape is one of libzint's.
QString unmatchedShape(const VarnelBarcode& barcode, double moduleWidth, const ZintVector& expected)
{
    RecordingDevice device(QSize(600, 600));
    QPainter painter(&device);
    barcode.paint(&painter, QPointF(0, 0), moduleWidth);
    painter.end();
    if (device.rects().size() > 1) // beside the background
        return QStringLiteral("%1 rectangles painted").arg(device.rects().size());
    // Every shape of the painting, as its centre and its width across, in modules.
    QVector<ZintShape> painted;
    for (const RecordedPath& p : device.paths()) {
        for (const QPolygonF& polygon : p.path.toSubpathPolygons()) {
            const QRectF box = polygon.boundingRect();
            painted.append({box.center() / moduleWidth, box.width() / moduleWidth, 0});
        }
    }
    // A ring's two edges; a hexagon or a dot itself.
    QVector<ZintShape> wanted = expected.hexagons;
    for (const ZintShape& c : expected.circles) {
        if (c.width > 0) {
            wanted.append({c.centre, c.diameter - c.width, 0});
            wanted.append({c.centre, c.diameter + c.width, 0});
        } else {
            wanted.append(c);
        }
    }
    if (painted.size() != wanted.size())
        return QStringLiteral("%1 shapes painted, %2 wanted")
            .arg(painted.size())
            .arg(wanted.size());
    constexpr double kTolerance = 0.01;
    for (const ZintShape& w : wanted) {
        const auto match = std::find_if(painted.begin(), painted.end(), [&](const ZintShape& p) {
            return QLineF(p.centre, w.centre).length() <= kTolerance &&
                   std::fabs(p.diameter - w.diameter) <= kTolerance;
        });
        if (match == painted.end())
            return QStringLiteral("no shape %1 across at %2,%3")
                .arg(w.diameter)
                .arg(w.centre.x())
                .arg(w.centre.y());
        painted.erase(match);
    }
    return QString();
}

// Black, white or one of Ultracode's colours: no channel part way.
bool isPure(QRgb pixel)
{
    return qRed(pixel) % 255 == 0 && qGreen(pixel) % 255 == 0 && qBlue(pixel) % 255 == 0;
}

// Below the grey of Ultracode's green and magenta (127), which a rendering a shade off would
// put either side of half; its black, blue and red lie below, the rest above.
bool isDark(QRgb pixel)
{
    return qGray(pixel) < 100;
}

// The bounding box of the dark pixels.
QRect inkBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isDark(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

bool rowsAgree(const QImage& painted, int y, const QImage& expected, int expectedY)
{
    for (int x = 0; x < expected.width(); ++x) {
        if (isDark(painted.pixel(x, y)) != isDark(expected.pixel(x, expectedY)))
            return false;
    }
    return true;
}

// Where two pictures of a symbol differ, "" where they agree. A painting whose height is not a
// whole number of pixels is an image a pixel higher, whose last row is light. Where rows are
// parts of a module high, libzint rounds each row and the painting the edges between them, which
// may lie a pixel or two apart: then each band of equal pixel rows of libzint's of 2 pixels or
// more must be found in the painting within 2 pixels of its middle.
QString differences(const QImage& painted, const QImage& expected)
{
    const int extra = painted.height() - expected.height();
    if (painted.width() != expected.width() || qAbs(extra) > 2)
        return QStringLiteral("painted %1x%2, libzint %3x%4")
            .arg(painted.width())
            .arg(painted.height())
            .arg(expected.width())
            .arg(expected.height());
    bool exact = extra == 0 || extra == 1;
    for (int y = 0; exact && y < expected.height(); ++y)
        exact = rowsAgree(painted, y, expected, y);
    if (exact &&
        (extra == 0 || inkBounds(painted.copy(0, expected.height(), painted.width(), 1)).isEmpty()))
        return {};
    for (int top = 0; top < expected.height();) {
        int bottom = top + 1;
        while (bottom < expected.height() && rowsAgree(expected, bottom, expected, top))
            ++bottom;
        const int middle = (top + bottom) / 2;
        bool found = bottom - top < 2;
        for (int y = middle - 2; !found && y <= middle + 2; ++y)
            found = y >= 0 && y < painted.height() && rowsAgree(painted, y, expected, middle);
        if (!found)
            return QStringLiteral("libzint's rows %1 to %2 are not painted")
                .arg(top)
                .arg(bottom - 1);
        top = bottom;
    }
    return {};
}

// The first pixel that is part way between two colours (no black, white or Ultracode colour), or
// (-1, -1); the message is made only once.
QPoint firstGreyPixel(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!isPure(image.pixel(x, y)))
                return QPoint(x, y);
    return QPoint(-1, -1);
}

Added addedOf(Symbology symbology)
{
    for (const Added& a : added()) {
        if (a.symbology == symbology)
            return a;
    }
    return {};
}

// The bars a painting recorded at dotsPerMM, top to bottom of each column of fills, in
// millimetres; the background left out.
QVector<BarEdges> recordedBars(const RecordingDevice& device, double dotsPerMM)
{
    QMap<qint64, BarEdges> columns;
    for (const RecordedRect& r : device.rects()) {
        if (r.brush.color() != Qt::black)
            continue;
        const qint64 key = qRound64(r.rect.left() * 16);
        const BarEdges edges{r.rect.top() / dotsPerMM, r.rect.bottom() / dotsPerMM};
        auto column = columns.find(key);
        if (column == columns.end()) {
            columns.insert(key, edges);
        } else {
            column->top = std::min(column->top, edges.top);
            column->bottom = std::max(column->bottom, edges.bottom);
        }
    }
    return columns.values().toVector();
}

// libzint's compliant heights of its rows, in modules.
QVector<double> compliantRowHeights(int zint, const QByteArray& data)
{
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = zint;
    symbol->output_options |= COMPLIANT_HEIGHT;
    QVector<double> rows;
    if (ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.constData()),
                        data.size()) < ZINT_ERROR) {
        for (int r = 0; r < symbol->rows; ++r)
            rows.append(symbol->row_height[r] > 0 ? symbol->row_height[r]
                                                  : symbol->height / symbol->rows);
    }
    ZBarcode_Delete(symbol);
    return rows;
}
} // namespace

Q_DECLARE_METATYPE(Added)
Q_DECLARE_METATYPE(VarnelBarcode::PixelSnapping)

// An option of an added symbology, set through the barcode, and the libzint option it is.
struct OptionCase {
    Symbology symbology;
    int zint;
    QString text;
    std::function<void(VarnelBarcode*, int)> set;
    int value;
    ZintOptionValues libzint;
    // A value out of range, and what the error text says of it.
    int refused;
    QString refusal;
};
Q_DECLARE_METATYPE(OptionCase)

// A typed option of the symbologies beyond the first 47: how it is set and read, the values it
// refuses and the text that says so.
struct TypedOption {
    Symbology symbology;
    QString text;
    std::function<void(VarnelBarcode*, int)> set;
    std::function<int(const VarnelBarcode&)> get;
    QVector<int> refused;
    QString refusal;
};
Q_DECLARE_METATYPE(TypedOption)

class TestSymbologies : public QObject
{
    Q_OBJECT

private slots:
    // The first 47 keep their values; the others follow them, each with a name of its own.
    void valuesFollowTheFirst47()
    {
        const QList<Symbology> all = VarnelBarcode::symbologies();
        for (int i = 0; i < all.size(); ++i)
            QCOMPARE(int(all[i]), i);
        QCOMPARE(int(Symbology::DataBarExpandedStackedComposite), 46);
        QSet<QString> names;
        for (Symbology s : all)
            names.insert(VarnelBarcode::displayName(s));
        QCOMPARE(names.size(), all.size());
        for (const Added& a : added())
            QVERIFY(all.contains(a.symbology));
    }

    // Every symbology libzint has is a value of its own, but the check-digit forms of EAN, UPC-A
    // and UPC-E, whose digits Ean, UpcA and UpcE take with the check digit or without.
    void everyLibzintSymbologyHasAValue()
    {
        const QSet<int> checkDigitForms = {BARCODE_EANX_CHK, BARCODE_UPCA_CHK, BARCODE_UPCE_CHK};
        QSet<int> numbers;
        for (const SymbologyRow& row : symbologyRows())
            numbers.insert(row.zint);
        for (int zint = 0; zint <= BARCODE_LAST; ++zint) {
            if (ZBarcode_ValidID(zint) && !checkDigitForms.contains(zint))
                QVERIFY2(numbers.contains(zint), qPrintable(QString::number(zint)));
        }
        QCOMPARE(symbologyRows().size(), VarnelBarcode::symbologies().size());
    }

    void optionsReachLibzint_data()
    {
        using B = VarnelBarcode;
        QTest::addColumn<OptionCase>("option");
        const auto add = [](const char* name, const OptionCase& c) { QTest::newRow(name) << c; };
        add("MaxiCode mode", {Symbology::MaxiCode,
                              BARCODE_MAXICODE,
                              "MaxiCode mode 5",
                              &B::setMaxiCodeMode,
                              5,
                              {5, 0, 0},
                              7,
                              "MaxiCode mode"});
        add("DotCode columns", {Symbology::DotCode,
                                BARCODE_DOTCODE,
                                "DotCode test 123",
                                &B::setDotCodeColumns,
                                40,
                                {0, 40, 0},
                                4,
                                "DotCode columns"});
        add("Ultracode error correction", {Symbology::Ultracode,
                                           BARCODE_ULTRA,
                                           "Ultracode test",
                                           &B::setUltracodeErrorCorrection,
                                           6,
                                           {6, 0, 0},
                                           7,
                                           "Ultracode error correction"});
        add("Han Xin version", {Symbology::HanXin,
                                BARCODE_HANXIN,
                                "Han Xin",
                                &B::setHanXinVersion,
                                5,
                                {0, 5, 0},
                                85,
                                "Han Xin version"});
        add("Han Xin error correction", {Symbology::HanXin,
                                         BARCODE_HANXIN,
                                         "Han Xin test 123",
                                         &B::setHanXinErrorCorrection,
                                         4,
                                         {4, 0, 0},
                                         5,
                                         "Han Xin error correction"});
        add("Grid Matrix version", {Symbology::GridMatrix,
                                    BARCODE_GRIDMATRIX,
                                    "Grid Matrix",
                                    &B::setGridMatrixVersion,
                                    4,
                                    {0, 4, 0},
                                    14,
                                    "Grid Matrix version"});
        add("Grid Matrix error correction", {Symbology::GridMatrix,
                                             BARCODE_GRIDMATRIX,
                                             "Grid Matrix test",
                                             &B::setGridMatrixErrorCorrection,
                                             5,
                                             {5, 0, 0},
                                             6,
                                             "Grid Matrix error correction"});
        add("Code One version", {Symbology::CodeOne,
                                 BARCODE_CODEONE,
                                 "Code One",
                                 &B::setCodeOneVersion,
                                 4,
                                 {0, 4, 0},
                                 11,
                                 "Code One version"});
        add("rMQR version", {Symbology::Rmqr,
                             BARCODE_RMQR,
                             "rMQR",
                             &B::setRmqrVersion,
                             20,
                             {0, 20, 0},
                             39,
                             "rMQR version"});
        add("rMQR error correction",
            {Symbology::Rmqr,
             BARCODE_RMQR,
             "rMQR test 123",
             [](B* b, int level) { b->setRmqrErrorCorrection(B::ErrorCorrection(level)); },
             4,
             {4, 0, 0},
             int(B::ErrorCorrection::Low),
             "rMQR error correction"});
        add("Codablock-F columns", {Symbology::CodablockF,
                                    BARCODE_CODABLOCKF,
                                    "Codablock-F test 1234567890",
                                    &B::setCodablockColumns,
                                    12,
                                    {0, 12, 0},
                                    8,
                                    "Codablock-F columns"});
        add("Codablock-F rows", {Symbology::CodablockF,
                                 BARCODE_CODABLOCKF,
                                 "Codablock-F test 1234567890",
                                 &B::setCodablockRows,
                                 8,
                                 {8, 0, 0},
                                 45,
                                 "Codablock-F rows"});
        add("Channel Code channels", {Symbology::ChannelCode,
                                      BARCODE_CHANNEL,
                                      "12",
                                      &B::setChannelCodeChannels,
                                      6,
                                      {0, 6, 0},
                                      9,
                                      "Channel Code channels"});
        add("Code 11 one check digit", {Symbology::Code11,
                                        BARCODE_CODE11,
                                        "123-45",
                                        &B::setCode11CheckDigits,
                                        1,
                                        {0, 1, 0},
                                        3,
                                        "Code 11"});
        add("Code 11 no check digit", {Symbology::Code11,
                                       BARCODE_CODE11,
                                       "123-45",
                                       &B::setCode11CheckDigits,
                                       0,
                                       {0, 2, 0},
                                       -1,
                                       "Code 11"});
        add("Codabar check digit", {Symbology::Codabar,
                                    BARCODE_CODABAR,
                                    "A37859B",
                                    [](B* b, int add) { b->setCodabarCheckDigit(add != 0); },
                                    1,
                                    {0, 1, 0},
                                    0,
                                    {}});
    }

    // Each option paints what libzint encodes with it, which is not what it encodes without; a
    // value out of range leaves the barcode invalid, with a text that names the option.
    void optionsReachLibzint()
    {
        QFETCH(OptionCase, option);
        const Added a{option.symbology, option.zint, option.text, 0, 0, 0, 0, 0};
        VarnelBarcode barcode = bareBarcode(a);
        VarnelBarcode plain = barcode;
        option.set(&barcode, option.value);
        QVERIFY2(barcode.isValid(), qPrintable(barcode.errorText()));
        const QByteArray data = option.text.toUtf8();
        const bool shapes =
            option.symbology == Symbology::MaxiCode || option.symbology == Symbology::DotCode;
        if (shapes) {
            const auto count = [](const VarnelBarcode& b) {
                RecordingDevice device(QSize(600, 600));
                QPainter painter(&device);
                b.paint(&painter, QPointF(0, 0), 5.0);
                painter.end();
                int shapes = 0;
                for (const RecordedPath& p : device.paths())
                    shapes += p.path.toSubpathPolygons().size();
                return shapes;
            };
            const ZintVector expected = zintVector(option.zint, data, option.libzint);
            // A ring has two edges, a dot one.
            int shapesWanted = expected.hexagons.size();
            for (const ZintShape& c : expected.circles)
                shapesWanted += c.width > 0 ? 2 : 1;
            QCOMPARE(count(barcode), shapesWanted);
            QVERIFY(count(barcode) != count(plain) ||
                    barcode.naturalSize(1.0) != plain.naturalSize(1.0));
        } else {
            const QImage painted = barcode.toImage(3.0);
            const QString differ =
                differences(painted, zintRaster(option.zint, data, 3, false, option.libzint));
            QVERIFY2(differ.isEmpty(), qPrintable(differ));
            QVERIFY(painted != plain.toImage(3.0));
        }
        if (option.refusal.isEmpty())
            return;
        option.set(&barcode, option.refused);
        QVERIFY(!barcode.isValid());
        QVERIFY2(barcode.errorText().startsWith("error: " + option.refusal),
                 qPrintable(barcode.errorText()));
        QVERIFY(barcode.naturalSize(1.0).isEmpty());
    }

    void boundaryBarsCanBeLeftOut_data()
    {
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beside");
        QTest::addColumn<int>("across");
        QTest::newRow("Code 16K") << Symbology::Code16K << "Code 16K test" << 0 << 1;
        QTest::newRow("Code 49") << Symbology::Code49 << "CODE 49 TEST" << 0 << 1;
        QTest::newRow("Codablock-F") << Symbology::CodablockF << "Codablock-F" << 0 << 1;
        QTest::newRow("ITF-14") << Symbology::Itf14 << "9501101020917" << 5 << 5;
    }

    // Without its boundary or bearer bars the symbol is the one with them, less the bars.
    void typedOptionsKeepWhatIsSet_data()
    {
        using B = VarnelBarcode;
        QTest::addColumn<TypedOption>("option");
        const auto add = [](const TypedOption& o) { QTest::newRow(qPrintable(o.refusal)) << o; };
        const int least = std::numeric_limits<int>::min();
        const int most = std::numeric_limits<int>::max();
        // Just past each end (but 0, the encoder's choice), and far past them.
        const auto range = [&](int first, int last) {
            QVector<int> past{last + 1, -1, least, most};
            if (first > 1)
                past.append(first - 1);
            return past;
        };
        const QString encoders = QStringLiteral(", or 0 for the encoder's choice");
        const QString smallest = QStringLiteral(", or 0 for the smallest");
        add({Symbology::MaxiCode, "MaxiCode", &B::setMaxiCodeMode, &B::maxiCodeMode, range(2, 6),
             "MaxiCode mode out of range: 2 to 6" + encoders});
        add({Symbology::DotCode, "DotCode", &B::setDotCodeColumns, &B::dotCodeColumns,
             range(5, 200), "DotCode columns out of range: 5 to 200" + encoders});
        add({Symbology::Ultracode, "Ultracode", &B::setUltracodeErrorCorrection,
             &B::ultracodeErrorCorrection, range(1, 6),
             "Ultracode error correction out of range: 1 to 6" + encoders});
        add({Symbology::HanXin, "Han Xin", &B::setHanXinVersion, &B::hanXinVersion, range(1, 84),
             "Han Xin version out of range: 1 to 84" + smallest});
        add({Symbology::HanXin, "Han Xin", &B::setHanXinErrorCorrection, &B::hanXinErrorCorrection,
             range(1, 4), "Han Xin error correction out of range: 1 to 4" + encoders});
        add({Symbology::GridMatrix, "Grid Matrix", &B::setGridMatrixVersion, &B::gridMatrixVersion,
             range(1, 13), "Grid Matrix version out of range: 1 to 13" + smallest});
        add({Symbology::GridMatrix, "Grid Matrix", &B::setGridMatrixErrorCorrection,
             &B::gridMatrixErrorCorrection, range(1, 5),
             "Grid Matrix error correction out of range: 1 to 5" + encoders});
        add({Symbology::CodeOne, "Code One", &B::setCodeOneVersion, &B::codeOneVersion,
             range(1, 10), "Code One version out of range: 1 to 10" + smallest});
        add({Symbology::Rmqr, "rMQR", &B::setRmqrVersion, &B::rmqrVersion, range(1, 38),
             "rMQR version out of range: 1 to 38" + smallest});
        add({Symbology::Rmqr,
             "rMQR",
             [](B* b, int level) { b->setRmqrErrorCorrection(B::ErrorCorrection(level)); },
             [](const B& b) { return int(b.rmqrErrorCorrection()); },
             {int(B::ErrorCorrection::Low), int(B::ErrorCorrection::Quartile), 5, -1, least, most},
             "rMQR error correction out of range: Automatic, Medium or High"});
        add({Symbology::CodablockF, "Codablock-F", &B::setCodablockColumns, &B::codablockColumns,
             range(9, 67), "Codablock-F columns out of range: 9 to 67" + encoders});
        add({Symbology::CodablockF, "Codablock-F", &B::setCodablockRows, &B::codablockRows,
             range(1, 44), "Codablock-F rows out of range: 1 to 44" + encoders});
        add({Symbology::ChannelCode, "12", &B::setChannelCodeChannels, &B::channelCodeChannels,
             range(3, 8) << 1, "Channel Code channels out of range: 3 to 8, or 0 for the fewest"});
        add({Symbology::Code11,
             "123-45",
             &B::setCode11CheckDigits,
             &B::code11CheckDigits,
             {3, -1, -2, least, least + 1, most},
             "Code 11 check digits out of range: 0, 1 or 2"});
    }

    // Every typed option of the later symbologies keeps a value out of its range as it was set,
    // and refuses it: the barcode is invalid, and its text names the option and its range. Set
    // back in range, the barcode is valid again.
    void typedOptionsKeepWhatIsSet()
    {
        QFETCH(TypedOption, option);
        VarnelBarcode barcode(option.symbology, option.text);
        const int standing = option.get(barcode);
        QVERIFY2(barcode.isValid(), qPrintable(barcode.errorText()));
        for (int value : option.refused) {
            option.set(&barcode, value);
            QCOMPARE(option.get(barcode), value);
            QVERIFY(!barcode.isValid());
            QCOMPARE(barcode.errorText(), "error: " + option.refusal);
        }
        option.set(&barcode, standing);
        QCOMPARE(option.get(barcode), standing);
        QVERIFY2(barcode.isValid(), qPrintable(barcode.errorText()));
    }

    void maxiCodeCarrierMessage_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        const QString text = QStringLiteral("Secondary message");
        const QString structure = QStringLiteral(
            "error: MaxiCode modes 2 and 3 take a structured carrier message as the primary "
            "message: a postcode, then a country code and a service class of 3 digits each");
        const QString country =
            QStringLiteral("error: MaxiCode country code out of range: 3 digits");
        const QString service =
            QStringLiteral("error: MaxiCode service class out of range: 3 digits");
        const QString mode2 =
            QStringLiteral("error: MaxiCode mode 2 postcode out of range: 1 to 9 digits");
        const QString mode3 = QStringLiteral("error: MaxiCode mode 3 postcode out of range: 1 to 6 "
                                             "letters, digits, spaces or \"#$%&'()*+,-./:");
        const QString either = QStringLiteral(
            "error: MaxiCode postcode out of range: 1 to 9 digits for mode 2, or 1 to 6 letters, "
            "digits, spaces or \"#$%&'()*+,-./: for mode 3");
        const auto row = [&](const char* name, int mode, const char* primary, const QString& error,
                             const QString& secondary = QString()) {
            QTest::newRow(name) << mode << QString::fromUtf8(primary)
                                << (secondary.isEmpty() ? text : secondary) << error;
        };
        row("mode 2, 9 digits", 2, "152382802840001", {});
        row("mode 2, 5 digits padded", 2, "12345    840001", {});
        row("mode 2, 1 digit", 2, "1840001", {});
        row("mode 2, structured carrier message header in the data", 2, "152382802840001", {},
            QStringLiteral("[)>\x1E"
                           "01\x1D"
                           "96Secondary message"));
        row("mode 3, 6 characters", 3, "B1050A056999", {});
        row("mode 3, padded", 3, "B1050A   056999", {});
        row("mode 3, lower case, a space and a mark", 3, "ab-1 2826001", {});
        row("mode 3, digits", 3, "123456840001", {});
        row("chosen mode 2", 0, "152382802840001", {});
        row("chosen mode 3", 0, "B1050A056999", {});
        row("mode 4 takes no carrier message", 4, "", {});
        row("mode 5, primary left alone", 5, "anything", {});
        row("mode 2, no primary", 2, "", structure);
        row("mode 3, no postcode", 3, "840001", structure);
        row("chosen, too short", 0, "ABC", structure);
        row("country not digits", 2, "15238280284A001", country);
        row("country with a space", 3, "ABC123 84001", country);
        row("service not digits", 2, "1523828028400A1", service);
        row("service of a space", 3, "ABC12384000 ", service);
        row("mode 2, 10 digits", 2, "1234567890840001", mode2);
        row("mode 2, letters", 2, "ABC123840001", mode2);
        row("mode 2, leading space", 2, " 2382802840001", mode2);
        row("mode 2, spaces alone", 2, "         840001", mode2);
        row("mode 3, 7 characters", 3, "ABCDEFG840001", mode3);
        row("mode 3, 9 digits", 3, "123456789840001", mode3);
        row("mode 3, a mark it has not", 3, "AB!123840001", mode3);
        row("mode 3, not ASCII", 3, "ÄBC12840001", mode3);
        row("chosen, 8 characters", 0, "ABCDEFGH840001", either);
        row("chosen, digits and a space", 0, "12 34840001", either);
    }

    // In modes 2 and 3, and when the encoder chooses with a primary message, the primary message
    // is checked before the encoder sees it: a postcode (numeric for mode 2, of 6 characters at
    // most for mode 3, padded with spaces), then 3 digits of country and 3 of service class. A
    // message refused leaves the barcode invalid with a text that says what is wrong, and
    // nothing painted.
    void maxiCodeCarrierMessage()
    {
        QFETCH(int, mode);
        QFETCH(QString, primary);
        QFETCH(QString, text);
        QFETCH(QString, error);
        VarnelBarcode barcode(Symbology::MaxiCode, text);
        barcode.setMaxiCodeMode(mode);
        barcode.setPrimaryMessage(primary);
        QCOMPARE(barcode.errorText(), error);
        QCOMPARE(barcode.isValid(), error.isEmpty());
        RecordingDevice device(QSize(400, 400));
        QPainter painter(&device);
        barcode.paint(&painter, QPointF(0, 0), 4.0);
        painter.end();
        QCOMPARE(device.paths().isEmpty(), !error.isEmpty());
        QVERIFY(device.rects().isEmpty() == !error.isEmpty());
    }

    void boundaryBarsCanBeLeftOut()
    {
        QFETCH(Symbology, symbology);
        QFETCH(QString, text);
        QFETCH(int, beside);
        QFETCH(int, across);
        constexpr int m = 3;
        VarnelBarcode barcode(symbology, text);
        barcode.setShowText(false);
        barcode.setQuietZoneEnabled(false);
        // Whole modules high, so that each edge lies on a pixel's either way.
        barcode.setBarHeight(60);
        QVERIFY(barcode.boundaryBars());
        const QImage with = barcode.toImage(double(m));
        barcode.setBoundaryBars(false);
        const QImage without = barcode.toImage(double(m));
        QCOMPARE(without.size(), with.size() - QSize(2 * beside * m, 2 * across * m));
        QCOMPARE(without, with.copy(beside * m, across * m, without.width(), without.height()));
    }

    void matchesLibzintsPicture_data()
    {
        QTest::addColumn<Added>("symbology");
        QTest::addColumn<int>("pixels");
        addRows(
            [](const QByteArray& name, const Added& a) {
                QTest::newRow(name + " 1 px") << a << 1;
                QTest::newRow(name + " 3 px") << a << 3;
            },
            Painted::InRectangles);
    }

    // Painted bare at a whole number of pixels a module, every pixel is as libzint draws it:
    // its number, its modules and its standard height.
    void matchesLibzintsPicture()
    {
        QFETCH(Added, symbology);
        QFETCH(int, pixels);
        const VarnelBarcode barcode = bareBarcode(symbology);
        QVERIFY2(barcode.isValid(), qPrintable(barcode.errorText()));
        QCOMPARE(barcode.barHeight(), symbology.height > 0 ? symbology.height : 50.0);
        const QImage expected =
            zintRaster(symbology.zint, symbology.text.toUtf8(), pixels, symbology.zonesInside);
        QVERIFY(!expected.isNull());
        const QImage painted = barcode.toImage(double(pixels));
        const QString differ = differences(painted, expected);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
        // Ultracode's colours are libzint's too.
        if (symbology.symbology == Symbology::Ultracode)
            QCOMPARE(painted.convertToFormat(QImage::Format_RGB32), expected);
    }

    void quietZoneOnEachSide_data()
    {
        QTest::addColumn<Added>("symbology");
        addRows([](const QByteArray& name, const Added& a) { QTest::newRow(name) << a; });
    }

    // The zone adds its modules on each side, and the bare symbol's pixels lie that far in.
    void quietZoneOnEachSide()
    {
        QFETCH(Added, symbology);
        const int m = 2;
        VarnelBarcode barcode = bareBarcode(symbology);
        const QSizeF bare = barcode.naturalSize(m);
        const QRect bareInk = inkBounds(barcode.toImage(double(m)));
        barcode.setQuietZoneEnabled(true);
        const QSizeF zoned = barcode.naturalSize(m);
        const Added& a = symbology;
        QCOMPARE(zoned, bare + QSizeF((a.left + a.right) * m, (a.top + a.bottom) * m));
        QCOMPARE(inkBounds(barcode.toImage(double(m))), bareInk.translated(a.left * m, a.top * m));
    }

    void fittedIntoRectangles_data()
    {
        QTest::addColumn<Added>("symbology");
        QTest::addColumn<QRectF>("rect");
        addRows([](const QByteArray& name, const Added& a) {
            QTest::newRow(name + " wide") << a << QRectF(3.3, 11.6, 517.3, 97.2);
            QTest::newRow(name + " tall") << a << QRectF(20.5, 2.25, 301.4, 389.6);
        });
    }

    // Fitted with its text and zone into rectangles of parts of pixels: nothing lands outside,
    // snapped or not; painted again, antialiased or not, the image is a fresh barcode's; snapped,
    // no pixel of the bars or modules is part way between two colours.
    void fittedIntoRectangles()
    {
        QFETCH(Added, symbology);
        QFETCH(QRectF, rect);
        VarnelBarcode barcode(symbology.symbology, symbology.text);
        for (auto snapping :
             {VarnelBarcode::PixelSnapping::Always, VarnelBarcode::PixelSnapping::Never}) {
            barcode.setPixelSnapping(snapping);
            const QString outside = fillOutsideFitted(barcode, rect);
            QVERIFY2(outside.isEmpty(), qPrintable(outside));
        }
        barcode.setPixelSnapping(VarnelBarcode::PixelSnapping::Automatic);
        for (bool antialiased : {false, true}) {
            // The second painting in the same place is kept, and the third replays it.
            const auto paintedBy = [&](const VarnelBarcode& painting) {
                QImage image(600, 400, QImage::Format_RGB32);
                image.fill(Qt::red);
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing, antialiased);
                painting.paint(&painter, rect);
                return image;
            };
            paintedBy(barcode);
            paintedBy(barcode);
            QCOMPARE(paintedBy(barcode), paintedBy(VarnelBarcode(barcode)));
            // Antialiased shapes have grey edges; glyphs are antialiased, so the text is left out.
            if (symbology.shapes)
                continue;
            VarnelBarcode bars(barcode);
            bars.setShowText(false);
            const QImage symbol = bars.toImage(rect.size().toSize());
            const QPoint grey = firstGreyPixel(symbol);
            QVERIFY2(grey.x() < 0,
                     qPrintable(QStringLiteral("grey at %1,%2").arg(grey.x()).arg(grey.y())));
        }
    }

    void shapesAreLibzints_data()
    {
        QTest::addColumn<Added>("symbology");
        QTest::addColumn<double>("moduleWidth");
        addRows(
            [](const QByteArray& name, const Added& a) {
                QTest::newRow(name + " at 1") << a << 1.0;
                QTest::newRow(name + " at 7.3") << a << 7.3;
            },
            Painted::InShapes);
    }

    // Painted bare with the exact geometry, each hexagon or dot and each edge of a ring lies where
    // libzint's vector output has it, its size too, within 1 % of a module.
    void shapesAreLibzints()
    {
        QFETCH(Added, symbology);
        QFETCH(double, moduleWidth);
        VarnelBarcode barcode = bareBarcode(symbology);
        barcode.setPixelSnapping(VarnelBarcode::PixelSnapping::Never);
        const ZintVector expected = zintVector(symbology.zint, symbology.text.toUtf8());
        QVERIFY(!expected.hexagons.isEmpty() || !expected.circles.isEmpty());
        const QString unmatched = unmatchedShape(barcode, moduleWidth, expected);
        QVERIFY2(unmatched.isEmpty(), qPrintable(unmatched));
    }

    void dottedMatrixIsLibzints_data()
    {
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<int>("zint");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("dotSize");
        QTest::addColumn<int>("option1");
        // QR Code at level L, which libzint would raise where the symbol has room.
        const struct {
            Symbology symbology;
            int zint;
            const char* text;
            int option1;
        } rows[] = {
            {Symbology::QrCode, BARCODE_QRCODE, "varnel dots", 1},
            {Symbology::DataMatrix, BARCODE_DATAMATRIX, "varnel dots", 0},
            {Symbology::Aztec, BARCODE_AZTEC, "varnel dots", 0},
            {Symbology::MicroQrCode, BARCODE_MICROQR, "12345", 0},
            {Symbology::HanXin, BARCODE_HANXIN, "varnel dots", 0},
            {Symbology::GridMatrix, BARCODE_GRIDMATRIX, "varnel dots", 0},
            {Symbology::Rmqr, BARCODE_RMQR, "varnel dots", 0},
            {Symbology::CodeOne, BARCODE_CODEONE, "varnel dots", 0},
        };
        for (const auto& row : rows) {
            for (double size : {0.8, 0.45}) {
                const QByteArray name = VarnelBarcode::displayName(row.symbology).toUtf8();
                QTest::newRow(name + " at " + QByteArray::number(size))
                    << row.symbology << row.zint << QString::fromLatin1(row.text) << size
                    << row.option1;
            }
        }
    }

    // A matrix symbol painted dotted has libzint's dots, where its dotted vector output has them
    // and as large, and no square module.
    void dottedMatrixIsLibzints()
    {
        QFETCH(Symbology, symbology);
        QFETCH(int, zint);
        QFETCH(QString, text);
        QFETCH(double, dotSize);
        QFETCH(int, option1);
        if (!(ZBarcode_Cap(zint, ZINT_CAP_DOTTY) & ZINT_CAP_DOTTY))
            QSKIP("libzint draws this symbology in squares only");
        VarnelBarcode barcode(symbology, text);
        barcode.setQuietZoneEnabled(false);
        barcode.setPixelSnapping(VarnelBarcode::PixelSnapping::Never);
        barcode.setDotted(true);
        barcode.setDotSize(dotSize);
        QVERIFY2(barcode.isValid(), qPrintable(barcode.errorText()));
        ZintOptionValues options;
        options.option1 = option1;
        options.dotSize = float(dotSize);
        const ZintVector expected = zintVector(zint, text.toUtf8(), options);
        QVERIFY(!expected.circles.isEmpty());
        const QString unmatched = unmatchedShape(barcode, 3.7, expected);
        QVERIFY2(unmatched.isEmpty(), qPrintable(unmatched));
    }

    // zxing-cpp reads no dotted matrix symbol, libzint's own neither, and zbar only a QR code
    // whose dots touch: that one is read back, its dots as large as they are taken.
    void dottedQrCodeScansWithZbar()
    {
        const QString text = QStringLiteral("varnel dots");
        VarnelBarcode barcode(Symbology::QrCode, text);
        barcode.setDotted(true);
        // Taken as 1, the largest, and a size that is no number left alone.
        barcode.setDotSize(5);
        barcode.setDotSize(qQNaN());
        QVERIFY(barcode.isDotted());
        QCOMPARE(barcode.dotSize(), 1.0);
        const QImage image = barcode.toImage(10.0).convertToFormat(QImage::Format_RGB32);
        QVERIFY(image != VarnelBarcode(Symbology::QrCode, text)
                             .toImage(10.0)
                             .convertToFormat(QImage::Format_RGB32));
        QCOMPARE(readWithZbar(image).text, text);
    }

    void shapesScanBack_data()
    {
        QTest::addColumn<QString>("device");
        for (const char* device : {"image", "image at ratio 2", "PDF", "SVG"})
            QTest::newRow(device) << QString::fromLatin1(device);
    }

    // Painted into a rectangle with its quiet zone as an image, and in PDF and SVG, MaxiCode
    // scans back as its text.
    void shapesScanBack()
    {
        const QString text = QStringLiteral("MaxiCode mode 4 test");
        const VarnelBarcode barcode(Symbology::MaxiCode, text);
        QFETCH(QString, device);
        QImage image;
        if (device.startsWith(QLatin1String("image"))) {
            const qreal ratio = device == QLatin1String("image") ? 1 : 2;
            image = QImage(QSize(300, 320) * ratio, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            QPainter painter(&image);
            barcode.paint(&painter, QRectF(0, 0, 300, 320));
        } else {
            constexpr int kDpi = 150;
            const QSizeF sizeMM = barcode.naturalSizeMM(1.0);
            const PaintPage paint = [&](QPainter* p) { barcode.paintMM(p, QPointF(0, 0), 1.0); };
            image = device == QLatin1String("PDF")
                        ? rasterisePdf(pdfOf(sizeMM, kDpi, paint), kDpi)
                        : rasteriseSvg(svgOf(sizeMM, kDpi, paint), kDpi, true);
        }
        QVERIFY(!image.isNull());
        QCOMPARE(readWithZxing(image).text, text);
    }

    void printedAsLibzintDrawsIt_data()
    {
        QTest::addColumn<Added>("symbology");
        QTest::addColumn<bool>("pdf");
        addRows(
            [](const QByteArray& name, const Added& a) {
                // poppler rasterises in grey, where Ultracode's colours fall either side of half.
                if (a.symbology != Symbology::Ultracode)
                    QTest::newRow(name + ", PDF") << a << true;
                QTest::newRow(name + ", SVG") << a << false;
            },
            Painted::InRectangles);
    }

    // Into a rectangle of its natural size with its quiet zone, in PDF and SVG at 0.3 mm a module
    // rasterised at 254 dpi, 3 pixels a module: the symbol within the zone is libzint's. Postal
    // bars in millimetres are their standards' heights rather than libzint's in modules: they
    // are painted at the page's 3 dots a module.
    void printedAsLibzintDrawsIt()
    {
        QFETCH(Added, symbology);
        QFETCH(bool, pdf);
        constexpr int kDpi = 254;
        constexpr double kModuleMM = 0.3;
        constexpr double kDots = 3;
        VarnelBarcode barcode = bareBarcode(symbology);
        barcode.setQuietZoneEnabled(true);
        const bool postal = rowOf(symbology.symbology)->family == Family::Postal;
        const QSizeF sizeMM = postal ? barcode.naturalSize(kDots) * (kModuleMM / kDots)
                                     : barcode.naturalSizeMM(kModuleMM);
        const PaintPage paint = [&](QPainter* painter) {
            if (postal)
                barcode.paint(painter, QPointF(0, 0), kDots);
            else
                barcode.paintMM(painter, QPointF(0, 0), kModuleMM);
        };
        const QImage page = pdf ? rasterisePdf(pdfOf(sizeMM, kDpi, paint), kDpi)
                                : rasteriseSvg(svgOf(sizeMM, kDpi, paint), kDpi, false);
        QVERIFY(!page.isNull());
        const Added& a = symbology;
        const QImage expected = zintRaster(a.zint, a.text.toUtf8(), 3, a.zonesInside);
        // The natural size in pixels, which the page may exceed by a part of a pixel.
        const QSize natural(qRound(pixelsOf(sizeMM.width(), kDpi)),
                            qRound(pixelsOf(sizeMM.height(), kDpi)));
        const QRect inside(a.left * 3, a.top * 3, natural.width() - (a.left + a.right) * 3,
                           natural.height() - (a.top + a.bottom) * 3);
        const QString differ = differences(page.copy(inside), expected);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
        QVERIFY(inside.contains(inkBounds(page)));
    }

    void postalBarsAreTheirStandardsMillimetres_data()
    {
        QTest::addColumn<PostalStandard>("standard");
        QTest::addColumn<double>("moduleMM");
        QTest::addColumn<VarnelBarcode::PixelSnapping>("snapping");
        for (const PostalStandard& p : postalStandards()) {
            const QByteArray name = VarnelBarcode::displayName(p.symbology).toUtf8();
            for (const double moduleMM : {p.moduleMM, 0.3}) {
                const QByteArray at = name + " at " + QByteArray::number(moduleMM, 'g', 4);
                QTest::newRow(at + " mm") << p << moduleMM << VarnelBarcode::PixelSnapping::Never;
                QTest::newRow(at + " mm, snapped")
                    << p << moduleMM << VarnelBarcode::PixelSnapping::Always;
            }
        }
    }

    // In millimetres, or at a resolution told, a postal code's bars are its standard's heights
    // at any module width: its natural size, and every bar painted, full, ascender, descender or
    // tracker, within a dot of the device; in modules they are libzint's compliant heights at
    // the standard's pitch.
    void postalBarsAreTheirStandardsMillimetres()
    {
        QFETCH(PostalStandard, standard);
        QFETCH(double, moduleMM);
        QFETCH(VarnelBarcode::PixelSnapping, snapping);
        const Added a = addedOf(standard.symbology);
        VarnelBarcode barcode = bareBarcode(a);
        barcode.setPixelSnapping(snapping);
        QVERIFY2(barcode.isValid(), qPrintable(barcode.errorText()));
        const QVector<BarEdges> kinds = barKinds(standard, moduleMM);
        const double full = kinds.first().bottom;
        constexpr double kExact = 1e-9;
        QVERIFY(qAbs(barcode.naturalSizeMM(moduleMM).height() - full) < kExact);
        barcode.setQuietZoneEnabled(true);
        QVERIFY(qAbs(barcode.naturalSizeMM(moduleMM).height() - full -
                     (a.top + a.bottom) * moduleMM) < kExact);
        barcode.setQuietZoneEnabled(false);

        if (!standard.inModules) {
            const QVector<double> rows = compliantRowHeights(a.zint, a.text.toUtf8());
            double rowsMM = 0;
            for (double modules : rows)
                rowsMM += modules * standard.moduleMM;
            QVERIFY2(qAbs(rowsMM - standard.full) < standard.full * 1e-3,
                     qPrintable(QString::number(rowsMM)));
        }

        // In millimetres, and in device pixels at the device's resolution told.
        constexpr int kDpi = 1270;
        const double dotsPerMM = kDpi / kMillimetresPerInch;
        const double dots = moduleMM * dotsPerMM;
        QVERIFY(qAbs(barcode.naturalSize(dots, kDpi).height() - full * dotsPerMM) < kExact);
        QCOMPARE(barcode.naturalSize(dots, kDpi).width(), barcode.naturalSize(dots).width());
        // Asked right after the size at a resolution, at the same width, the size in drawing
        // units keeps libzint's heights.
        barcode.naturalSize(dots, kDpi);
        QCOMPARE(barcode.naturalSize(dots), bareBarcode(a).naturalSize(dots));
        for (const bool atResolution : {false, true}) {
            RecordingDevice device(QSize(8000, 1000), kDpi);
            QPainter painter(&device);
            if (atResolution)
                barcode.paint(&painter, QPointF(0, 0), dots, kDpi);
            else
                barcode.paintMM(&painter, QPointF(0, 0), moduleMM);
            painter.end();
            const QVector<BarEdges> bars = recordedBars(device, dotsPerMM);
            QVERIFY(bars.size() >= 4);
            const QString amiss = barsAmiss(bars, kinds, 1.01 / dotsPerMM);
            QVERIFY2(amiss.isEmpty(), qPrintable(amiss));
        }
        // A resolution that is none paints nothing.
        for (const double none : {0.0, -kDpi * 1.0, qQNaN(), qInf()}) {
            RecordingDevice device(QSize(8000, 1000), kDpi);
            QPainter painter(&device);
            barcode.paint(&painter, QPointF(0, 0), dots, none);
            painter.end();
            QVERIFY(device.rects().isEmpty());
        }

        // On a device of 96 dpi the painting in millimetres and the one in drawing units at the
        // same module width differ in their heights alone: the second is no replay of the first.
        if (snapping == VarnelBarcode::PixelSnapping::Always)
            return;
        RecordingDevice screen(QSize(4000, 1000), int(kUnitsPerInch));
        QPainter onScreen(&screen);
        const double units = moduleMM * kUnitsPerInch / kMillimetresPerInch;
        barcode.paintMM(&onScreen, QPointF(0, 0), moduleMM);
        screen.clear();
        barcode.paint(&onScreen, QPointF(0, 0), units);
        onScreen.end();
        double bottom = 0;
        for (const BarEdges& bar : recordedBars(screen, 1))
            bottom = std::max(bottom, bar.bottom);
        QCOMPARE(bottom, barcode.naturalSize(units).height());
    }
};

QTEST_MAIN(TestSymbologies)
#include "tst_symbologies.moc"
