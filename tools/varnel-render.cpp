// SPDX-License-Identifier: BSD-3-Clause
// varnel-render: paints a vCard as a QR code, or a barcode of any symbology, into a file.

#include "measures_p.h"
#include "output.h"
#include "settingtable.h"
#include "symbolmode.h"
#include "symbologyname.h"
#include "symbologytable_p.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <zint.h>

namespace
{

// A QR code holds at most 7089 digits or 2953 bytes; a card past this cannot be one.
constexpr qint64 kMaxCardBytes = 8192;
// Dots per inch of a raster file painted in millimetres, unless --dpi says otherwise.
constexpr int kDefaultDpi = 300;

void printError(const QString& message)
{
    std::fprintf(stderr, "varnel-render: error: %s\n", qUtf8Printable(message));
}

// The tool reports its own errors in one line; Qt's notes about the session (a missing runtime
// directory, say) are not the user's business.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "varnel-render: %s\n", qUtf8Printable(message));
}

// The tool never needs a display: it paints offscreen unless the user names a platform.
void chooseOffscreenPlatform(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0)
            return;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Whether standard input was closed when the tool started. Descriptor 0 then gets /dev/null, so
// that no descriptor Qt opens takes its place and is read as the card.
bool reserveClosedStandardInput()
{
    if (fcntl(STDIN_FILENO, F_GETFD) != -1 || errno != EBADF)
        return false;
    const int null = open("/dev/null", O_RDONLY);
    if (null > STDIN_FILENO)
        close(null);
    return true;
}

bool parseSize(const QString& text, QSize* size)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})(?:[xX](\\d{1,5}))?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).isEmpty() ? width : match.captured(2).toInt();
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return false;
    *size = QSize(width, height);
    return true;
}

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

// Reads at most one byte more than a card may have, so that /dev/zero or a huge file is refused
// without being read whole.
bool readInput(const QString& path, bool stdinClosed, QByteArray* bytes, QString* error)
{
    QFile file;
    if (!openInput(path, stdinClosed, &file, error))
        return false;
    *bytes = file.read(kMaxCardBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return cannotRead(path, file, error);
    if (bytes->size() > kMaxCardBytes) {
        *error = QStringLiteral("%1 holds more than %2 bytes; a QR code holds at most 7089 digits "
                                "or 2953 bytes")
                     .arg(path)
                     .arg(kMaxCardBytes);
        return false;
    }
    return checkText(path, *bytes, error);
}

QString defaultOutput(const QString& input)
{
    if (input == QLatin1String("-"))
        return QStringLiteral("card.png");
    return QFileInfo(input).completeBaseName() + QStringLiteral(".png");
}

struct Options {
    QCommandLineOption size{QStringLiteral("size"),
                            QStringLiteral("Image size, N or WxH, 1 to 20000 (default 400); the "
                                           "symbol is fitted to it."),
                            QStringLiteral("size"), QStringLiteral("400")};
    QCommandLineOption output{
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral(
            "Output file; its suffix picks the format: .pdf or .svg for vector, an image "
            "format Qt writes, PNG for a name without suffix. Replaced only by a "
            "complete file."),
        QStringLiteral("file")};
    QCommandLineOption symbology{
        QStringLiteral("symbology"),
        QStringLiteral("Paint a barcode of this symbology instead of a vCard: a libzint "
                       "symbology number or a name, in any case (qr, \"ITF-14\", Code93)."),
        QStringLiteral("name|N")};
    QCommandLineOption listSymbologies{
        QStringLiteral("list-symbologies"),
        QStringLiteral("List every symbology: name, libzint number, family, quiet zone in modules "
                       "(left, right, top, bottom) and display name.")};
    QCommandLineOption data{QStringLiteral("data"),
                            QStringLiteral("The barcode's data (with --symbology)."),
                            QStringLiteral("text")};
    QCommandLineOption primary{QStringLiteral("primary"),
                               QStringLiteral("The linear part of a composite (with --symbology)."),
                               QStringLiteral("text")};
    QCommandLineOption set{QStringLiteral("set"),
                           QStringLiteral("Set a wrapper setting, e.g. showText=false; repeatable "
                                          "(with --symbology). The module width comes from --size "
                                          "or --module, never from --set; barHeight needs "
                                          "--module."),
                           QStringLiteral("name=value")};
    QCommandLineOption module{QStringLiteral("module"),
                              QStringLiteral("Paint at this module width, 0.01 to 1000; the image "
                                             "is the symbol's natural size (with --symbology)."),
                              QStringLiteral("M")};
    QCommandLineOption moduleMM{
        QStringLiteral("module-mm"),
        QStringLiteral("Paint at this module width in millimetres, 0.05 to 100, with the quiet "
                       "zone unless --quiet-zone off; the file is the symbol's natural size "
                       "(with --symbology)."),
        QStringLiteral("X")};
    QCommandLineOption dpi{QStringLiteral("dpi"),
                           QStringLiteral("Resolution of a raster file painted with --module-mm, "
                                          "10 to 10000 (default 300); written into the file."),
                           QStringLiteral("N")};
    QCommandLineOption gs1{QStringLiteral("gs1"),
                           QStringLiteral("The data is GS1 element strings, AIs in brackets as in "
                                          "[01]09506000134352[10]AB, checked against GS1's AIs "
                                          "(with --symbology).")};
    QCommandLineOption gs1Parens{QStringLiteral("gs1-parens"),
                                 QStringLiteral("As --gs1, the AIs in parentheses: "
                                                "(01)09506000134352(10)AB.")};
    QCommandLineOption eci{QStringLiteral("eci"),
                           QStringLiteral("Declare this Extended Channel Interpretation, e.g. 26 "
                                          "for UTF-8 (with --symbology)."),
                           QStringLiteral("N")};
    QCommandLineOption escape{QStringLiteral("escape"),
                              QStringLiteral("Read escape sequences in the data: \\d065, \\x41, "
                                             "\\u00e9, \\n... (with --symbology).")};
    QCommandLineOption structuredAppend{
        QStringLiteral("structured-append"),
        QStringLiteral("Symbol I of a sequence of N, with an optional sequence ID (with "
                       "--symbology)."),
        QStringLiteral("I/N[:ID]")};
    QCommandLineOption quietZone{QStringLiteral("quiet-zone"),
                                 QStringLiteral("on or off: the symbology's standard quiet zone "
                                                "around the symbol (with --symbology; default "
                                                "off, on with --module-mm)."),
                                 QStringLiteral("on|off")};
};

void describeTool(QCommandLineParser& parser, const Options& options)
{
    parser.setApplicationDescription(
        QStringLiteral("Paints a vCard as a QR code, or a barcode of any symbology, into an image "
                       "or PDF file."));
    parser.addHelpOption();
    parser.addOptions({options.size, options.output, options.symbology, options.listSymbologies,
                       options.data, options.primary, options.set, options.module, options.moduleMM,
                       options.dpi, options.quietZone, options.gs1, options.gs1Parens, options.eci,
                       options.escape, options.structuredAppend});
    parser.addPositionalArgument(QStringLiteral("card"),
                                 QStringLiteral("vCard file of at most 8192 bytes of UTF-8 text, "
                                                "or - for standard input."),
                                 QStringLiteral("[card.vcf | -]"));
}

bool usesSymbolOptions(const QCommandLineParser& parser, const Options& options)
{
    return parser.isSet(options.data) || parser.isSet(options.primary) ||
           parser.isSet(options.set) || parser.isSet(options.module) ||
           parser.isSet(options.moduleMM) || parser.isSet(options.dpi) ||
           parser.isSet(options.quietZone) || parser.isSet(options.gs1) ||
           parser.isSet(options.gs1Parens) || parser.isSet(options.eci) ||
           parser.isSet(options.escape) || parser.isSet(options.structuredAppend);
}

bool readSize(const QCommandLineParser& parser, const Options& options, QSize* size)
{
    if (parseSize(parser.value(options.size), size))
        return true;
    printError(QStringLiteral("bad size '%1': expected N or WxH, from 1 to %2")
                   .arg(parser.value(options.size))
                   .arg(kMaxSide));
    return false;
}

int runCard(const QCommandLineParser& parser, const Options& options, bool stdinClosed)
{
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        printError(QStringLiteral("expected at most one input, got %1").arg(positional.size()));
        return 2;
    }
    SymbolRequest request;
    if (!readSize(parser, options, &request.area))
        return 2;
    const QString input = positional.isEmpty() ? QStringLiteral("-") : positional.first();
    request.output =
        parser.isSet(options.output) ? parser.value(options.output) : defaultOutput(input);
    QString error;
    if (!checkOutput(request.output, input == QLatin1String("-") ? QString() : input, &error)) {
        printError(error);
        return 2;
    }
    if (!readInput(input, stdinClosed, &request.data, &error)) {
        printError(error);
        return 1;
    }
    // Painted as Varnel::generateVarnel paints a card, through the output every symbol takes.
    request.symbology = BARCODE_QRCODE;
    if (!renderSymbol(request, &error)) {
        printError(error);
        return 1;
    }
    return 0;
}

// The module width and, when fitting, the bar height come from --size or --module: a --set of
// them would be overridden without a word. With a quiet zone or millimetres the bars are the
// barcode's, a number of modules high.
bool checkSizeSettings(const QStringList& assignments, bool byModule, bool asBarcode)
{
    for (const QString& assignment : assignments) {
        const QString name = settingName(assignment);
        if (name == QLatin1String("moduleWidth")) {
            printError(QStringLiteral("--set moduleWidth is not taken: the module width comes "
                                      "from --size or --module"));
            return false;
        }
        if (name == QLatin1String("barHeight") && asBarcode) {
            printError(QStringLiteral("--set barHeight is not taken with --quiet-zone or "
                                      "--module-mm: the bars are %1 modules high")
                           .arg(kDefaultBarHeight));
            return false;
        }
        if (name == QLatin1String("barHeight") && !byModule) {
            printError(QStringLiteral("--set barHeight needs --module: --size fits the bar height "
                                      "to the image"));
            return false;
        }
    }
    return true;
}

bool readQuietZone(const QString& value, SymbolRequest* request)
{
    if (value == QLatin1String("on"))
        request->quietZone = SymbolRequest::Zone::On;
    else if (value == QLatin1String("off"))
        request->quietZone = SymbolRequest::Zone::Off;
    else
        return false;
    return true;
}

// --module-mm, --dpi and --quiet-zone; the output name is already in the request.
bool readPhysicalOptions(const QCommandLineParser& parser, const Options& options,
                         SymbolRequest* request)
{
    const bool byMM = parser.isSet(options.moduleMM);
    if (byMM && (parser.isSet(options.size) || parser.isSet(options.module))) {
        printError(QStringLiteral("--module-mm excludes --size and --module"));
        return false;
    }
    if (byMM && !parseModuleMM(parser.value(options.moduleMM), &request->moduleMM)) {
        printError(QStringLiteral("bad module width '%1' mm: expected a number from %2 to %3")
                       .arg(parser.value(options.moduleMM))
                       .arg(kMinModuleMM)
                       .arg(kMaxModuleMM));
        return false;
    }
    if (parser.isSet(options.dpi)) {
        if (!byMM || !isRasterOutput(request->output)) {
            printError(QStringLiteral("--dpi needs --module-mm and a raster output file; PDF and "
                                      "SVG are sized in millimetres by themselves"));
            return false;
        }
        if (!parseDpi(parser.value(options.dpi), &request->dpi)) {
            printError(QStringLiteral("bad resolution '%1': expected a whole number of dots per "
                                      "inch from %2 to %3")
                           .arg(parser.value(options.dpi))
                           .arg(kMinDpi)
                           .arg(kMaxDpi));
            return false;
        }
    } else if (byMM && isRasterOutput(request->output)) {
        request->dpi = kDefaultDpi;
    }
    if (byMM)
        request->quietZone = SymbolRequest::Zone::On;
    if (parser.isSet(options.quietZone) &&
        !readQuietZone(parser.value(options.quietZone), request)) {
        printError(QStringLiteral("bad quiet zone '%1': expected on or off")
                       .arg(parser.value(options.quietZone)));
        return false;
    }
    return true;
}

// --gs1, --gs1-parens, --escape, --eci and --structured-append as the settings they stand for,
// ahead of the --set assignments, which may change them again.
bool readDataModes(const QCommandLineParser& parser, const Options& options, int symbology,
                   QStringList* settings)
{
    const SymbologyRow* row = rowOfZint(symbology);
    const bool gs1 = parser.isSet(options.gs1Parens) || parser.isSet(options.gs1) ||
                     (row && row->gs1 == Gs1Data::Always);
    // As the library reads GS1 data: a first '(' is an AI in parentheses.
    const bool parens = parser.isSet(options.gs1Parens) ||
                        (gs1 && parser.value(options.data).startsWith(QLatin1Char('(')));
    const int mode = (gs1 ? GS1_MODE : UNICODE_MODE) | (parens ? GS1PARENS_MODE : 0) |
                     (parser.isSet(options.escape) ? ESCAPE_MODE : 0);
    if (mode != UNICODE_MODE)
        settings->append(QStringLiteral("inputMode=%1").arg(mode));
    if (parser.isSet(options.eci)) {
        bool ok = false;
        const int eci = parser.value(options.eci).toInt(&ok);
        if (!ok) {
            printError(QStringLiteral("bad ECI '%1': expected a number such as 26")
                           .arg(parser.value(options.eci)));
            return false;
        }
        settings->append(QStringLiteral("eci=%1").arg(eci));
    }
    if (!parser.isSet(options.structuredAppend))
        return true;
    static const QRegularExpression pattern(QStringLiteral("^(-?\\d{1,9})/(-?\\d{1,9})(?::(.*))?$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QString value = parser.value(options.structuredAppend);
    const QRegularExpressionMatch match = pattern.match(value);
    if (!match.hasMatch()) {
        printError(QStringLiteral("bad structured append '%1': expected I/N or I/N:ID, as 2/3")
                       .arg(value));
        return false;
    }
    settings->append(QStringLiteral("structuredAppendIndex=%1").arg(match.captured(1)));
    settings->append(QStringLiteral("structuredAppendCount=%1").arg(match.captured(2)));
    if (!match.captured(3).isNull())
        settings->append(QStringLiteral("structuredAppendId=%1").arg(match.captured(3)));
    return true;
}

// Reads the symbol options into a request; false after printing what is wrong with them.
bool readSymbolRequest(const QCommandLineParser& parser, const Options& options,
                       SymbolRequest* request)
{
    QString nameError;
    if (!parseSymbology(parser.value(options.symbology), &request->symbology, &nameError)) {
        printError(nameError);
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        printError(QStringLiteral("--symbology takes its data from --data, not from a file"));
        return false;
    }
    if (!parser.isSet(options.data)) {
        printError(QStringLiteral("--symbology needs --data"));
        return false;
    }
    if (parser.isSet(options.size) && parser.isSet(options.module)) {
        printError(QStringLiteral("--size and --module exclude each other"));
        return false;
    }
    if (parser.isSet(options.module) &&
        !parseModuleWidth(parser.value(options.module), &request->moduleWidth)) {
        printError(QStringLiteral("bad module width '%1': expected a number from %2 to %3")
                       .arg(parser.value(options.module))
                       .arg(kMinModuleWidth)
                       .arg(kMaxModuleWidth));
        return false;
    }
    if (!readSize(parser, options, &request->area))
        return false;
    request->output = parser.isSet(options.output)
                          ? parser.value(options.output)
                          : QStringLiteral("symbology-%1.png").arg(request->symbology);
    if (!readPhysicalOptions(parser, options, request))
        return false;
    if (!readDataModes(parser, options, request->symbology, &request->assignments))
        return false;
    request->assignments += parser.values(options.set);
    if (!checkSizeSettings(request->assignments, parser.isSet(options.module),
                           request->quietZone != SymbolRequest::Zone::Unset))
        return false;
    request->data = parser.value(options.data).toUtf8();
    request->primary = parser.value(options.primary).toUtf8();
    QString error;
    if (!checkOutput(request->output, QString(), &error)) {
        printError(error);
        return false;
    }
    return true;
}

int runSymbol(const QCommandLineParser& parser, const Options& options)
{
    SymbolRequest request;
    if (!readSymbolRequest(parser, options, &request))
        return 2;
    QString error;
    if (!renderSymbol(request, &error)) {
        printError(error);
        return 1;
    }
    return 0;
}

int run(const QStringList& arguments, bool stdinClosed)
{
    QCommandLineParser parser;
    const Options options;
    describeTool(parser, options);
    if (!parser.parse(arguments)) {
        printError(parser.errorText());
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qUtf8Printable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(options.listSymbologies)) {
        if (parser.optionNames().size() > 1 || !parser.positionalArguments().isEmpty()) {
            printError(QStringLiteral("--list-symbologies takes no other option or input"));
            return 2;
        }
        std::fputs(qUtf8Printable(symbologyList()), stdout);
        return 0;
    }
    if (parser.isSet(options.symbology))
        return runSymbol(parser, options);
    if (usesSymbolOptions(parser, options)) {
        printError(QStringLiteral("--data, --primary, --set, --module, --module-mm, --dpi and "
                                  "--quiet-zone need --symbology"));
        return 2;
    }
    return runCard(parser, options, stdinClosed);
}

} // namespace

int main(int argc, char** argv)
{
    // Before Qt opens any descriptor of its own.
    const bool stdinClosed = reserveClosedStandardInput();
    // Past a file-size limit a write then fails and is reported, instead of the signal ending the
    // tool with a half-written temporary file.
    std::signal(SIGXFSZ, SIG_IGN);
    qInstallMessageHandler(quietQtMessages);
    chooseOffscreenPlatform(argc, argv);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("varnel-render"));
    return run(QGuiApplication::arguments(), stdinClosed);
}
