// SPDX-License-Identifier: BSD-3-Clause
// varnel-render as a user runs it: files it writes for every family, and how it refuses.

#include "printing.h"
#include "readers.h"
#include "symbologytable_p.h"
#include "varnel.h"
#include "varnelbarcode.h"
#include "zintwrapper.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <zint.h>

namespace
{

// Both failure codes are negative: -1 stays when the process never started or had to be killed, -2
// marks a crash. Tests that expect success compare with 0 and tests that expect a refusal ask for
// more than 0, so neither kind takes a hang or a crash for its result. On the -1 paths the texts
// stay empty too.
struct Run {
    int exitCode = -1;
    QString errors;
    QByteArray output;
};

// Reads the build folder from the environment on each call. When VARNEL_BINARY_DIR is unset the
// path becomes /tools/varnel-render, which initTestCase then looks for before other tests run.
QString toolPath()
{
    return qEnvironmentVariable("VARNEL_BINARY_DIR") + QStringLiteral("/tools/varnel-render");
}

// Feeds the started process its input and waits for its exit; a hang or a crash is a failed run.
Run finish(QProcess& process, const QByteArray& input)
{
    // The early returns below hand this back with exitCode still -1.
    Run run;
    if (!process.waitForStarted(10000))
        return run;
    // Closing the write channel gives the child its end of file. Without it a tool that reads
    // standard input would wait for more until the two-minute limit.
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        // After the kill the process is waited for once more, so that the QProcess is not
        // destroyed while its child still runs.
        process.kill();
        process.waitForFinished();
        return run;
    }
    // The exit code says nothing after a crash, so it is replaced by -2. When the process is the
    // shell of runShell, a tool killed by a signal can instead show as the shell's own status of
    // 128 plus the signal number.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.errors = QString::fromUtf8(process.readAllStandardError());
    run.output = process.readAllStandardOutput();
    return run;
}

// Runs the tool in the test's environment, Qt's fatal warnings included.
Run runTool(const QStringList& arguments, const QByteArray& input = QByteArray())
{
    // No shell stands between the test and the tool here, so brackets, spaces and empty strings in
    // the arguments arrive as written, without quoting. A QProcess with no environment of its own
    // inherits the test's.
    QProcess process;
    process.start(toolPath(), arguments);
    return finish(process, input);
}

// Travels through the data tables as an int, because the enum is not registered as a type QFETCH
// could read. A column of it needs the cast both when it is filled and when it is compared.
enum class Reader { None, Zxing, Zbar };

// Builds the part of the command line that says what to encode; callers append size, output and
// further options. In a composite symbology data is the two-dimensional part and primary the
// linear one. For example, sets of {"databarColumns=2"} becomes --set databarColumns=2, one --set
// for each entry.
QStringList symbolArguments(int symbology, const QString& data, const QString& primary,
                            const QStringList& sets)
{
    QStringList arguments = {QStringLiteral("--symbology"), QString::number(symbology),
                             QStringLiteral("--data"), data};
    // An empty primary leaves the option out altogether instead of passing an empty value. The row
    // "composite without primary" relies on that to run the tool with no --primary at all.
    if (!primary.isEmpty())
        arguments << QStringLiteral("--primary") << primary;
    for (const QString& set : sets)
        arguments << QStringLiteral("--set") << set;
    return arguments;
}

// One symbol of every family, and what a reader makes of its painting.
void addFamilyRows()
{
    // Two tests take these rows: the PNG test uses the four columns, the PDF test only arguments
    // and size. A new family added here is therefore run through both formats.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("reader");
    QTest::addColumn<QString>("decoded");
    const int zxing = int(Reader::Zxing);
    const int zbar = int(Reader::Zbar);
    QTest::newRow("Code 128") << symbolArguments(BARCODE_CODE128, "Varnel-42", "", {})
                              << QSize(600, 200) << zxing << "Varnel-42";
    // Twelve digits go in and thirteen come out, since the check digit is computed. With weights 1
    // and 3 in turn, 123456789012 sums to 92, and 8 more make 100, hence the final 8.
    QTest::newRow("EAN-13 with quiet-zone marks")
        << symbolArguments(BARCODE_EANX, "123456789012", "", {"showQuietZoneMarks=true"})
        << QSize(460, 240) << zxing << "1234567890128";
    // Eleven digits in, twelve out: the digits in odd places sum to 26, three times that is 78,
    // the others add 20, and 98 needs 2 to reach 100.
    QTest::newRow("UPC-A") << symbolArguments(BARCODE_UPCA, "12345678901", "", {})
                           << QSize(460, 240) << zxing << "123456789012";
    // The check digit is that of the UPC-A number the short form stands for. 1234567 expands to
    // 12345600007, whose weighted sum is 48 + 12 = 60, so the digit is 0.
    QTest::newRow("UPC-E") << symbolArguments(BARCODE_UPCE, "1234567", "", {}) << QSize(284, 200)
                           << zxing << "12345670";
    QTest::newRow("PDF417") << symbolArguments(BARCODE_PDF417, "varnel gallery", "", {})
                            << QSize(515, 90) << zxing << "varnel gallery";
    QTest::newRow("QR code") << symbolArguments(BARCODE_QRCODE, "hello", "", {"qrEccLevel=3"})
                             << QSize(210, 210) << zxing << "hello";
    // The reader returns the application identifier 01, the thirteen digits given and their check
    // digit: 01, 0001234567890 and 5 (weighted sum 85).
    QTest::newRow("DataBar Stacked") << symbolArguments(BARCODE_RSS14STACK, "0001234567890", "", {})
                                     << QSize(300, 200) << zbar << "0100012345678905";
    QTest::newRow("DataBar Expanded Stacked")
        << symbolArguments(BARCODE_RSS_EXPSTACK, "[01]00012345678905[10]ABC", "",
                           {"databarColumns=2"})
        << QSize(400, 300) << zxing << "(01)00012345678905(10)ABC";
    // For the composites the expected text is that of the linear part alone: the readers are not
    // asked for the [21]12345 above it. Here the primary 123456789012 comes back with its check
    // digit 8.
    QTest::newRow("EAN-13 composite")
        << symbolArguments(BARCODE_EANX_CC, "[21]12345", "123456789012", {}) << QSize(476, 300)
        << zxing << "1234567890128";
    QTest::newRow("UPC-A composite")
        << symbolArguments(BARCODE_UPCA_CC, "[21]12345", "12345678901", {}) << QSize(476, 300)
        << zxing << "123456789012";
    QTest::newRow("GS1-128 composite")
        << symbolArguments(BARCODE_EAN128_CC, "[21]12345", "[01]00012345678905", {})
        << QSize(600, 300) << zxing << "0100012345678905";
    // The stacked DataBar rows are read with zbar and the others with zxing; the two report the
    // same kind of data differently. zbar gives bare digits, while the expanded rows expect
    // zxing's brackets around 01 and 10.
    QTest::newRow("DataBar Stacked composite")
        << symbolArguments(BARCODE_RSS14STACK_CC, "[21]12345", "0001234567890", {})
        << QSize(168, 100) << zbar << "0100012345678905";
    QTest::newRow("DataBar Expanded Stacked composite")
        << symbolArguments(BARCODE_RSS_EXPSTACK_CC, "[21]12345", "[01]00012345678905[10]ABC",
                           {"databarColumns=2"})
        << QSize(400, 300) << zxing << "(01)00012345678905(10)ABC";
}

// By default the tool paints no quiet zone, and readers need light space around a symbol, so the
// image is put on a white canvas first. Values other than Zbar all go to zxing, Reader::None
// included, so a caller that allows None has to test for it itself.
Decoded readBack(const QImage& image, int reader)
{
    const QImage canvas = onWhiteCanvas(image, 40);
    return reader == int(Reader::Zbar) ? readWithZbar(canvas) : readWithZxing(canvas);
}

// A file that is missing or cannot be opened gives the same empty array as an empty file. Callers
// therefore go on to check the content, such as a PDF's first bytes, and do not take an empty
// result as proof of anything.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Takes the first page box in the file, in points, and expects it to start at 0 0. Without a match
// the result is a default QSizeF, whose sides are -1, so the size comparisons of the callers fail.
QSizeF mediaBox(const QByteArray& pdf)
{
    static const QRegularExpression pattern(
        QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    // A PDF holds binary streams. Latin-1 turns each byte into one character, and the explicit
    // length keeps the conversion from ending at a zero byte.
    const QRegularExpressionMatch match =
        pattern.match(QString::fromLatin1(pdf.constData(), pdf.size()));
    if (!match.hasMatch())
        return {};
    return QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
}

// Guards against a blank image that merely has the right size. Dark means a gray value below 128,
// the lower half of the range.
bool hasDarkPixel(const QImage& image)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < gray.height(); ++y) {
        // Rows of a QImage may be padded, so each is fetched by its own scan line and read only up
        // to the width.
        const uchar* line = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x) {
            if (line[x] < 128)
                return true;
        }
    }
    return false;
}

// QSize(600, 200) becomes "600x200", the WxH form of --size.
QString sizeArgument(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// What a case leaves behind when it is refused: every file as it was, nothing new.
enum class Outcome { Refused, WritesPng, WritesPdf, WritesSvg, SameAsReference };

// Cases that cannot run everywhere.
enum class Needs { Nothing, NoSanitizer, NotRoot };

// Serves both as the input file and as the text expected back from the painted card, so the line
// breaks count, the last one included. It is used as a C string in places and must not hold a zero
// byte.
const char kCard[] = "BEGIN:VCARD\nVERSION:3.0\nFN:Ada Lovelace\nEND:VCARD\n";

// Each entry of a folder: its kind and, for a small regular file, its content; large or special
// files are never read.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    // Keyed and sorted by file name, so two snapshots of a folder compare equal exactly when
    // names, kinds and contents agree. That comparison is how the tests notice a changed file, a
    // lost one or a leftover.
    QMap<QString, QByteArray> entries;
    // Hidden brings in names that start with a dot, where a temporary file might be left, and
    // System brings in pipes and links that lead nowhere. Without the two flags such entries would
    // escape the comparison.
    const QFileInfoList infos = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                           QDir::Hidden | QDir::System);
    for (const QFileInfo& info : infos) {
        QByteArray& entry = entries[info.fileName()];
        // The link test has to come first, because isDir() and isFile() look at what a link points
        // to. The test for special files comes before any reading, since opening a pipe that
        // nobody writes to would block. Beyond 1 MiB (1 << 20 bytes) only the size is kept, which
        // spares the 10 GB file of one case.
        if (info.isSymLink())
            entry = "link to " + info.symLinkTarget().toUtf8();
        else if (info.isDir())
            entry = "folder";
        else if (!info.isFile())
            entry = "special";
        else if (info.size() > (1 << 20))
            entry = "large file of " + QByteArray::number(info.size());
        else
            entry = "file " + readFile(info.filePath());
    }
    return entries;
}

// Runs a shell line in the folder, with $TOOL the tool.
Run runShell(const QString& folder, const QString& line)
{
    QProcess process;
    // Starts from the whole environment of the test and adds TOOL to it. Setting a bare
    // environment would take PATH and Qt's variables away from the commands.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TOOL"), toolPath());
    process.setProcessEnvironment(environment);
    // The lines name their files relative to this folder, so what they create lands where snapshot
    // looks.
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), line});
    // The empty input closes the shell's standard input at once. A command that reads it without a
    // redirection sees the end of file and does not hang.
    return finish(process, QByteArray());
}

// Tells whether a case can show anything in this build and for this user; the test skips the row
// when it cannot.
bool canRun(Needs needs)
{
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves a huge range of addresses at start-up, so a tool built with it
    // could not even start under the address-space limits that prlimit --as sets in some cases.
    const bool sanitized = true;
#else
    const bool sanitized = false;
#endif
    // There is no default branch, so that a compiler which warns about unhandled enum values
    // points here when Needs grows. Nothing leaves the switch and falls to the final true.
    switch (needs) {
    case Needs::NoSanitizer:
        return !sanitized;
    case Needs::NotRoot:
        return geteuid() != 0;
    case Needs::Nothing:
        break;
    }
    return true;
}

using Symbology = VarnelBarcode::Symbology;

// A setting the tool takes by name, and what the barcode's own setter makes of it.
struct SettingCase {
    // Names the row in the test's output. It is often the name of the setting, but nothing looks a
    // setting up by it, so free text such as "barHeight, in drawing units" is fine.
    const char* tag;
    // The tool is told the symbology by this number and the barcode by the enum value in the next
    // field. The two must mean the same symbology, or the paintings differ for a reason that has
    // nothing to do with the setting.
    int zint;
    Symbology symbology;
    const char* data;
    // Empty for symbologies that have no primary message; symbolArguments then passes no
    // --primary.
    const char* primary;
    // Holds the sizing options as well as the setting. paintedAs reads the size back out of this
    // list, so both sides of the comparison come from the same place.
    QStringList arguments;
    // Makes the same change through the setters, starting from defaultBarcode. It has to cover
    // each option in arguments other than the size, or the expected image lacks something the tool
    // painted.
    std::function<void(VarnelBarcode&)> apply;
};

// Each is painted by the tool at --module 2 unless its arguments size it otherwise, and by the
// barcode with the tool's defaults: no quiet zone unless asked for.
const QVector<SettingCase>& settingCases()
{
    using B = VarnelBarcode;
    // Gives the usual arguments: set("textGap=6") is --module 2 --set textGap=6. The result is a
    // list of its own, so a case can append further options to it with <<.
    const auto set = [](const char* assignment) {
        return QStringList{QStringLiteral("--module"), QStringLiteral("2"), QStringLiteral("--set"),
                           QLatin1String(assignment)};
    };
    // Built once and kept, which is what lets the test hold a reference into the list and pass a
    // case by its index. Most settings carry the same number on both sides. barHeight does not:
    // the tool takes drawing units and the setter modules, so 30 at 2 units a module is matched by
    // setBarHeight(15).
    static const QVector<SettingCase> cases = {
        {"separatorRatio", BARCODE_EANX_CC, Symbology::EanComposite, "[21]12345", "123456789012",
         set("separatorRatio=3"), [](B& b) { b.setSeparatorRatio(3); }},
        {"compositeRowRatio", BARCODE_EANX_CC, Symbology::EanComposite, "[21]12345", "123456789012",
         set("compositeRowRatio=5"), [](B& b) { b.setCompositeRowRatio(5); }},
        {"compositeType", BARCODE_EAN128_CC, Symbology::Gs1_128Composite, "[21]12345",
         "[01]00012345678905", set("compositeType=3"),
         [](B& b) { b.setCompositeComponent(B::CompositeComponent::CcC); }},
        {"rowHeightRatio", BARCODE_PDF417, Symbology::Pdf417, "hello", "", set("rowHeightRatio=5"),
         [](B& b) { b.setRowHeightRatio(5); }},
        {"pdf417Columns", BARCODE_PDF417, Symbology::Pdf417, "hello", "", set("pdf417Columns=4"),
         [](B& b) { b.setPdf417Columns(4); }},
        {"pdf417SecurityLevel", BARCODE_PDF417, Symbology::Pdf417, "hello", "",
         set("pdf417SecurityLevel=4"), [](B& b) { b.setPdf417SecurityLevel(4); }},
        {"showText", BARCODE_CODE128, Symbology::Code128, "Varnel-42", "", set("showText=false"),
         [](B& b) { b.setShowText(false); }},
        {"textGap", BARCODE_CODE128, Symbology::Code128, "Varnel-42", "", set("textGap=6"),
         [](B& b) { b.setTextGap(6); }},
        {"textFont", BARCODE_CODE128, Symbology::Code128, "Varnel-42", "",
         set("textFont=DejaVu Sans,20"),
         [](B& b) {
             QFont font(QStringLiteral("DejaVu Sans"));
             // The number after the comma in textFont is compared with a size in pixels, not in
             // points. A point size would make the expected text depend on the resolution of the
             // image.
             font.setPixelSize(20);
             b.setTextFont(font);
         }},
        {"barHeight, in drawing units", BARCODE_CODE128, Symbology::Code128, "Varnel-42", "",
         set("barHeight=30"), [](B& b) { b.setBarHeight(15); }},
        {"foregroundColor", BARCODE_CODE128, Symbology::Code128, "Varnel-42", "",
         set("foregroundColor=navy"), [](B& b) { b.setForegroundColor(QColor("navy")); }},
        {"foregroundBrush", BARCODE_CODE128, Symbology::Code128, "Varnel-42", "",
         set("foregroundBrush=red"), [](B& b) { b.setForegroundColor(Qt::red); }},
        {"backgroundColor", BARCODE_CODE128, Symbology::Code128, "Varnel-42", "",
         set("backgroundColor=yellow"), [](B& b) { b.setBackgroundColor(Qt::yellow); }},
        {"backgroundBrush", BARCODE_CODE128, Symbology::Code128, "Varnel-42", "",
         set("backgroundBrush=#336699"), [](B& b) { b.setBackgroundColor(QColor("#336699")); }},
        {"guardExtension", BARCODE_EANX, Symbology::Ean, "123456789012", "",
         set("guardExtension=20") << "--set"
                                  << "showText=false",
         [](B& b) {
             // The arguments carry a second --set that hides the text, so the setter side has to
             // hide it as well.
             b.setGuardExtension(20);
             b.setShowText(false);
         }},
        {"showQuietZoneMarks", BARCODE_EANX, Symbology::Ean, "123456789012", "",
         set("showQuietZoneMarks=true") << "--quiet-zone"
                                        << "on",
         [](B& b) {
             b.setShowQuietZoneMarks(true);
             // Matches the --quiet-zone on among the arguments; defaultBarcode has switched the
             // zone off before this runs.
             b.setQuietZoneEnabled(true);
         }},
        {"qrVersion", BARCODE_QRCODE, Symbology::QrCode, "hello", "", set("qrVersion=5"),
         [](B& b) { b.setQrVersion(5); }},
        {"qrEccLevel", BARCODE_QRCODE, Symbology::QrCode, "hello world", "", set("qrEccLevel=4"),
         [](B& b) { b.setQrErrorCorrection(B::ErrorCorrection::High); }},
        {"microQrVersion", BARCODE_MICROQR, Symbology::MicroQrCode, "12345", "",
         set("microQrVersion=4"), [](B& b) { b.setMicroQrVersion(4); }},
        {"microQrEccLevel", BARCODE_MICROQR, Symbology::MicroQrCode, "12345", "",
         set("microQrEccLevel=3"),
         [](B& b) { b.setMicroQrErrorCorrection(B::ErrorCorrection::Quartile); }},
        {"aztecEccLevel", BARCODE_AZTEC, Symbology::Aztec, "hello world", "",
         set("aztecEccLevel=4"), [](B& b) { b.setAztecErrorCorrection(4); }},
        {"aztecSize", BARCODE_AZTEC, Symbology::Aztec, "hello", "", set("aztecSize=5"),
         [](B& b) { b.setAztecSize(5); }},
        {"dataMatrixSize", BARCODE_DATAMATRIX, Symbology::DataMatrix, "hello", "",
         set("dataMatrixSize=8"), [](B& b) { b.setDataMatrixSize(8); }},
        {"dataMatrixShape", BARCODE_DATAMATRIX, Symbology::DataMatrix, "12345678901234567890123456",
         "", set("dataMatrixShape=100"),
         [](B& b) { b.setDataMatrixShape(B::DataMatrixShape::Square); }},
        {"databarColumns", BARCODE_RSS_EXPSTACK, Symbology::DataBarExpandedStacked,
         "[01]00012345678905[10]ABC", "", set("databarColumns=1"),
         [](B& b) { b.setDataBarColumns(1); }},
        {"code39CheckDigit", BARCODE_CODE39, Symbology::Code39, "VARNEL", "",
         set("code39CheckDigit=true"), [](B& b) { b.setCode39CheckDigit(true); }},
        {"msiCheckDigit", BARCODE_MSI_PLESSEY, Symbology::MsiPlessey, "12345", "",
         set("msiCheckDigit=1"), [](B& b) { b.setMsiCheckDigit(1); }},
        {"maxiCodeMode", BARCODE_MAXICODE, Symbology::MaxiCode, "hello", "", set("maxiCodeMode=5"),
         [](B& b) { b.setMaxiCodeMode(5); }},
        {"dotCodeColumns", BARCODE_DOTCODE, Symbology::DotCode, "hello", "",
         set("dotCodeColumns=20"), [](B& b) { b.setDotCodeColumns(20); }},
        {"ultracodeEccLevel", BARCODE_ULTRA, Symbology::Ultracode, "hello", "",
         set("ultracodeEccLevel=6"), [](B& b) { b.setUltracodeErrorCorrection(6); }},
        {"hanXinVersion", BARCODE_HANXIN, Symbology::HanXin, "hello", "", set("hanXinVersion=5"),
         [](B& b) { b.setHanXinVersion(5); }},
        {"hanXinEccLevel", BARCODE_HANXIN, Symbology::HanXin, "hello", "", set("hanXinEccLevel=1"),
         [](B& b) { b.setHanXinErrorCorrection(1); }},
        {"gridMatrixVersion", BARCODE_GRIDMATRIX, Symbology::GridMatrix, "hello", "",
         set("gridMatrixVersion=5"), [](B& b) { b.setGridMatrixVersion(5); }},
        {"gridMatrixEccLevel", BARCODE_GRIDMATRIX, Symbology::GridMatrix, "hello", "",
         set("gridMatrixEccLevel=1"), [](B& b) { b.setGridMatrixErrorCorrection(1); }},
        {"codeOneVersion", BARCODE_CODEONE, Symbology::CodeOne, "hello", "",
         set("codeOneVersion=3"), [](B& b) { b.setCodeOneVersion(3); }},
        {"rmqrVersion", BARCODE_RMQR, Symbology::Rmqr, "hello", "", set("rmqrVersion=10"),
         [](B& b) { b.setRmqrVersion(10); }},
        {"rmqrEccLevel", BARCODE_RMQR, Symbology::Rmqr, "hello", "", set("rmqrEccLevel=4"),
         [](B& b) { b.setRmqrErrorCorrection(B::ErrorCorrection::High); }},
        {"codablockColumns", BARCODE_CODABLOCKF, Symbology::CodablockF, "hello world", "",
         set("codablockColumns=30"), [](B& b) { b.setCodablockColumns(30); }},
        {"codablockRows", BARCODE_CODABLOCKF, Symbology::CodablockF, "hello world", "",
         set("codablockRows=2"), [](B& b) { b.setCodablockRows(2); }},
        {"channelCodeChannels", BARCODE_CHANNEL, Symbology::ChannelCode, "123", "",
         set("channelCodeChannels=8"), [](B& b) { b.setChannelCodeChannels(8); }},
        {"code11CheckDigits", BARCODE_CODE11, Symbology::Code11, "12345", "",
         set("code11CheckDigits=0"), [](B& b) { b.setCode11CheckDigits(0); }},
        {"codabarCheckDigit", BARCODE_CODABAR, Symbology::Codabar, "A12345B", "",
         set("codabarCheckDigit=true"), [](B& b) { b.setCodabarCheckDigit(true); }},
        {"boundaryBars", BARCODE_CODE16K, Symbology::Code16K, "hello", "",
         set("boundaryBars=false"), [](B& b) { b.setBoundaryBars(false); }},
        // At 2 pixels a module, dots that fill the module's four pixels would be squares.
        {"dotted",
         BARCODE_QRCODE,
         Symbology::QrCode,
         "hello",
         "",
         {"--size", "300x300", "--set", "dotted=true"},
         [](B& b) { b.setDotted(true); }},
        {"dotSize", BARCODE_DATAMATRIX, Symbology::DataMatrix, "hello", "",
         set("dotted=true") << "--set"
                            << "dotSize=0.5",
         [](B& b) {
             // Two settings are passed, dotted and dotSize, and both are repeated here. The size
             // given is half a module.
             b.setDotted(true);
             b.setDotSize(0.5);
         }},
        {"--quiet-zone on with --size",
         BARCODE_CODE128,
         Symbology::Code128,
         "Varnel-42",
         "",
         {"--size", "300x300", "--quiet-zone", "on"},
         [](B& b) { b.setQuietZoneEnabled(true); }},
        {"--quiet-zone on with --module",
         BARCODE_QRCODE,
         Symbology::QrCode,
         "hello",
         "",
         {"--module", "2", "--quiet-zone", "on"},
         [](B& b) { b.setQuietZoneEnabled(true); }},
        // Without text: Qt 6 antialiases a turned text line a shade differently from one process
        // to another.
        {"--rotate 90 with --module",
         BARCODE_CODE128,
         Symbology::Code128,
         "Varnel-42",
         "",
         {"--module", "2", "--rotate", "90", "--set", "showText=false"},
         [](B& b) {
             // Both the turned barcode of the tool and this one go without text, for the reason
             // given above the case.
             b.setShowText(false);
             b.setOrientation(90);
         }},
        {"--rotate 270 with --size",
         BARCODE_EANX,
         Symbology::Ean,
         "400638133393",
         "",
         {"--size", "200x300", "--rotate", "270"},
         [](B& b) { b.setOrientation(270); }},
    };
    return cases;
}

// The barcode as the tool paints it by default, before the case's own setting.
VarnelBarcode defaultBarcode(const SettingCase& setting)
{
    // Starts from the library's own defaults and changes only what the tool treats differently.
    // The result is used twice: as the plain painting a setting must differ from, and as the base
    // that apply works on.
    VarnelBarcode barcode(setting.symbology);
    barcode.setData(setting.data);
    barcode.setPrimaryMessage(QLatin1String(setting.primary));
    // The tool paints no zone at --size or --module unless asked, while a fresh barcode has one:
    // the millimetre test below compares such a barcode, zone included, with what the tool writes.
    barcode.setQuietZoneEnabled(false);
    return barcode;
}

// What the barcode paints at the case's size: the fit into --size, or --module 2.
QImage paintedAs(const VarnelBarcode& barcode, const QStringList& arguments)
{
    // Chooses between the two ways of sizing by the arguments alone. Without --size the module is
    // taken to be 2, whatever number follows --module, so a case with another module width would
    // need a change here. Both branches end in ARGB32, because images of different formats do not
    // compare equal.
    const int size = arguments.indexOf(QStringLiteral("--size"));
    if (size < 0)
        return barcode.toImage(2.0).convertToFormat(QImage::Format_ARGB32);
    // Expects both sides to be written out, as in "300x300". The short form "300" that the tool
    // also takes would leave no second element to read.
    const QStringList sides = arguments.at(size + 1).split(QLatin1Char('x'));
    return barcode.toImage(QSize(sides.at(0).toInt(), sides.at(1).toInt()))
        .convertToFormat(QImage::Format_ARGB32);
}

// The filled shapes of an SVG (its rect and path elements) or of a PDF (the rectangles of its
// content streams, which Qt compresses with zlib).
int shapesIn(const QByteArray& file, const QString& suffix)
{
    // An SVG is plain text, so its elements can be counted directly, rect and path alike.
    if (suffix == "svg")
        return file.count("<rect") + file.count("<path");
    int shapes = 0;
    // The search text also matches the tail of "endstream" when a line break follows. The loop
    // therefore continues behind each end mark it has found, not merely behind the start.
    for (int at = file.indexOf("stream\n"); at >= 0; at = file.indexOf("stream\n", at)) {
        // 7 is the length of "stream\n"; the packed data begins right after the line break.
        const int start = at + 7;
        const int end = file.indexOf("endstream", start);
        // A stream without an end mark stops the count; what was found so far is returned.
        if (end < 0)
            break;
        // qUncompress wants the expected size first; it grows its buffer past it when needed.
        QByteArray packed(4, '\0');
        // The four bytes are a big-endian number, so 00 01 00 00 announces 65536 bytes of unpacked
        // data.
        packed[1] = '\x01';
        packed += file.mid(start, end - start);
        // " re" is the PDF operator that adds a rectangle to the path. A stream that is not zlib
        // data unpacks to nothing and adds 0 to the count.
        shapes += qUncompress(packed).count(" re\n");
        // 9 is the length of "endstream", so the next search starts behind the word and cannot
        // find the "stream" inside it.
        at = end + 9;
    }
    return shapes;
}

// The width and height an SVG states, in millimetres; empty when it states none.
QSizeF svgSizeMM(const QByteArray& svg)
{
    // The match depends on width and height coming first in the svg element, in that order and
    // with the unit mm. A file that states its size otherwise counts as stating none, and the
    // sides of the result are then -1.
    static const QRegularExpression pattern(
        QStringLiteral("<svg width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\""));
    const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(svg));
    if (!match.hasMatch())
        return {};
    return QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
}
} // namespace

// Each private slot is a test, and a slot of the same name ending in _data fills its table of
// rows. Most tests follow one pattern: build a command line, run the real program, then compare
// its exit code, its error text and the file it wrote with the library's own painting or with a
// barcode reader's result. The tests share one temporary folder, and some make it the current
// directory, so file names must not clash between tests that compare files.
class TestRenderTool : public QObject
{
    Q_OBJECT

private:
    // Removed with the object once the tests have run. Files stay in it from row to row, so a test
    // either gives each row its own name, or overwrites the file, or removes it before checking
    // that it is absent.
    QTemporaryDir dir;

    // Gives a path that does not depend on the current directory, which several tests change with
    // QDir::setCurrent.
    QString path(const QString& name) const { return dir.filePath(name); }

private slots:
    // When initTestCase fails, QtTest runs none of the tests, so a wrong or unset build folder
    // shows as one failure and not as one for each row.
    void initTestCase() { QVERIFY(QFile::exists(toolPath())); }

    void writesAPngThatScans_data() { addFamilyRows(); }

    void writesAPngThatScans()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QSize, size);
        QFETCH(int, reader);
        QFETCH(QString, decoded);
        // The row's name is part of the file name, so an image left by an earlier row cannot be
        // mistaken for this one's.
        const QString file = path(QStringLiteral("%1.png").arg(QTest::currentDataTag()));
        const Run run = runTool(arguments << "--size" << sizeArgument(size) << "-o" << file);
        QCOMPARE(run.exitCode, 0);
        // A warning on standard error fails the row even when the exit code is 0.
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
        QImageReader imageReader(file);
        QCOMPARE(imageReader.format(), QByteArray("png"));
        const QImage image = imageReader.read();
        // The image must have exactly the size asked for, even where the symbol does not fill it.
        QCOMPARE(image.size(), size);
        QVERIFY(hasDarkPixel(image));
        if (reader != int(Reader::None))
            QCOMPARE(readBack(image, reader).text, decoded);
    }

    // The data mode options reach the symbol: read back with what zxing reports beside the text.
    void dataModeOptions_data()
    {
        // The third column names the one property the reader must report beside the text: gs1,
        // eci, readerInit, or a sequence written as index/count:id. An empty string means that it
        // must report none of the three flags.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("decoded");
        QTest::addColumn<QString>("reported");
        const auto args = [](int symbology, const QString& data, const QStringList& more) {
            return symbolArguments(symbology, data, "", {}) + more;
        };
        // The group separator that ends a field of variable length. In the first row it follows
        // 10AB, because another field comes after it; the field 01 has a fixed length of 14 digits
        // and needs none. In the --gs1-parens row 10AB comes last, so no separator is expected
        // there.
        const QString gs = QString(QChar(0x1D));
        QTest::newRow("--gs1") << args(BARCODE_DATAMATRIX, "[01]09506000134352[10]AB[21]7",
                                       {"--gs1", "--set", "dataMatrixShape=100"})
                               << "0109506000134352"
                                  "10AB" +
                                      gs + "217"
                               << "gs1";
        QTest::newRow("--gs1-parens")
            << args(BARCODE_QRCODE, "(01)09506000134352(10)AB", {"--gs1-parens"})
            << "010950600013435210AB"
            << "gs1";
        // ECI 26 declares the bytes to be UTF-8, and the two letters outside ASCII show whether
        // the text survives the trip through the symbol.
        QTest::newRow("--eci") << args(BARCODE_QRCODE, "Gr\u00fc\u00dfe", {"--eci", "26"})
                               << "Gr\u00fc\u00dfe"
                               << "eci";
        // The tool receives the backslashes themselves: \x42 is hexadecimal for B and \d067 is
        // decimal for C, so the symbol holds ABC.
        QTest::newRow("--escape") << args(BARCODE_QRCODE, "A\\x42\\d067", {"--escape"}) << "ABC"
                                  << "";
        // Second symbol of three, with the id 17. The same text is put together again from what
        // the reader reports.
        QTest::newRow("--structured-append")
            << args(BARCODE_QRCODE, "part", {"--structured-append", "2/3:17"}) << "part"
            << "2/3:17";
        QTest::newRow("--set readerInit")
            << args(BARCODE_DATAMATRIX, "PROGRAM", {"--set", "readerInit=true"}) << "PROGRAM"
            << "readerInit";
    }

    void dataModeOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, decoded);
        QFETCH(QString, reported);
        const QString file = path(QStringLiteral("mode-%1.png").arg(QTest::currentDataTag()));
        // One number for --size means a square, here 300 by 300.
        const Run run = runTool(arguments << "--size"
                                          << "300"
                                          << "-o" << file);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
        const Decoded read = readBack(QImage(file), int(Reader::Zxing));
        QCOMPARE(read.text, decoded);
        // The three flags are compared in each row, not only in the row that expects them. An
        // option that also switched on something else would fail here.
        QCOMPARE(read.gs1, reported == "gs1");
        QCOMPARE(read.eci, reported == "eci");
        QCOMPARE(read.readerInit, reported == "readerInit");
        // Only the structured-append row has a slash. The reader counts symbols from 0 and the
        // option from 1, hence the added 1: index 1 of 3 with the id 17 gives "2/3:17".
        if (reported.contains('/'))
            QCOMPARE(QStringLiteral("%1/%2:%3")
                         .arg(read.sequenceIndex + 1)
                         .arg(read.sequenceSize)
                         .arg(read.sequenceId),
                     reported);
    }

    void writesAPdfOfTheSize_data() { addFamilyRows(); }

    void writesAPdfOfTheSize()
    {
        // Only two of the four columns are fetched. The text is not read back from the PDF; the
        // page size and the file's frame are what is checked.
        QFETCH(QStringList, arguments);
        QFETCH(QSize, size);
        const QString file = path(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
        const Run run = runTool(arguments << "--size" << sizeArgument(size) << "-o" << file);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
        const QByteArray pdf = readFile(file);
        QVERIFY(pdf.startsWith("%PDF-1."));
        // The end mark is the last thing in a complete PDF, so a file cut short fails here.
        // Trimming allows for the line break after it.
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        const QSizeF page = mediaBox(pdf);
        const QSizeF expected(size); // one drawing unit to the point
        // The tolerance covers the decimals to which the box is printed. A file with no page box
        // gives sides of -1 and fails as well.
        QVERIFY2(
            qAbs(page.width() - expected.width()) < 0.01 &&
                qAbs(page.height() - expected.height()) < 0.01,
            qPrintable(QStringLiteral("media box %1 x %2").arg(page.width()).arg(page.height())));
    }

    void moduleWidthPaintsAtTheNaturalSize_data()
    {
        // Whole and fractional module widths both appear, since a fraction is what makes the
        // natural size fall between two pixels.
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
        // The barcode the tool paints, without its quiet zone; the bar height is set in drawing
        // units.
        VarnelBarcode barcode(rowOfZint(symbology)->symbology, data);
        barcode.setQuietZoneEnabled(false);
        // The setting is in drawing units and the setter in modules: 33.3 at 1.3 units a module is
        // about 25.6 modules. The text is matched literally, so a row with another bar height
        // needs its own branch.
        if (sets.contains("barHeight=33.3"))
            barcode.setBarHeight(33.3 / module);
        barcode.setShowText(!sets.contains("showText=false"));
        const QSizeF natural = barcode.naturalSize(module);
        const QImage image(file);
        // A natural size with a fraction is rounded up, so that the last column and row of the
        // symbol still fit into the image.
        QCOMPARE(image.size(),
                 QSize(int(std::ceil(natural.width())), int(std::ceil(natural.height()))));
        QVERIFY(hasDarkPixel(image));
    }

    void symbolModeRefusesCleanly_data()
    {
        // The message is a part of the error line, not the whole of it. Each row names the piece
        // that tells this refusal from the others, often with the value the user typed.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // A valid command line that each row spoils in one way. Rows append to a copy, since <<
        // changes the list it is applied to.
        const QStringList code128 = symbolArguments(BARCODE_CODE128, "Varnel-42", "", {});
        QTest::newRow("unknown setting") << (QStringList(code128) << "--set"
                                                                  << "colour=red")
                                         << "unknown setting 'colour'";
        // Read as year, month and day, 261331 is month 13 of year 26.
        const QStringList matrix = symbolArguments(BARCODE_DATAMATRIX, "[17]261331", "", {});
        QTest::newRow("GS1 date that is none")
            << (QStringList(matrix) << "--gs1") << "AI (17): 261331 is not a date";
        // GS1-128 is a GS1 symbology by itself, so its contents are checked without the option.
        // The first 13 digits 0950110153000 have the weighted sum 47, and 3 more make 50, so the 4
        // at the end is refused.
        QTest::newRow("GS1-128 check digit without --gs1")
            << symbolArguments(BARCODE_EAN128, "[01]09501101530004", "", {})
            << "AI (01): Check digit 4 is wrong, 3 expected";
        QTest::newRow("bad ECI") << (QStringList(code128) << "--eci"
                                                          << "utf8")
                                 << "bad ECI 'utf8'";
        QTest::newRow("ECI of a linear symbol") << (QStringList(code128) << "--eci"
                                                                         << "26")
                                                << "ECI";
        QTest::newRow("bad structured append") << (QStringList(matrix) << "--structured-append"
                                                                       << "2of3")
                                               << "bad structured append '2of3'";
        // The form index/count is right here, unlike in the row before; only the index lies beyond
        // the count.
        QTest::newRow("structured append out of range")
            << (QStringList(matrix) << "--structured-append"
                                    << "4/3")
            << "index out of range";
        QTest::newRow("data mode without --symbology")
            << QStringList{"--gs1", "card.vcf"} << "--symbology";
        QTest::newRow("assignment without value") << (QStringList(code128) << "--set"
                                                                           << "showText")
                                                  << "expected name=value";
        QTest::newRow("bad boolean") << (QStringList(code128) << "--set"
                                                              << "showText=maybe")
                                     << "bad value 'maybe'";
        QTest::newRow("bad integer") << (QStringList(code128) << "--set"
                                                              << "qrEccLevel=high")
                                     << "bad value 'high'";
        // Qt's own conversion accepts "nan" as a number, so a check that the text parses is not
        // enough to refuse it.
        QTest::newRow("bad number") << (QStringList(code128) << "--set"
                                                             << "textGap=nan")
                                    << "bad value 'nan'";
        // Values the barcode would take and then fail to encode are refused by the setting.
        const struct {
            const char* tag;
            int zint;
            const char* data;
            // Written as name=value, as on the command line; the loop below takes the two halves
            // apart to build the expected message.
            const char* assignment;
        } outOfRange[] = {
            {"MaxiCode mode 1", BARCODE_MAXICODE, "hello", "maxiCodeMode=1"},
            {"DotCode columns 4", BARCODE_DOTCODE, "hello", "dotCodeColumns=4"},
            {"Ultracode level 7", BARCODE_ULTRA, "hello", "ultracodeEccLevel=7"},
            {"Han Xin version 85", BARCODE_HANXIN, "hello", "hanXinVersion=85"},
            {"Han Xin level -1", BARCODE_HANXIN, "hello", "hanXinEccLevel=-1"},
            {"Grid Matrix version 14", BARCODE_GRIDMATRIX, "hello", "gridMatrixVersion=14"},
            {"Grid Matrix level 6", BARCODE_GRIDMATRIX, "hello", "gridMatrixEccLevel=6"},
            {"Code One version 11", BARCODE_CODEONE, "hello", "codeOneVersion=11"},
            {"rMQR version 39", BARCODE_RMQR, "hello", "rmqrVersion=39"},
            {"rMQR level L", BARCODE_RMQR, "hello", "rmqrEccLevel=1"},
            {"rMQR level Q", BARCODE_RMQR, "hello", "rmqrEccLevel=3"},
            {"Codablock columns 8", BARCODE_CODABLOCKF, "hello", "codablockColumns=8"},
            {"Codablock rows 45", BARCODE_CODABLOCKF, "hello", "codablockRows=45"},
            {"channels 2", BARCODE_CHANNEL, "12", "channelCodeChannels=2"},
            {"Code 11 check digits 3", BARCODE_CODE11, "12345", "code11CheckDigits=3"},
            {"Codabar check digit maybe", BARCODE_CODABAR, "A12345B", "codabarCheckDigit=maybe"},
            {"dot size 1.5", BARCODE_QRCODE, "hello", "dotSize=1.5"},
        };
        for (const auto& row : outOfRange) {
            // For "hanXinEccLevel=-1" the part behind the sign is -1 and the part before it is the
            // name, which gives "bad value '-1' for hanXinEccLevel".
            const QString assignment = QLatin1String(row.assignment);
            QTest::newRow(row.tag)
                << (symbolArguments(row.zint, QLatin1String(row.data), "", {})
                    << "--set" << assignment)
                << QStringLiteral("bad value '%1' for %2")
                       .arg(assignment.section('=', 1), assignment.section('=', 0, 0));
        }
        QTest::newRow("bad colour") << (QStringList(code128) << "--set"
                                                             << "foregroundBrush=blurple")
                                    << "bad value 'blurple'";
        QTest::newRow("bad font") << (QStringList(code128) << "--set"
                                                           << "textFont=Arial,0")
                                  << "bad value 'Arial,0'";
        QTest::newRow("data libzint refuses")
            << symbolArguments(BARCODE_EANX, "12ab", "", {}) << "Invalid character";
        // The message after the colon is libzint's own, number included, so this row follows
        // libzint's wording.
        QTest::newRow("composite without primary")
            << symbolArguments(BARCODE_EAN128_CC, "[21]12345", "", {})
            << "error: cannot encode the data: Error 445";
        QTest::newRow("symbology without painter")
            << symbolArguments(BARCODE_UPCA_CHK, "123", "", {}) << "is not one varnel paints";
        // Two letters are swapped. The tool has to refuse a near miss and name the closest
        // symbology, not go ahead with it.
        QTest::newRow("unknown symbology name")
            << QStringList{"--symbology", "qrcdoe", "--data", "x"}
            << "unknown symbology 'qrcdoe': the closest is QrCode (\"QR Code\")";
        QTest::newRow("misspelt display name")
            << QStringList{"--symbology", "Kode 93", "--data", "x"}
            << "unknown symbology 'Kode 93': the closest is Code93 (\"Code 93\")";
        // A shortened name is accepted only where it leads to one symbology; this one is refused
        // because it fits more than one.
        QTest::newRow("ambiguous symbology name")
            << QStringList{"--symbology", "hibc", "--data", "x"} << "ambiguous symbology 'hibc'";
        QTest::newRow("empty symbology")
            << QStringList{"--symbology", "", "--data", "x"} << "bad symbology ''";
        QTest::newRow("list with other options")
            << QStringList{"--list-symbologies", "--symbology", "20"}
            << "--list-symbologies takes no other option";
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
        // Nine characters at 11 modules each come to 99 modules, and 99 * 900 = 89100 is already
        // far beyond the 20000 allowed on a side.
        QTest::newRow("too large at that module") << (QStringList(code128) << "--module"
                                                                           << "900")
                                                  << "from above 0 to 20000 on a side";
        // Brings its own -o, so the test adds none. The relative name lands in the shared folder,
        // which is the current directory by then, and the test checks that it was not created.
        QTest::newRow("unknown format") << (QStringList(code128) << "-o"
                                                                 << "out.xyz")
                                        << "cannot write";
        QTest::newRow("symbol options without symbology")
            << QStringList{"--data", "x"} << "--data needs --symbology";
        QTest::newRow("module-mm without symbology")
            << QStringList{"--module-mm", "0.33"} << "--module-mm needs --symbology";
        // 0.01 is a number, but outside the range the tool takes; the next row gives text that is
        // no number. Both are refused with the same wording.
        QTest::newRow("bad module-mm") << (QStringList(code128) << "--module-mm"
                                                                << "0.01")
                                       << "bad module width '0.01' mm";
        QTest::newRow("module-mm not a number") << (QStringList(code128) << "--module-mm"
                                                                         << "wide")
                                                << "bad module width 'wide' mm";
        QTest::newRow("module-mm and size") << (QStringList(code128) << "--module-mm"
                                                                     << "0.5"
                                                                     << "--size"
                                                                     << "100")
                                            << "--module-mm excludes --size and --module";
        QTest::newRow("bad dpi") << (QStringList(code128) << "--module-mm"
                                                          << "0.5"
                                                          << "--dpi"
                                                          << "9")
                                 << "bad resolution '9'";
        QTest::newRow("dpi without module-mm") << (QStringList(code128) << "--dpi"
                                                                        << "300")
                                               << "--dpi needs --module-mm";
        // A PDF has no pixels to which a resolution could apply, so the option is refused even
        // though --module-mm is present.
        QTest::newRow("dpi for a PDF") << (QStringList(code128) << "--module-mm"
                                                                << "0.5"
                                                                << "--dpi"
                                                                << "300"
                                                                << "-o" << path("refused.pdf"))
                                       << "--dpi needs --module-mm and a raster output";
        QTest::newRow("bad quiet zone") << (QStringList(code128) << "--quiet-zone"
                                                                 << "yes")
                                        << "bad quiet zone 'yes'";
        QTest::newRow("bad rotation") << (QStringList(code128) << "--rotate"
                                                               << "45")
                                      << "bad rotation '45'";
        QTest::newRow("bar height with a quiet zone") << (QStringList(code128) << "--quiet-zone"
                                                                               << "on"
                                                                               << "--module"
                                                                               << "2"
                                                                               << "--set"
                                                                               << "barHeight=30")
                                                      << "--set barHeight is not taken";
        // A single module of 100 mm at 10000 dpi is 100 / 25.4 * 10000, about 39370 pixels wide,
        // so one module alone exceeds the limit for a side.
        QTest::newRow("symbol too large in millimetres") << (QStringList(code128) << "--module-mm"
                                                                                  << "100"
                                                                                  << "--dpi"
                                                                                  << "10000")
                                                         << "the symbol would be";
    }

    void symbolModeRefusesCleanly()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // Rows with relative names, such as out.xyz and card.vcf, are resolved in the shared
        // folder and not where the test was started.
        QDir::setCurrent(dir.path());
        const QString file = path(QStringLiteral("refused.png"));
        // A file left by an earlier row would make the check for its absence below fail for the
        // wrong reason.
        QFile::remove(file);
        // Only rows that name no output get the usual one, so the tool does not see the option
        // twice.
        if (!arguments.contains("-o"))
            arguments << "-o" << file;
        const Run run = runTool(arguments);
        // The code must be above 0: the negative values of Run stand for a tool that crashed, hung
        // or did not start, and none of these is a refusal.
        QVERIFY(run.exitCode > 0);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        // One line break means one line of text, so a usage text or a Qt warning beside the
        // message fails the row.
        QCOMPARE(run.errors.count(QLatin1Char('\n')), 1);
        QVERIFY(run.errors.startsWith("varnel-render: error: "));
        QVERIFY(!QFile::exists(file));
        QVERIFY(!QFile::exists(path("out.xyz")));
        QVERIFY(!QFile::exists(path("refused.pdf")));
    }

    void symbologyByName_data()
    {
        // Covers the ways a name may be written: shortened, in another case, or as the display
        // name with spaces and punctuation. The number in the second column says which symbology
        // it must lead to.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("zint");
        QTest::addColumn<QString>("data");
        QTest::newRow("start of an enum name") << "qr" << int(BARCODE_QRCODE) << "hello";
        QTest::newRow("display name") << "QR Code" << int(BARCODE_QRCODE) << "hello";
        QTest::newRow("enum name in upper case") << "CODE93" << int(BARCODE_CODE93) << "ABC";
        QTest::newRow("display name with punctuation")
            << "code 128 (subset b)" << int(BARCODE_CODE128B) << "ABC";
        QTest::newRow("display name, the enum's differs")
            << "UK Plessey" << int(BARCODE_PLESSEY) << "12AB";
        QTest::newRow("enum name with an underscore")
            << "Gs1_128" << int(BARCODE_GS1_128) << "[01]09501101530003";
        // A name that matches exactly must win, even though it is also the start of a longer one
        // and would be ambiguous as a shortened name.
        QTest::newRow("a name that starts another") << "Code39" << int(BARCODE_CODE39) << "AB";
    }

    // A name paints the very file its libzint number paints.
    void symbologyByName()
    {
        QFETCH(QString, name);
        QFETCH(int, zint);
        QFETCH(QString, data);
        QDir::setCurrent(dir.path());
        const QStringList common = {"--data", data, "--size", "300"};
        // Both runs differ only in how the symbology is given and in the output name, so a
        // difference between the files can come only from the lookup of the name.
        QCOMPARE(runTool(QStringList{"--symbology", name, "-o", "name.png"} + common).exitCode, 0);
        QCOMPARE(
            runTool(QStringList{"--symbology", QString::number(zint), "-o", "number.png"} + common)
                .exitCode,
            0);
        QFile byName(path("name.png"));
        QFile byNumber(path("number.png"));
        QVERIFY(byName.open(QIODevice::ReadOnly) && byNumber.open(QIODevice::ReadOnly));
        // Compares the bytes of the files, not just the pixels, so the resolution and other data
        // in the PNG must agree too.
        QCOMPARE(byName.readAll(), byNumber.readAll());
    }

    // A line a symbology, in the order of the enum, each with its number, family and zone.
    void listsEverySymbology()
    {
        QProcess process;
        process.start(toolPath(), {"--list-symbologies"});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        // The break at the end of the last line would give an empty string and spoil the count
        // below, so empty parts are dropped.
        const QStringList lines =
            QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        const QList<VarnelBarcode::Symbology> all = VarnelBarcode::symbologies();
        QCOMPARE(lines.size(), all.size());
        // The number of lines was compared just before, so the index is valid in both lists. Each
        // line ends with the display name, which fixes the order as well.
        for (int i = 0; i < all.size(); ++i)
            QVERIFY2(lines[i].endsWith(VarnelBarcode::displayName(all[i])), qPrintable(lines[i]));
        // The blank after the key keeps a name from matching a longer one that starts with it.
        // simplified() reduces the padding between the columns to single blanks, so the expected
        // lines do not depend on column widths. An unknown key gives an empty string, which fails
        // the comparison.
        const auto lineOf = [&](const char* key) {
            for (const QString& line : lines) {
                if (line.startsWith(QLatin1String(key) + ' '))
                    return line.simplified();
            }
            return QString();
        };
        // The columns are enum name, libzint number, family, the four widths of the quiet zone and
        // the display name.
        QCOMPARE(lineOf("QrCode"), QStringLiteral("QrCode 58 matrix 4 4 4 4 QR Code"));
        QCOMPARE(lineOf("ChannelCode"),
                 QStringLiteral("ChannelCode 140 linear 1 2 0 0 Channel Code"));
        QCOMPARE(lineOf("EanComposite"),
                 QStringLiteral("EanComposite 130 composite 11 7 1 0 EAN Composite"));
    }

    void physicalSizes_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<double>("moduleMM");
        QTest::addColumn<int>("dpi");
        // Three formats, two module widths and two resolutions give 12 rows. For a PNG the
        // resolution is passed to the tool; for the other two it is the one at which the test
        // rasterises the file.
        for (const char* suffix : {"png", "pdf", "svg"})
            for (double mm : {0.33, 0.5})
                for (int dpi : {300, 600})
                    QTest::newRow(
                        qPrintable(QStringLiteral("%1 %2 mm %3 dpi").arg(suffix).arg(mm).arg(dpi)))
                        << QString::fromLatin1(suffix) << mm << dpi;
    }

    // A QR code without its zone, painted at --module-mm into each format and rasterised at the
    // resolution (a PNG is written at it): X a module within half a pixel.
    void physicalSizes()
    {
        QFETCH(QString, suffix);
        QFETCH(double, moduleMM);
        QFETCH(int, dpi);
        const QString file = path(QStringLiteral("physical.%1").arg(suffix));
        QStringList arguments = symbolArguments(BARCODE_QRCODE, "physical", "", {})
                                << "--quiet-zone"
                                << "off"
                                << "--module-mm" << QString::number(moduleMM) << "-o" << file;
        // Only a raster format takes --dpi; the tool refuses the option for a PDF.
        if (suffix == "png")
            arguments << "--dpi" << QString::number(dpi);
        const Run run = runTool(arguments);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
        QImage image;
        if (suffix == "png") {
            image = QImage(file);
            // PNG stores whole dots per metre: 300 dpi is 300 / 0.0254 = 11811.02, stored as
            // 11811.
            QCOMPARE(image.dotsPerMeterX(), qRound(dpi / 0.0254));
            QCOMPARE(image.dotsPerMeterY(), qRound(dpi / 0.0254));
        } else if (suffix == "pdf") {
            image = rasterisePdf(readFile(file), dpi);
        } else {
            image = rasteriseSvg(readFile(file), dpi, true);
        }
        QVERIFY(!image.isNull());
        // Encodes the same text only to learn how many modules wide the symbol is; nothing is
        // painted from it.
        ZintWrapper w;
        w.setSymbology(BARCODE_QRCODE);
        w.setData("physical");
        // With the zone switched off the dark area of a QR code reaches from edge to edge, as its
        // corner patterns touch the borders. Its width divided by the number of columns is
        // therefore the width of a module.
        const QRect ink = darkBounds(image);
        const double measured = double(ink.width()) / w.columnCount();
        // A module of 0.33 mm at 300 dpi is 0.33 / 25.4 * 300 = 3.9 pixels, so one painted 4
        // pixels wide passes and one of 3 does not.
        QVERIFY2(std::fabs(measured - pixelsOf(moduleMM, dpi)) <= 0.5,
                 qPrintable(QStringLiteral("%1 px a module").arg(measured)));
        QCOMPARE(readBack(image, int(Reader::Zxing)).text, QStringLiteral("physical"));
    }

    void unwritablePdfIsRefused()
    {
        // The folders in the path do not exist. The failure has to come back as an error line and
        // an exit code, although the PDF is written by another route than an image.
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
        // Written afresh for each row, because one row names this very file as its output and the
        // end of the test compares it byte for byte.
        const QByteArray card = "BEGIN:VCARD\nVERSION:3.0\nFN:Ada\nEND:VCARD\n";
        QFile vcf(path("card.vcf"));
        QVERIFY(vcf.open(QIODevice::WriteOnly));
        vcf.write(card);
        vcf.close();
        // Clears what an earlier row might have left, so that the absence checked below is this
        // run's doing.
        QFile::remove(path("card.png"));
        const Run run = runTool(arguments);
        QVERIFY(run.exitCode > 0);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        QCOMPARE(run.errors.count(QLatin1Char('\n')), 1);
        QVERIFY(!QFile::exists(path("card.png")));
        QCOMPARE(readFile(path("card.vcf")), card);
    }

    // Every way a file could be lost or a failure reported as success, and the cases that must
    // work where they used to fail. Each runs in a fresh folder holding card.vcf, keep.png and
    // keep.pdf.
    void neverLosesAFileNorReportsAFailureAsSuccess_data()
    {
        // setup prepares the folder and command is the line under test; both go through the shell.
        // The column expected holds a part of the error line for a refusal and the decoded text
        // for a PNG. output names the one file a successful case may change.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("needs");
        // A refused case leaves output empty, since no file may change. Most cases run everywhere,
        // so needs has a default.
        const auto refused = [](const char* tag, const QString& setup, const QString& command,
                                const QString& message, Needs needs = Needs::Nothing) {
            QTest::newRow(tag) << setup << command << int(Outcome::Refused) << message << QString()
                               << int(needs);
        };
        // A successful case has no setup beyond the three files each folder starts with.
        const auto written = [](const char* tag, const QString& command, Outcome outcome,
                                const QString& decoded, const QString& output) {
            QTest::newRow(tag) << QString() << command << int(outcome) << decoded << output
                               << int(Needs::Nothing);
        };
        const QString card = QString::fromUtf8(kCard);
        // Ends with a blank: the callers append the libzint number and the rest of the line.
        const QString symbol = QStringLiteral("$TOOL --symbology ");

        refused("unknown suffix over an existing file", "printf keep > keep.xyz",
                "$TOOL card.vcf -o keep.xyz", "no writer for the suffix 'xyz'");
        refused("unknown suffix, symbol mode", "printf keep > keep.xyz",
                symbol + "20 --data x -o keep.xyz", "no writer for the suffix 'xyz'");
        // Under this limit writing stops after 300 bytes, part-way into the image. The system also
        // sends a signal whose default is to end the process, so the tool has to survive it and
        // report the failure itself. The old keep.png must still be whole afterwards.
        refused("file-size limit, PNG over an existing file", "",
                "prlimit --fsize=300 $TOOL --size 800 card.vcf -o keep.png", "not all of its");
        refused("file-size limit, PDF over an existing file", "",
                "prlimit --fsize=300 $TOOL --size 800 card.vcf -o keep.pdf", "not all of its");
        // Here there is no old file to keep, so the point is that no part of the new one stays
        // behind.
        refused("file-size limit, new file", "",
                "prlimit --fsize=300 " + symbol + "55 --data hello -o new.png", "not all of its");
        refused("empty output name", "", "$TOOL card.vcf -o ''", "output file name is empty");
        // As root a regression would replace the machine's /dev/full; the pipe below is the same
        // case in the test's own folder.
        refused("symbolic link to /dev/full", "ln -s /dev/full full.png",
                "$TOOL card.vcf -o full.png", "not a regular file", Needs::NotRoot);
        // Opening a pipe for writing waits until someone reads from it, so the kind of file has to
        // be found out before it is opened.
        refused("a pipe as output", "mkfifo pipe.png", "$TOOL card.vcf -o pipe.png",
                "not a regular file");
        refused("a folder as output", "mkdir folder.png", "$TOOL card.vcf -o folder.png",
                "not a regular file");
        // At four bytes a pixel the image needs 20000 * 20000 * 4 = 1.6 GB, far above the 600 MB
        // allowed to the process.
        refused("image allocation fails under a memory limit", "",
                "prlimit --as=600000000 $TOOL --size 20000 card.vcf -o keep.png",
                "not enough memory for a 20000x20000 image", Needs::NoSanitizer);
        // Two names for the same file: comparing the paths would not show it, only the identity of
        // the file does.
        refused("hard link to the input", "ln card.vcf link.png", "$TOOL card.vcf -o link.png",
                "is the input");
        refused("symbolic link to the input", "ln -s card.vcf link.png",
                "$TOOL card.vcf -o link.png", "is the input");
        // The shell opens the file, so the tool is given no name for its input and has to compare
        // the open stream with the output.
        refused("standard input is the output", "cp card.vcf card.png",
                "$TOOL -o card.png < card.png", "is what standard input reads");
        refused("standard input is the output through a symbolic link",
                "cp card.vcf in.png && ln -s in.png link.png", "$TOOL -o link.png < in.png",
                "is what standard input reads");
        refused("a Qt option after the tool's first argument", "",
                "$TOOL card.vcf -platform minimal -o out.png",
                "Qt's option -platform is taken only before the tool's first argument");
        // What follows -- is no longer an option. card.vcf, -platform and offscreen then count as
        // inputs, which makes 3.
        refused("Qt's options after --", "", "$TOOL card.vcf -o out.png -- -platform offscreen",
                "expected at most one input, got 3");
        // The shell's printf turns \377 into the byte 0xFF, which does not occur in UTF-8. The
        // doubled backslash keeps the C++ compiler from converting it first.
        refused("an output name that is not text", "",
                "$TOOL card.vcf -o \"$(printf 'n\\377.png')\"", "is not text in the locale");
        refused("an input name that is not text", "", "$TOOL \"$(printf 'c\\377.vcf')\" -o out.png",
                "is not text in the locale");
        refused("--dpi without a symbology", "", "$TOOL --dpi 300 card.vcf -o out.png",
                "--dpi needs --symbology");
        // Writes to /dev/full fail as on a full disk. The failure may show only when the buffered
        // text is flushed, so success cannot be reported before that.
        refused("--version into a full stream", "", "$TOOL --version > /dev/full",
                "cannot write to standard output");
        refused("--help into a closed stream", "", "$TOOL --help >&-",
                "cannot write to standard output");
        refused("a card cut by a WxH size", "", "$TOOL --size 400x300 card.vcf -o out.png",
                "a 400x300 image would cut it");
        // Even the smallest QR code has 21 modules on a side, so 20 pixels leave less than one for
        // each.
        refused("a card's modules below a pixel", "", "$TOOL --size 20 card.vcf -o out.png",
                "narrower than a pixel");
        // 29 characters at up to 11 modules each make about 300 modules, against 60 pixels of
        // width.
        refused("a symbol that does not fit the size", "",
                symbol +
                    "20 --data 'varnel paints every symbology' --set showText=false --size 60x40 "
                    "-o out.png",
                "the symbol does not fit 60x40");
        refused("a text larger than the size", "",
                symbol +
                    "20 --data hello --set 'textFont=DejaVu Sans,200' --size 300x100 -o out.png",
                "alone are larger than 300x100");
        // 0.05 mm at 100 dpi is 0.05 / 25.4 * 100, about 0.2 pixels.
        refused("modules below a pixel at --dpi", "",
                symbol + "58 --data hello --module-mm 0.05 --dpi 100 -o out.png",
                "pixels wide at 100 dpi, less than one");
        refused("modules below a pixel at --module", "",
                symbol + "58 --data hello --module 0.5 -o out.png", "less than one");
        refused("an icon larger than an icon holds", "",
                symbol + "58 --data hello --size 300 -o out.ico", "an icon holds at most 256x256");
        // The limit lies just above the 1.6 GB of the image itself. The image can be had, and the
        // memory that is missing is the writer's, as the different message shows.
        refused("out of memory in the BMP writer", "",
                "prlimit --as=1700000000 " + symbol + "58 --data hello --size 20000 -o keep.bmp",
                "not enough memory to encode", Needs::NoSanitizer);
        // The limit is higher than in the BMP case because this writer is to fail at a later
        // point; the message expected is the same.
        refused("out of memory in the PGM writer", "",
                "prlimit --as=2200000000 " + symbol + "58 --data hello --size 20000 -o keep.pgm",
                "not enough memory to encode", Needs::NoSanitizer);
        refused("standard input closed", "", "$TOOL - -o out.png <&-", "standard input is closed");
        refused("standard input closed, no input named", "", "$TOOL -o out.png <&-",
                "standard input is closed");
        // The device has no end, so the input has to be read up to a bound. Reading all of it
        // first would not finish.
        refused("/dev/zero", "", "$TOOL /dev/zero -o out.png", "more than 8192 bytes");
        refused("/dev/zero on standard input", "", "$TOOL -o out.png < /dev/zero",
                "more than 8192 bytes");
        // truncate makes a file that claims 10 GB without taking the space on the disk. The
        // snapshot records only its size.
        refused("10 GB file", "truncate -s 10G big.vcf", "$TOOL big.vcf -o out.png",
                "more than 8192 bytes");
        // 8193 is the bound of 8192 and one more. tr turns the zero bytes into the digit 1, so
        // that the length is what gets refused and not a zero byte.
        refused("one byte more than the bound", "head -c 8193 /dev/zero | tr '\\0' 1 > over.vcf",
                "$TOOL over.vcf -o out.png", "more than 8192 bytes");
        // The first line takes the offsets 0 to 11 with its break; F, N, the colon and A are 12 to
        // 15, so the zero byte stands at 16.
        refused("NUL byte", "printf 'BEGIN:VCARD\\nFN:A\\0B\\nEND:VCARD\\n' > nul.vcf",
                "$TOOL nul.vcf -o out.png", "NUL byte at offset 16");
        refused("invalid UTF-8", "printf 'BEGIN:VCARD\\nFN:\\377\\nEND:VCARD\\n' > bad.vcf",
                "$TOOL bad.vcf -o out.png", "is not UTF-8 text");
        // 0xC3 announces a character of two bytes, and the file ends before the second.
        refused("UTF-8 cut at the end", "printf 'BEGIN:VCARD\\nFN:\\303' > cut.vcf",
                "$TOOL cut.vcf -o out.png", "is not UTF-8 text");
        // 0xC0 0xAF is a two-byte spelling of the slash, which UTF-8 allows only as one byte.
        refused("overlong UTF-8", "printf 'BEGIN:VCARD\\nFN:\\300\\257\\nEND:VCARD\\n' > long.vcf",
                "$TOOL long.vcf -o out.png", "is not UTF-8 text");
        // The three bytes 0xED 0xA0 0x80 would be U+D800, half of a surrogate pair, which is no
        // character in UTF-8.
        refused("UTF-8 of a lone surrogate",
                "printf 'BEGIN:VCARD\\nFN:\\355\\240\\200\\nEND:VCARD\\n' > sur.vcf",
                "$TOOL sur.vcf -o out.png", "is not UTF-8 text");
        refused("empty card", ": > empty.vcf", "$TOOL empty.vcf -o out.png",
                "libzint cannot encode");
        // 5000 letters stay below the bound of 8192 bytes and so are read in full, but a QR code
        // holds at most 4296 characters of this kind. The refusal comes from the encoder.
        refused("card too long for a QR code", "head -c 5000 /dev/zero | tr '\\0' A > long.vcf",
                "$TOOL long.vcf -o out.png", "libzint cannot encode");
        refused("EAN-13 with a wrong check digit", "",
                symbol + "13 --data 1234567890127 -o out.png",
                "Check digit 7 is wrong, 8 expected");
        refused("EAN composite with a wrong check digit", "",
                symbol + "130 --data '[21]12345' --primary 1234567890127 -o out.png",
                "Check digit 7 is wrong");
        refused("EAN variant, chosen by the length", "",
                symbol + "13 --data 123456789012 --set eanVariant=99 -o out.png",
                "unknown setting 'eanVariant'");
        refused("symbology without a painter", "", symbol + "35 --data 123 -o out.png",
                "symbology 35 is not one varnel paints");
        refused("rows 100000000 modules high", "",
                symbol + "55 --data hello --set rowHeightRatio=100000000 -o out.png",
                "the symbol would be");
        refused("module 1e-300", "", symbol + "20 --data hello --module 1e-300 -o out.png",
                "bad module width '1e-300'");
        // -3e9 is below what a 32-bit integer can hold, so the value has to be judged before it is
        // converted to one.
        refused("bar height -3e9", "",
                symbol + "20 --data hello --module 1 --set barHeight=-3e9 -o out.png",
                "bad value '-3e9' for barHeight");
        refused("bar height 30000", "",
                symbol + "20 --data hello --module 1 --set barHeight=30000 -o out.png",
                "bad value '30000' for barHeight");
        // The value itself is accepted, unlike 30000 in the case before. It is the whole symbol,
        // with the text below the bars, that grows beyond 20000.
        refused("bars taller than an image side", "",
                symbol + "20 --data hello --module 1 --set barHeight=19990 -o out.png",
                "the symbol would be");
        refused("text gap -3e9", "",
                symbol + "20 --data hello --module 1 --set textGap=-3e9 -o out.png",
                "bad value '-3e9' for textGap");
        refused("text gap -3e9, fitted", "",
                symbol + "20 --data hello --set textGap=-3e9 -o out.png",
                "bad value '-3e9' for textGap");
        refused("guard extension -3e9", "",
                symbol + "13 --data 123456789012 --module 1 --set guardExtension=-3e9 -o out.png",
                "bad value '-3e9' for guardExtension");
        // This number still fits into a 32-bit integer, so reading it succeeds and only a check of
        // the range can refuse it.
        refused("row ratio -2000000000", "",
                symbol + "55 --data hello --module 1 --set rowHeightRatio=-2000000000 -o out.png",
                "bad value '-2000000000' for rowHeightRatio");
        refused("composite row ratio -2000000000", "",
                symbol + "130 --data '[21]12345' --primary 123456789012 --module 1 "
                         "--set compositeRowRatio=-2000000000 -o out.png",
                "bad value '-2000000000' for compositeRowRatio");
        refused("separator ratio -2000000000", "",
                symbol + "130 --data '[21]12345' --primary 123456789012 --module 1 "
                         "--set separatorRatio=-2000000000 -o out.png",
                "bad value '-2000000000' for separatorRatio");
        refused("module width set beside --size", "",
                symbol + "20 --data hello --size 300 --set moduleWidth=3 -o out.png",
                "--set moduleWidth is not taken");
        // When the size is fixed the height of the bars follows from it, so the setting is taken
        // only together with a module width.
        refused("bar height set beside --size", "",
                symbol + "20 --data hello --size 300 --set barHeight=30 -o out.png",
                "--set barHeight needs --module");
        written("EAN-13 with its check digit", symbol + "13 --data 1234567890128 -o out.png",
                Outcome::WritesPng, QStringLiteral("1234567890128"), "out.png");
        written("EAN composite with a 13-digit primary",
                symbol + "130 --data '[21]12345' --primary 1234567890128 -o out.png",
                Outcome::WritesPng, QStringLiteral("1234567890128"), "out.png");
        // Seven digits select the short form. With weights 3 and 1 in turn they sum to 60, so the
        // check digit is 0.
        written("EAN of seven digits, an EAN-8", symbol + "13 --data 1234567 -o out.png",
                Outcome::WritesPng, QStringLiteral("12345670"), "out.png");
        written("card as a vector PDF", "$TOOL card.vcf -o out.pdf", Outcome::WritesPdf, QString(),
                "out.pdf");
        written("symbol as SVG, in millimetres",
                symbol + "13 --data 501234567890 --module-mm 0.33 -o out.svg", Outcome::WritesSvg,
                QString(), "out.svg");
        written("card to a name without suffix, as PNG", "$TOOL card.vcf -o out",
                Outcome::WritesPng, card, "out");
        // The three bytes 0xEF 0xBB 0xBF come before the card. The decoded text must equal the
        // card alone, so the mark may not end up in the symbol.
        written("card after a byte-order mark",
                "{ printf '\\357\\273\\277'; cat card.vcf; } | $TOOL - -o out.png",
                Outcome::WritesPng, card, "out.png");
        written("card over an existing file, replaced whole", "$TOOL card.vcf -o keep.png",
                Outcome::WritesPng, card, "keep.png");
        // Takes the platform choice of the test run away and names a display nobody can reach, so
        // the tool has to paint without a display of its own accord.
        written("unreachable display",
                "env -u QT_QPA_PLATFORM DISPLAY=unreachable.invalid:99 $TOOL card.vcf -o out.png",
                Outcome::WritesPng, card, "out.png");
        // The word stands where the value of --data belongs, so it is data, though it is spelt
        // like one of Qt's options.
        written("a --data that looks like a Qt option", symbol + "20 --data -platform -o out.png",
                Outcome::WritesPng, QStringLiteral("-platform"), "out.png");
        written("a Qt option before the tool's first argument",
                "$TOOL -platform offscreen card.vcf -o out.png", Outcome::WritesPng, card,
                "out.png");
        written("an empty QT_QPA_PLATFORM",
                "QT_QPA_PLATFORM= DISPLAY=unreachable.invalid:99 $TOOL card.vcf -o out.png",
                Outcome::WritesPng, card, "out.png");
        // Runs the tool twice on one line; && makes the line fail when either run does. The second
        // image is what the first is compared with.
        written("spaces around a setting's name and value",
                symbol + "20 --data Varnel-42 --set ' showText = false ' -o out.png && " + symbol +
                    "20 --data Varnel-42 --set showText=false -o reference.png",
                Outcome::SameAsReference, QString(), "out.png");
    }

    void neverLosesAFileNorReportsAFailureAsSuccess()
    {
        QFETCH(QString, setup);
        QFETCH(QString, command);
        QFETCH(int, outcome);
        QFETCH(QString, expected);
        QFETCH(QString, output);
        QFETCH(int, needs);
        // Skips only this row; the others still run.
        if (!canRun(Needs(needs)))
            QSKIP("needs a build without sanitizers, or a user other than root");
        QTemporaryDir folder;
        // Succeeds only when all the bytes were taken, so a case does not start from a
        // half-written folder.
        const auto put = [&folder](const char* name, const QByteArray& content) {
            QFile file(folder.filePath(QLatin1String(name)));
            return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
        };
        // keep.png and keep.pdf hold the plain word keep, which is no image. An overwritten or
        // shortened file is therefore easy to tell from an untouched one.
        QVERIFY(put("card.vcf", kCard) && put("keep.png", "keep") && put("keep.pdf", "keep"));
        if (!setup.isEmpty())
            QCOMPARE(runShell(folder.path(), setup).exitCode, 0);
        // Taken after the setup, so that links, pipes and files made there count as already
        // present.
        const QMap<QString, QByteArray> before = snapshot(folder.path());
        const Run run = runShell(folder.path(), command);
        QMap<QString, QByteArray> after = snapshot(folder.path());
        if (Outcome(outcome) == Outcome::Refused) {
            // The shell reports a command killed by a signal as 128 or more, so a crash is not
            // taken for a refusal. An unknown command gives 127, which is in the range, but its
            // message lacks the tool's prefix and fails the next check.
            QVERIFY2(run.exitCode > 0 && run.exitCode < 128, qPrintable(run.errors));
            QVERIFY2(run.errors.startsWith("varnel-render: error: ") &&
                         run.errors.count(QLatin1Char('\n')) == 1 && run.errors.contains(expected),
                     qPrintable(run.errors));
            // The whole folder is compared, so a temporary file left behind fails the case as
            // surely as a changed one.
            QCOMPARE(after, before);
            return;
        }
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
        const QString written = folder.filePath(output);
        // The output is taken out of both snapshots, as it may be new or may replace one of the
        // files there before. Whatever remains must be the same on both sides, reference.png
        // aside, which only one case writes.
        after.remove(output);
        after.remove(QStringLiteral("reference.png"));
        QMap<QString, QByteArray> untouched = before;
        untouched.remove(output);
        QCOMPARE(after, untouched);
        if (Outcome(outcome) == Outcome::WritesPdf) {
            const QByteArray pdf = readFile(written);
            QVERIFY(pdf.startsWith("%PDF-1.") && pdf.trimmed().endsWith("%%EOF"));
            // The card's default page is 400 by 400 points.
            QCOMPARE(mediaBox(pdf), QSizeF(400, 400));
            return;
        }
        if (Outcome(outcome) == Outcome::WritesSvg) {
            // EAN-13 at 0.33 mm: 113 modules with its quiet zone, 37.29 mm.
            const QImage image = rasteriseSvg(readFile(written), 600, true);
            QVERIFY(!image.isNull());
            // The twelve digits of the command with their check digit: the weighted sum is 30 + 60
            // = 90, so it is 0.
            QCOMPARE(readBack(image, int(Reader::Zxing)).text, QStringLiteral("5012345678900"));
            return;
        }
        // The format is named because one case writes to a file without a suffix.
        QImageReader reader(written, "png");
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QVERIFY(hasDarkPixel(image));
        if (Outcome(outcome) == Outcome::SameAsReference)
            QCOMPARE(image, QImage(folder.filePath(QStringLiteral("reference.png"))));
        else
            QCOMPARE(readBack(image, int(Reader::Zxing)).text, expected);
    }

    void settingsPaintWhatTheirSetterPaints_data()
    {
        // The table carries only the index, since a case holds a function and is not a type that
        // QFETCH can read. The test takes the case itself from settingCases().
        QTest::addColumn<int>("index");
        for (int i = 0; i < settingCases().size(); ++i)
            QTest::newRow(settingCases().at(i).tag) << i;
    }

    // Each setting by its name paints exactly what the barcode's setter paints, and the setter
    // changes the painting, so that a name tied to another setter shows.
    void settingsPaintWhatTheirSetterPaints()
    {
        QFETCH(int, index);
        const SettingCase& setting = settingCases().at(index);
        const QString file = path(QStringLiteral("setting-%1.png").arg(index));
        // No size is added here: the case's own arguments contain --module or --size.
        const Run run = runTool(symbolArguments(setting.zint, QLatin1String(setting.data),
                                                QLatin1String(setting.primary), {})
                                << setting.arguments << "-o" << file);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
        const VarnelBarcode plain = defaultBarcode(setting);
        // A copy, so that plain keeps the painting without the setting for the comparison below.
        VarnelBarcode barcode = plain;
        setting.apply(barcode);
        QVERIFY2(barcode.isValid(), qPrintable(barcode.errorText()));
        const QImage expected = paintedAs(barcode, setting.arguments);
        // Guards the test itself: a setter with no visible effect would let the tool pass while
        // ignoring the setting.
        QVERIFY(expected != paintedAs(plain, setting.arguments));
        QCOMPARE(QImage(file).convertToFormat(QImage::Format_ARGB32), expected);
    }

    void pngCarriesItsResolution_data()
    {
        // 0 means that --dpi is left out, which must give the same file resolution as 300 dpi.
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("dotsPerMetre");
        QTest::newRow("the default, 300 dpi") << 0 << 11811;
        for (int dpi : {72, 96, 150, 254, 300, 600, 1200})
            QTest::newRow(qPrintable(QStringLiteral("%1 dpi").arg(dpi)))
                << dpi << int(std::lround(dpi / 0.0254));
    }

    // The resolution in dots per metre, rounded: 72 dpi is 2835.
    void pngCarriesItsResolution()
    {
        QFETCH(int, dpi);
        QFETCH(int, dotsPerMetre);
        const QString file = path(QStringLiteral("dpi-%1.png").arg(dpi));
        QStringList arguments = symbolArguments(BARCODE_QRCODE, "hello", "", {}) << "--module-mm"
                                                                                 << "0.5"
                                                                                 << "-o" << file;
        if (dpi > 0)
            arguments << "--dpi" << QString::number(dpi);
        const Run run = runTool(arguments);
        QCOMPARE(run.exitCode, 0);
        const QImage image(file);
        QCOMPARE(image.dotsPerMeterX(), dotsPerMetre);
        QCOMPARE(image.dotsPerMeterY(), dotsPerMetre);
    }

    void vectorFilesMeasureTheirMillimetres_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("zint");
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QString>("data");
        QTest::addColumn<double>("moduleMM");
        struct Row {
            const char* name;
            int zint;
            // Kept beside the libzint number because the tool is addressed by the number and the
            // expected size comes from the library's enum.
            Symbology symbology;
            const char* data;
            double mm;
        };
        const Row rows[] = {
            {"EAN-13", BARCODE_EANX, Symbology::Ean, "501234567890", 0.33},
            {"QR code", BARCODE_QRCODE, Symbology::QrCode, "hello", 0.5},
            {"Code 128", BARCODE_CODE128, Symbology::Code128, "Varnel-42", 0.25},
            {"PDF417", BARCODE_PDF417, Symbology::Pdf417, "varnel", 0.3},
            // Its bars are Japan Post's millimetres high, whatever the module width.
            {"Japan Post", BARCODE_JAPANPOST, Symbology::JapanPost, "15400233-16-4-205", 0.3},
        };
        for (const char* suffix : {"svg", "pdf"})
            for (const Row& row : rows)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(suffix, row.name)))
                    << QString::fromLatin1(suffix) << row.zint << int(row.symbology)
                    << QString::fromLatin1(row.data) << row.mm;
    }

    // A PDF or SVG painted at --module-mm states the symbol's size in millimetres, its quiet
    // zone included, to within the whole point Qt rounds a page up to.
    void vectorFilesMeasureTheirMillimetres()
    {
        QFETCH(QString, suffix);
        QFETCH(int, zint);
        QFETCH(int, symbology);
        QFETCH(QString, data);
        QFETCH(double, moduleMM);
        const QString file = path(QStringLiteral("millimetres.%1").arg(suffix));
        const Run run = runTool(symbolArguments(zint, data, "", {})
                                << "--module-mm" << QString::number(moduleMM) << "-o" << file);
        QCOMPARE(run.exitCode, 0);
        const QByteArray bytes = readFile(file);
        // An SVG states its size in millimetres, a PDF in points of 1/72 inch, which are converted
        // here. A missing size stays negative through the conversion and fails below.
        const QSizeF measured = suffix == "svg" ? svgSizeMM(bytes) : mediaBox(bytes) * (25.4 / 72);
        // A barcode fresh from its constructor, with its quiet zone left as it is: at --module-mm
        // the tool paints the zone unless told otherwise.
        const QSizeF expected = VarnelBarcode(Symbology(symbology), data).naturalSizeMM(moduleMM);
        QVERIFY(!expected.isEmpty());
        const double point = 25.4 / 72;
        // The file may be larger than the symbol by up to one point, but not smaller. An EAN-13 of
        // 37.29 mm is 105.7 points; the page becomes 106 points, or 37.39 mm, which lies within
        // the point of 0.353 mm allowed.
        const auto within = [point](double value, double least) {
            return value >= least - 0.001 && value <= least + point + 0.001;
        };
        QVERIFY2(within(measured.width(), expected.width()) &&
                     within(measured.height(), expected.height()),
                 qPrintable(QStringLiteral("%1 x %2 mm, the symbol %3 x %4 mm")
                                .arg(measured.width())
                                .arg(measured.height())
                                .arg(expected.width())
                                .arg(expected.height())));
    }

    void vectorFilesJoinTheirModules_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("zint");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("suffix");
        const QString card = QString::fromUtf8(kCard);
        for (const char* suffix : {"svg", "pdf"}) {
            // The card is given as a file name relative to the current directory; the data column
            // repeats its text, so that the test can count the modules of the same symbol.
            QTest::newRow(qPrintable(QStringLiteral("card, %1").arg(suffix)))
                << QStringList{"card.vcf"} << int(BARCODE_QRCODE) << card << suffix;
            QTest::newRow(qPrintable(QStringLiteral("Data Matrix, %1").arg(suffix)))
                << symbolArguments(BARCODE_DATAMATRIX, "varnel joins its modules", "", {})
                << int(BARCODE_DATAMATRIX) << "varnel joins its modules" << suffix;
        }
    }

    // Touching dark modules go to a PDF or SVG as joined shapes, in every mode, so that viewers
    // show no seams: far fewer shapes than dark modules.
    void vectorFilesJoinTheirModules()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, zint);
        QFETCH(QString, data);
        QFETCH(QString, suffix);
        QDir::setCurrent(dir.path());
        QFile card(path(QStringLiteral("card.vcf")));
        // kCard is written up to its closing zero byte, which is why the length is compared with
        // qstrlen and not with the size of the array.
        QVERIFY(card.open(QIODevice::WriteOnly) && card.write(kCard) == qint64(qstrlen(kCard)));
        card.close();
        const QString file = path(QStringLiteral("joined.") + suffix);
        const Run run = runTool(QStringList(arguments) << "-o" << file);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(!readFile(file).isEmpty());
        // Encodes the same data again to count its dark modules, the number of shapes there would
        // be if each were drawn alone.
        ZintWrapper wrapper;
        wrapper.setSymbology(zint);
        wrapper.setData(data.toUtf8());
        int dark = 0;
        for (int row = 0; row < wrapper.rowCount(); ++row)
            for (int column = 0; column < wrapper.columnCount(); ++column)
                dark += wrapper.isModuleSet(row, column) ? 1 : 0;
        const int shapes = shapesIn(readFile(file), suffix);
        // The lower bounds keep the test honest: a symbol with few modules, or a file in which no
        // shapes were found, proves nothing. The upper one allows fewer than three shapes for four
        // dark modules: 200 modules must give fewer than 150.
        QVERIFY2(dark > 100 && shapes > 1 && shapes < dark * 3 / 4,
                 qPrintable(QStringLiteral("%1 shapes for %2 dark modules").arg(shapes).arg(dark)));
    }

    void versionAndHelp_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("pattern");
        // The pattern for --version is anchored at both ends, so the version line must be the
        // whole output. The --help patterns are plain pieces of text that may stand anywhere in
        // it.
        QTest::newRow("--version") << "--version"
                                   << "^varnel-render \\d+\\.\\d+\\.\\d+\\n$";
        QTest::newRow("--help") << "--help"
                                << "--module-mm <X>";
        QTest::newRow("--help lists the settings") << "--help"
                                                   << "boundaryBars";
    }

    void versionAndHelp()
    {
        QFETCH(QString, option);
        QFETCH(QString, pattern);
        const Run run = runTool({option});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
        QVERIFY2(QString::fromUtf8(run.output).contains(QRegularExpression(pattern)),
                 run.output.constData());
    }

    void transparentBackground_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("keepsTransparency");
        // These formats can mark a pixel as transparent. Those in the next loop cannot, or not
        // through Qt's writers, and must come out white.
        for (const char* suffix : {"png", "xpm", "ico"})
            QTest::newRow(suffix) << QString::fromLatin1(suffix) << true;
        for (const char* suffix : {"jpg", "bmp", "ppm", "pgm", "pbm", "xbm"})
            QTest::newRow(suffix) << QString::fromLatin1(suffix) << false;
    }

    // A transparent background stays so where the format keeps transparency, and comes out
    // white where it does not, never black; the symbol scans either way.
    void transparentBackground()
    {
        QFETCH(QString, suffix);
        QFETCH(bool, keepsTransparency);
        const QString file = path(QStringLiteral("transparent.%1").arg(suffix));
        const Run run =
            runTool(symbolArguments(BARCODE_QRCODE, "hello", "", {"backgroundColor=transparent"})
                    << "--size"
                    << "230"
                    << "-o" << file);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
        const QImage image(file);
        QCOMPARE(image.size(), QSize(230, 230));
        // The corner shows the background: a short QR code has 21 modules on a side, which at 10
        // whole pixels each fill 210 of the 230 and leave a margin.
        const QColor corner = image.pixelColor(0, 0);
        // White is accepted from a gray value of 250, because JPEG does not keep pixel values
        // exactly.
        if (keepsTransparency)
            QCOMPARE(corner.alpha(), 0);
        else
            QVERIFY2(corner.alpha() == 255 && qGray(corner.rgb()) >= 250,
                     qPrintable(corner.name(QColor::HexArgb)));
        // Several of these formats load as indexed or one-bit images, so the image is brought to a
        // common format before it goes to the reader.
        QCOMPARE(readBack(image.convertToFormat(QImage::Format_ARGB32), int(Reader::Zxing)).text,
                 QStringLiteral("hello"));
    }

    // The label example: each barcode 3 mm from the label's edges and 3 mm from the other, as the
    // barcodes themselves paint at those places.
    void printLabelLaysOutItsBarcodes()
    {
        const QString file = path(QStringLiteral("label.pdf"));
        QProcess process;
        process.start(qEnvironmentVariable("VARNEL_BINARY_DIR") + "/tools/print-label", {file});
        QCOMPARE(finish(process, QByteArray()).exitCode, 0);
        const int dpi = 600;
        const QImage page = rasterisePdf(readFile(file), dpi);
        QVERIFY(!page.isNull());
        // Qt rounds a page to whole points.
        const double point = pixelsOf(25.4 / 72, dpi);
        QVERIFY(std::abs(page.width() - pixelsOf(90, dpi)) <= point);
        QVERIFY(std::abs(page.height() - pixelsOf(27, dpi)) <= point);
        VarnelBarcode ean(Symbology::Ean, QStringLiteral("501234567890"));
        VarnelBarcode databar(Symbology::DataBarOmniComposite, QStringLiteral("[17]010200"));
        databar.setPrimaryMessage(QStringLiteral("0361234567890"));
        // 113 modules of 0.33 mm make 37.29 mm, so the second barcode starts at 3 + 37.29 + 3 =
        // 43.29 mm.
        const double eanWidth = ean.naturalSizeMM(0.33).width();
        QImage expected(page.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        // Set before the painter opens: the resolution is a property of the image, and painting in
        // millimetres depends on it.
        expected.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        expected.setDotsPerMeterY(expected.dotsPerMeterX());
        {
            // The block ends the painter before the image is copied and measured.
            QPainter painter(&expected);
            // The page is a vector file rasterised afterwards, so its edges fall where the
            // millimetres put them. Snapping here would move them to whole pixels and away from
            // the page's.
            for (VarnelBarcode* barcode : {&ean, &databar})
                barcode->setPixelSnapping(VarnelBarcode::PixelSnapping::Never);
            ean.paintMM(&painter, QPointF(pixelsOf(3, dpi), pixelsOf(3, dpi)), 0.33);
            databar.paintMM(&painter, QPointF(pixelsOf(3 + eanWidth + 3, dpi), pixelsOf(3, dpi)),
                            0.264);
        }
        // The gap between the two barcodes parts the label.
        const int parting = int(pixelsOf(3 + eanWidth + 1.5, dpi));
        for (const QRect& part : {QRect(0, 0, parting, page.height()),
                                  QRect(parting, 0, page.width() - parting, page.height())}) {
            const QRect painted = darkBounds(page.copy(part));
            const QRect wanted = darkBounds(expected.copy(part));
            QVERIFY(!wanted.isEmpty());
            // Three pixels at 600 dpi are about 0.13 mm, enough for the difference between two
            // ways of drawing the same edges.
            const auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
            QVERIFY2(near(painted.left(), wanted.left()) && near(painted.top(), wanted.top()) &&
                         near(painted.right(), wanted.right()) &&
                         near(painted.bottom(), wanted.bottom()),
                     qPrintable(QStringLiteral("dark bounds %1,%2 %3x%4, expected %5,%6 %7x%8")
                                    .arg(painted.left())
                                    .arg(painted.top())
                                    .arg(painted.width())
                                    .arg(painted.height())
                                    .arg(wanted.left())
                                    .arg(wanted.top())
                                    .arg(wanted.width())
                                    .arg(wanted.height())));
        }
    }

    // A replaced file keeps its mode, and, where the user may give it (as root), its owner.
    void replacingKeepsModeAndOwner()
    {
        const QString file = path(QStringLiteral("owned.png"));
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        // The system calls below take a file name as bytes in the encoding of the file system, not
        // as a QString.
        const QByteArray name = QFile::encodeName(file);
        // A mode that a newly created file would not usually get, so it shows whether the old
        // file's mode was carried over.
        QCOMPARE(chmod(name.constData(), 0640), 0);
        // Only root may give a file to someone else. As root the file gets a foreign owner and
        // group, which the tool must restore on the new file; otherwise the ids are the user's own
        // and the later checks are easily met.
        const bool root = geteuid() == 0;
        const uid_t owner = root ? 65534 : geteuid();
        const gid_t group = root ? 65534 : getegid();
        if (root)
            QCOMPARE(chown(name.constData(), owner, group), 0);
        const Run run = runTool(symbolArguments(BARCODE_QRCODE, "hello", "", {}) << "-o" << file);
        QCOMPARE(run.exitCode, 0);
        struct stat info = {};
        QCOMPARE(stat(name.constData(), &info), 0);
        // The mask drops the bits for the kind of file and keeps the permissions together with the
        // set-id and sticky bits.
        QCOMPARE(info.st_mode & 07777, mode_t(0640));
        QCOMPARE(info.st_uid, owner);
        QCOMPARE(info.st_gid, group);
        // Shows that the file was in fact replaced: its old content, the word old, does not load
        // as an image.
        QVERIFY(!QImage(file).isNull());
    }

    void cardModeStillPaintsTheCard()
    {
        const QByteArray card = "BEGIN:VCARD\nVERSION:3.0\nFN:Ada Lovelace\nEND:VCARD\n";
        // The single dash names standard input, through which the card arrives here.
        const Run run = runTool({"--size", "300", "-o", path("stdin.png"), "-"}, card);
        QCOMPARE(run.exitCode, 0);
        const QImage image(path("stdin.png"));
        QCOMPARE(image.size(), QSize(300, 300));
        QCOMPARE(readBack(image, int(Reader::Zxing)).text, QString::fromUtf8(card));
        // The file holds what the entry paints into a pixmap of that size.
        QPixmap pixmap(300, 300);
        Varnel::generateVarnel(QString::fromUtf8(card), &pixmap);
        // An image from a file and one from a pixmap may differ in format, so both are converted
        // before their pixels are compared.
        const QImage::Format format = QImage::Format_ARGB32_Premultiplied;
        QCOMPARE(image.convertToFormat(format), pixmap.toImage().convertToFormat(format));
    }
};

// Creates the application object before the tests run; the test paints pixmaps, fonts and images
// itself and needs it. The moc file is included after this because the class with Q_OBJECT is
// declared in a source file and not in a header.
QTEST_MAIN(TestRenderTool)
#include "tst_render_tool.moc"
