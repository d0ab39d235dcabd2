// SPDX-License-Identifier: BSD-3-Clause
// varnel-render as a user runs it: files it writes for every family, and how it refuses.

#include "readers.h"
#include "zintwrapper.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <zint.h>

namespace
{

struct Run {
    int exitCode = -1;
    QString errors;
};

QString toolPath()
{
    return qEnvironmentVariable("VARNEL_BINARY_DIR") + QStringLiteral("/tools/varnel-render");
}

// Runs the tool in the test's environment, Qt's fatal warnings included.
Run runTool(const QStringList& arguments, const QByteArray& input = QByteArray())
{
    QProcess process;
    process.start(toolPath(), arguments);
    Run run;
    if (!process.waitForStarted(10000))
        return run;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

enum class Reader { None, Zxing, Zbar };

QStringList symbolArguments(int symbology, const QString& data, const QString& primary,
                            const QStringList& sets)
{
    QStringList arguments = {QStringLiteral("--symbology"), QString::number(symbology),
                             QStringLiteral("--data"), data};
    if (!primary.isEmpty())
        arguments << QStringLiteral("--primary") << primary;
    for (const QString& set : sets)
        arguments << QStringLiteral("--set") << set;
    return arguments;
}

// One symbol of every family, and what a reader makes of its painting.
void addFamilyRows()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("reader");
    QTest::addColumn<QString>("decoded");
    const int zxing = int(Reader::Zxing);
    const int zbar = int(Reader::Zbar);
    QTest::newRow("Code 128") << symbolArguments(BARCODE_CODE128, "Varnel-42", "", {})
                              << QSize(600, 200) << zxing << "Varnel-42";
    QTest::newRow("EAN-13 with quiet-zone marks")
        << symbolArguments(BARCODE_EANX, "123456789012", "", {"showQuietZoneMarks=true"})
        << QSize(460, 240) << zxing << "1234567890128";
    QTest::newRow("UPC-A") << symbolArguments(BARCODE_UPCA, "12345678901", "", {})
                           << QSize(460, 240) << zxing << "123456789012";
    QTest::newRow("UPC-E") << symbolArguments(BARCODE_UPCE, "1234567", "", {}) << QSize(284, 200)
                           << zxing << "12345670";
    QTest::newRow("PDF417") << symbolArguments(BARCODE_PDF417, "varnel gallery", "", {})
                            << QSize(515, 90) << zxing << "varnel gallery";
    QTest::newRow("QR code") << symbolArguments(BARCODE_QRCODE, "hello", "", {"qrEccLevel=3"})
                             << QSize(210, 210) << zxing << "hello";
    QTest::newRow("DataBar Stacked") << symbolArguments(BARCODE_RSS14STACK, "0001234567890", "", {})
                                     << QSize(300, 200) << zbar << "0100012345678905";
    QTest::newRow("DataBar Expanded Stacked")
        << symbolArguments(BARCODE_RSS_EXPSTACK, "[01]00012345678905[10]ABC", "",
                           {"databarColumns=2"})
        << QSize(400, 300) << zxing << "(01)00012345678905(10)ABC";
    QTest::newRow("EAN-13 composite")
        << symbolArguments(BARCODE_EANX_CC, "[21]12345", "123456789012", {}) << QSize(476, 300)
        << zxing << "1234567890128";
    QTest::newRow("UPC-A composite")
        << symbolArguments(BARCODE_UPCA_CC, "[21]12345", "12345678901", {}) << QSize(476, 300)
        << zxing << "123456789012";
    QTest::newRow("GS1-128 composite")
        << symbolArguments(BARCODE_EAN128_CC, "[21]12345", "[01]00012345678905", {})
        << QSize(600, 300) << zxing << "0100012345678905";
    QTest::newRow("DataBar Stacked composite")
        << symbolArguments(BARCODE_RSS14STACK_CC, "[21]12345", "0001234567890", {})
        << QSize(168, 100) << zbar << "0100012345678905";
    QTest::newRow("DataBar Expanded Stacked composite")
        << symbolArguments(BARCODE_RSS_EXPSTACK_CC, "[21]12345", "[01]00012345678905[10]ABC",
                           {"databarColumns=2"})
        << QSize(400, 300) << zxing << "(01)00012345678905(10)ABC";
}

Decoded readBack(const QImage& image, int reader)
{
    const QImage canvas = onWhiteCanvas(image, 40);
    return reader == int(Reader::Zbar) ? readWithZbar(canvas) : readWithZxing(canvas);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QSizeF mediaBox(const QByteArray& pdf)
{
    static const QRegularExpression pattern(
        QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const QRegularExpressionMatch match =
        pattern.match(QString::fromLatin1(pdf.constData(), pdf.size()));
    if (!match.hasMatch())
        return {};
    return QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
}

bool hasDarkPixel(const QImage& image)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* line = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x) {
            if (line[x] < 128)
                return true;
        }
    }
    return false;
}

QString sizeArgument(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

class TestRenderTool : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }

private slots:
    void initTestCase() { QVERIFY(QFile::exists(toolPath())); }

    void writesAPngThatScans_data() { addFamilyRows(); }

    void writesAPngThatScans()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QSize, size);
        QFETCH(int, reader);
        QFETCH(QString, decoded);
        const QString file = path(QStringLiteral("%1.png").arg(QTest::currentDataTag()));
        const Run run = runTool(arguments << "--size" << sizeArgument(size) << "-o" << file);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
        QImageReader imageReader(file);
        QCOMPARE(imageReader.format(), QByteArray("png"));
        const QImage image = imageReader.read();
        QCOMPARE(image.size(), size);
        QVERIFY(hasDarkPixel(image));
        if (reader != int(Reader::None))
            QCOMPARE(readBack(image, reader).text, decoded);
    }

    void writesAPdfOfTheSize_data() { addFamilyRows(); }

    void writesAPdfOfTheSize()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QSize, size);
        const QString file = path(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
        const Run run = runTool(arguments << "--size" << sizeArgument(size) << "-o" << file);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
        const QByteArray pdf = readFile(file);
        QVERIFY(pdf.startsWith("%PDF-1."));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        const QSizeF page = mediaBox(pdf);
        const QSizeF expected(size); // one drawing unit to the point
        QVERIFY2(
            qAbs(page.width() - expected.width()) < 0.01 &&
                qAbs(page.height() - expected.height()) < 0.01,
            qPrintable(QStringLiteral("media box %1 x %2").arg(page.width()).arg(page.height())));
    }

    void moduleWidthPaintsAtTheNaturalSize_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QString>("data");
        QTest::addColumn<double>("module");
        QTest::addColumn<QStringList>("sets");
        QTest::newRow("Code 128, 2") << int(BARCODE_CODE128) << "Varnel-42" << 2.0 << QStringList();
        QTest::newRow("Code 128, 1.3, bars 33.3")
            << int(BARCODE_CODE128) << "Varnel-42" << 1.3 << QStringList{"barHeight=33.3"};
        QTest::newRow("EAN-13 without text")
            << int(BARCODE_EANX) << "123456789012" << 3.0 << QStringList{"showText=false"};
        QTest::newRow("QR code, 4") << int(BARCODE_QRCODE) << "hello" << 4.0 << QStringList();
        QTest::newRow("PDF417, 2.5") << int(BARCODE_PDF417) << "hello" << 2.5 << QStringList();
    }

    void moduleWidthPaintsAtTheNaturalSize()
    {
        QFETCH(int, symbology);
        QFETCH(QString, data);
        QFETCH(double, module);
        QFETCH(QStringList, sets);
        const QString file = path(QStringLiteral("module-%1.png").arg(QTest::currentDataTag()));
        const Run run = runTool(symbolArguments(symbology, data, "", sets)
                                << "--module" << QString::number(module) << "-o" << file);
        QCOMPARE(run.exitCode, 0);
        ZintWrapper w;
        w.setSymbology(symbology);
        w.setData(data.toUtf8());
        w.setModuleWidth(module);
        w.setBarHeight(sets.contains("barHeight=33.3") ? 33.3 : 50 * module);
        w.setShowText(!sets.contains("showText=false"));
        const QSizeF natural = w.naturalSize();
        const QImage image(file);
        QCOMPARE(image.size(),
                 QSize(int(std::ceil(natural.width())), int(std::ceil(natural.height()))));
        QVERIFY(hasDarkPixel(image));
    }

    void symbolModeRefusesCleanly_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QStringList code128 = symbolArguments(BARCODE_CODE128, "Varnel-42", "", {});
        QTest::newRow("unknown setting") << (QStringList(code128) << "--set"
                                                                  << "colour=red")
                                         << "unknown setting 'colour'";
        QTest::newRow("assignment without value") << (QStringList(code128) << "--set"
                                                                           << "showText")
                                                  << "expected name=value";
        QTest::newRow("bad boolean") << (QStringList(code128) << "--set"
                                                              << "showText=maybe")
                                     << "bad value 'maybe'";
        QTest::newRow("bad integer") << (QStringList(code128) << "--set"
                                                              << "qrEccLevel=high")
                                     << "bad value 'high'";
        QTest::newRow("bad number") << (QStringList(code128) << "--set"
                                                             << "textGap=nan")
                                    << "bad value 'nan'";
        QTest::newRow("bad colour") << (QStringList(code128) << "--set"
                                                             << "foregroundBrush=blurple")
                                    << "bad value 'blurple'";
        QTest::newRow("bad font") << (QStringList(code128) << "--set"
                                                           << "textFont=Arial,0")
                                  << "bad value 'Arial,0'";
        QTest::newRow("data libzint refuses")
            << symbolArguments(BARCODE_EANX, "12ab", "", {}) << "Invalid character";
        QTest::newRow("composite without primary")
            << symbolArguments(BARCODE_EAN128_CC, "[21]12345", "", {}) << "libzint cannot encode";
        QTest::newRow("symbology without painter")
            << symbolArguments(BARCODE_CODE11, "123", "", {}) << "paints nothing";
        QTest::newRow("bad symbology")
            << QStringList{"--symbology", "qr", "--data", "x"} << "bad symbology 'qr'";
        QTest::newRow("no data") << QStringList{"--symbology", "20"} << "needs --data";
        QTest::newRow("size and module") << (QStringList(code128) << "--size"
                                                                  << "100"
                                                                  << "--module"
                                                                  << "2")
                                         << "exclude each other";
        QTest::newRow("bad module") << (QStringList(code128) << "--module"
                                                             << "0")
                                    << "bad module width '0'";
        QTest::newRow("bad size") << (QStringList(code128) << "--size"
                                                           << "12x0")
                                  << "bad size '12x0'";
        QTest::newRow("too large at that module") << (QStringList(code128) << "--module"
                                                                           << "900")
                                                  << "more than 20000";
        QTest::newRow("unknown format") << (QStringList(code128) << "-o"
                                                                 << "out.xyz")
                                        << "cannot write";
        QTest::newRow("symbol options without symbology")
            << QStringList{"--data", "x"} << "need --symbology";
    }

    void symbolModeRefusesCleanly()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QDir::setCurrent(dir.path());
        const QString file = path(QStringLiteral("refused.png"));
        QFile::remove(file);
        if (!arguments.contains("-o"))
            arguments << "-o" << file;
        const Run run = runTool(arguments);
        QVERIFY(run.exitCode > 0);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        QCOMPARE(run.errors.count(QLatin1Char('\n')), 1);
        QVERIFY(run.errors.startsWith("varnel-render: error: "));
        QVERIFY(!QFile::exists(file));
        QVERIFY(!QFile::exists(path("out.xyz")));
    }

    void unwritablePdfIsRefused()
    {
        const Run run = runTool(symbolArguments(BARCODE_QRCODE, "hello", "", {})
                                << "-o" << path("missing/dir/out.pdf"));
        QVERIFY(run.exitCode > 0);
        QVERIFY2(run.errors.contains("cannot write"), qPrintable(run.errors));
        QCOMPARE(run.errors.count(QLatin1Char('\n')), 1);
    }

    void cardModeRefusesCleanly_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file")
            << QStringList{path("absent.vcf"), "-o", path("card.png")} << "no such file";
        QTest::newRow("bad size") << QStringList{"--size", "0x10", path("card.vcf"), "-o",
                                                 path("card.png")}
                                  << "bad size '0x10'";
        QTest::newRow("output is the input")
            << QStringList{path("card.vcf"), "-o", path("card.vcf")} << "is the input";
    }

    void cardModeRefusesCleanly()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const QByteArray card = "BEGIN:VCARD\nVERSION:3.0\nFN:Ada\nEND:VCARD\n";
        QFile vcf(path("card.vcf"));
        QVERIFY(vcf.open(QIODevice::WriteOnly));
        vcf.write(card);
        vcf.close();
        QFile::remove(path("card.png"));
        const Run run = runTool(arguments);
        QVERIFY(run.exitCode > 0);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        QCOMPARE(run.errors.count(QLatin1Char('\n')), 1);
        QVERIFY(!QFile::exists(path("card.png")));
        QCOMPARE(readFile(path("card.vcf")), card);
    }

    void cardModeStillPaintsTheCard()
    {
        const QByteArray card = "BEGIN:VCARD\nVERSION:3.0\nFN:Ada Lovelace\nEND:VCARD\n";
        const Run run = runTool({"--size", "300", "-o", path("stdin.png"), "-"}, card);
        QCOMPARE(run.exitCode, 0);
        const QImage image(path("stdin.png"));
        QCOMPARE(image.size(), QSize(300, 300));
        QCOMPARE(readBack(image, int(Reader::Zxing)).text, QString::fromUtf8(card));
    }
};

QTEST_MAIN(TestRenderTool)
#include "tst_render_tool.moc"
