// SPDX-License-Identifier: BSD-3-Clause
// varnel-render: paints a vCard as a QR code, or a barcode of any symbology, into a file.

#include "cardmode.h"
#include "measures_p.h"
#include "output.h"
#include "settingtable.h"
#include "symbolmode.h"
#include "symbologyname.h"
#include "symbologytable_p.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QVector>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace
{

// Dots per inch of a raster file painted in millimetres, unless --dpi says otherwise.
constexpr int kDefaultDpi = 300;

// Errors go to standard error, so that standard output holds just the help, the version or the
// list that was asked for.
void printError(const QString& message)
{
    std::fprintf(stderr, "varnel-render: error: %s\n", qUtf8Printable(message));
}

// The tool reports its own errors in one line; Qt's notes about the session (a missing runtime
// directory, say) are not the user's business.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Debug, info and warning messages are dropped. After a fatal one Qt still ends the process
    // once this returns.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "varnel-render: %s\n", qUtf8Printable(message));
}

// The options of Qt's own that take a value, and those that take none; Qt reads them with one
// dash or two.
bool isQtOption(const char* argument, bool* takesValue)
{
    static const QByteArrayList withValue = {
        "platform",        "platformpluginpath", "platformtheme", "plugin",
        "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
        "display",         "geometry",           "title",         "name"};
    static const QByteArrayList flags = {"reverse", "nograb", "dograb"};
    QByteArray name(argument);
    // takesValue is left untouched on this path, so callers may read it only after a true result.
    if (!name.startsWith('-'))
        return false;
    // "-platform" and "--platform" both become "platform". The name is compared whole, so an
    // argument with "=value" attached is not recognised and counts as the tool's own.
    name = name.mid(name.startsWith("--") ? 2 : 1);
    *takesValue = withValue.contains(name);
    return *takesValue || flags.contains(name);
}

// Where the tool's own arguments begin: Qt's options are taken only before them, so that no
// option value or argument of the tool (a --data of "-platform", say) is ever read as one.
int firstToolArgument(int argc, char** argv)
{
    // For "varnel-render -platform minimal -reverse --data x" the index goes 1, 3, 4 and stops at
    // --data. An option's value is stepped over without a look at it.
    int index = 1;
    bool takesValue = false;
    // A value option that comes last has nothing to skip, so the step is then 1 and the index
    // cannot pass argc.
    while (index < argc && isQtOption(argv[index], &takesValue))
        index += takesValue && index + 1 < argc ? 2 : 1;
    return index;
}

// The tool never needs a display: it paints offscreen unless the user names a platform.
void chooseOffscreenPlatform(int qtArgc, char** argv)
{
    // A platform set in the environment stays as it is; a variable that is set but empty counts as
    // unset.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    bool takesValue = false;
    for (int i = 1; i < qtArgc; ++i) {
        // The ending covers the one-dash and two-dash forms, and leaves out -platformtheme and
        // -platformpluginpath, which do not choose a platform.
        if (isQtOption(argv[i], &takesValue) && QByteArray(argv[i]).endsWith("-platform"))
            return;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Whether standard input was closed when the tool started. Descriptor 0 then gets /dev/null, so
// that no descriptor Qt opens takes its place and is read as the card.
bool reserveClosedStandardInput()
{
    // EBADF is the answer for a descriptor that is not open; any other outcome leaves standard
    // input alone.
    if (fcntl(STDIN_FILENO, F_GETFD) != -1 || errno != EBADF)
        return false;
    // open() returns the lowest free descriptor, which is 0 here, and that one has to stay open. A
    // higher number would not fill the gap and is closed again. The result is true either way, so
    // that readCard() is told that there was no input.
    const int null = open("/dev/null", O_RDONLY);
    if (null > STDIN_FILENO)
        close(null);
    return true;
}

// The tool's arguments as Qt decodes them; false, after saying which, when one does not decode
// to text that gives back its bytes: a file name or data would be changed, not taken as given.
bool decodeArguments(int first, int argc, char** argv, QStringList* arguments)
{
    *arguments = QStringList{QString::fromLocal8Bit(argv[0])};
    // The list keeps the program's name at index 0, because QCommandLineParser::parse() skips its
    // first entry. Qt's own options, those before first, are left out: the parser does not know
    // them and would refuse them.
    for (int i = first; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        // Bytes that are invalid in the locale's encoding decode to a replacement character, which
        // does not encode back to the same bytes. The number in the message is the index in argv,
        // so Qt's options in front count too.
        if (argument.toLocal8Bit() != QByteArray(argv[i])) {
            printError(QStringLiteral("argument %1 is not text in the locale's encoding; names "
                                      "and data are taken as they are or not at all")
                           .arg(i));
            return false;
        }
        *arguments << argument;
    }
    return true;
}

bool parseSize(const QString& text, QSize* size)
{
    // "400" and "300x200" match. Five digits at most keep toInt() from overflowing, and the bounds
    // below do the rest.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})(?:[xX](\\d{1,5}))?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const int width = match.captured(1).toInt();
    // N alone means a square. The caller's size is written only after all checks, so a refused
    // text leaves it unchanged.
    const int height = match.captured(2).isEmpty() ? width : match.captured(2).toInt();
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return false;
    *size = QSize(width, height);
    return true;
}

// The directory and the last suffix are dropped: "cards/jane.doe.vcf" gives "jane.doe.png", in the
// current directory and not beside the card.
QString defaultOutput(const QString& input)
{
    if (input == QLatin1String("-"))
        return QStringLiteral("card.png");
    return QFileInfo(input).completeBaseName() + QStringLiteral(".png");
}

// Every option of the tool. One added here is added to symbolOptions() too when it belongs to
// the symbol mode alone, and to the parser by describeTool().
struct Options {
    // The default makes value() return "400" when --size is not given, while isSet() stays false.
    // The code relies on both: readSize() needs no special case, and the checks for options that
    // exclude each other see just a --size that was typed.
    QCommandLineOption size{QStringLiteral("size"),
                            QStringLiteral("Image size, N or WxH, 1 to 20000 (default 400); the "
                                           "symbol is fitted into it. A card needs N."),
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
    // The names come from the settings table when the options are built, so the help text follows
    // that table.
    QCommandLineOption set{QStringLiteral("set"),
                           QStringLiteral("Set a barcode setting, e.g. showText=false; repeatable "
                                          "(with --symbology). The module width comes from --size "
                                          "or --module, never from --set; barHeight needs "
                                          "--module. The settings: ") +
                               settingNames().join(QStringLiteral(", ")) + QLatin1Char('.'),
                           QStringLiteral("name=value")};
    QCommandLineOption module{QStringLiteral("module"),
                              QStringLiteral("Paint at this module width, 0.01 to 1000 (at least "
                                             "1 in a raster file); the file is the symbol's "
                                             "natural size (with --symbology)."),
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
    QCommandLineOption rotate{QStringLiteral("rotate"),
                              QStringLiteral("0, 90, 180 or 270: the symbol turned clockwise, its "
                                             "text with it; the file takes the turned size (with "
                                             "--symbology)."),
                              QStringLiteral("degrees")};

    // The pointers are to members of this object and are valid as long as it lives. An option left
    // out here is not registered with the parser; isSet() is then false for it, with no more than
    // a Qt warning, which quietQtMessages() drops.
    QVector<const QCommandLineOption*> all() const
    {
        return {&size,   &output,           &symbology, &listSymbologies, &data, &primary,   &set,
                &module, &moduleMM,         &dpi,       &quietZone,       &gs1,  &gs1Parens, &eci,
                &escape, &structuredAppend, &rotate};
    }
    // The options that only --symbology takes.
    QVector<const QCommandLineOption*> symbolOptions() const
    {
        // --size and --output serve both modes, and --symbology and --list-symbologies choose the
        // mode, so those four are not here. An option of the symbol mode that is left out would be
        // ignored without a word when a card is painted.
        return {&data, &primary,   &set, &module, &moduleMM,         &dpi,   &quietZone,
                &gs1,  &gs1Parens, &eci, &escape, &structuredAppend, &rotate};
    }
};

void describeTool(QCommandLineParser& parser, const Options& options)
{
    parser.setApplicationDescription(
        QStringLiteral("Paints a vCard as a QR code, or a barcode of any symbology, into an image, "
                       "PDF or SVG file. Qt's own options (-platform NAME...) are taken before "
                       "the tool's first argument only."));
    // These two register the names "help" and "version", which run() asks for by string.
    parser.addHelpOption();
    parser.addVersionOption();
    for (const QCommandLineOption* option : options.all())
        parser.addOption(*option);
    parser.addPositionalArgument(QStringLiteral("card"),
                                 QStringLiteral("vCard file of at most 8192 bytes of UTF-8 text, "
                                                "or - for standard input."),
                                 QStringLiteral("[card.vcf | -]"));
}

// The first option of the symbol mode that is set, or null.
const QCommandLineOption* setSymbolOption(const QCommandLineParser& parser, const Options& options)
{
    // The order is that of symbolOptions(), not of the command line: with "--gs1 --dpi 300" it is
    // --dpi that gets named.
    for (const QCommandLineOption* option : options.symbolOptions()) {
        if (parser.isSet(*option))
            return option;
    }
    return nullptr;
}

// Both modes come through here, also when --size is not given; the option's default is then what
// gets parsed.
bool readSize(const QCommandLineParser& parser, const Options& options, QSize* size)
{
    if (parseSize(parser.value(options.size), size))
        return true;
    printError(QStringLiteral("bad size '%1': expected N or WxH, from 1 to %2")
                   .arg(parser.value(options.size))
                   .arg(kMaxSide));
    return false;
}

// The exit status is 2 when the arguments are refused, before any input is read, and 1 when
// reading or rendering fails.
int runCard(const QCommandLineParser& parser, const Options& options, bool stdinClosed)
{
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        printError(QStringLiteral("expected at most one input, got %1").arg(positional.size()));
        return 2;
    }
    QSize size;
    if (!readSize(parser, options, &size))
        return 2;
    // Without an argument the card is read from standard input, just as with "-", and the default
    // output is then card.png.
    const QString input = positional.isEmpty() ? QStringLiteral("-") : positional.first();
    const QString output =
        parser.isSet(options.output) ? parser.value(options.output) : defaultOutput(input);
    QString error;
    // The output is checked before the card is read, so that a bad name is reported without
    // waiting for standard input.
    if (!checkOutput(output, input, &error)) {
        printError(error);
        return 2;
    }
    QByteArray card;
    // The order of the operands matters: renderCard() runs only on a card that was read, and
    // whichever of the two fails leaves its reason in error.
    if (!readCard(input, stdinClosed, &card, &error) || !renderCard(card, size, output, &error)) {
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
    // byModule says that --module was given, asBarcode that the bars keep their standard height.
    // "--module 2 --set barHeight=50" passes, and renderSymbol() hands it on with the module width
    // of 2. Adding "--quiet-zone on" gets it refused.
    for (const QString& assignment : assignments) {
        const QString name = settingName(assignment);
        if (name == QLatin1String("moduleWidth")) {
            printError(QStringLiteral("--set moduleWidth is not taken: the module width comes "
                                      "from --size or --module"));
            return false;
        }
        // Tested before byModule, as the advice to give --module would not help here: with a quiet
        // zone option barHeight is refused even then.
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

// The words are matched exactly, so "On" is refused. The request changes only on success.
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

// --dpi, for a raster file painted in millimetres.
bool readDpi(const QCommandLineParser& parser, const Options& options, bool byMM,
             SymbolRequest* request)
{
    // This needs the output name in the request already, because its suffix decides whether the
    // file is raster.
    const bool raster = isRasterOutput(request->output);
    if (!parser.isSet(options.dpi)) {
        // In the other cases dpi stays 0, the request's initial value. The sizing reads it for a
        // raster file in millimetres alone, which gets the default here.
        if (byMM && raster)
            request->dpi = kDefaultDpi;
        return true;
    }
    // A resolution that would have no effect is refused rather than ignored, so that nobody
    // believes the file was sized by it.
    if (!byMM || !raster) {
        printError(QStringLiteral("--dpi needs --module-mm and a raster output file; PDF and "
                                  "SVG are sized in millimetres by themselves"));
        return false;
    }
    // The number is stored before its range is checked. A refused one may thus stay in the
    // request, which is harmless because false ends the run.
    if (parseDpi(parser.value(options.dpi), &request->dpi))
        return true;
    printError(QStringLiteral("bad resolution '%1': expected a whole number of dots per inch "
                              "from %2 to %3")
                   .arg(parser.value(options.dpi))
                   .arg(kMinDpi)
                   .arg(kMaxDpi));
    return false;
}

// --module-mm, --dpi and --quiet-zone; the output name is already in the request.
bool readPhysicalOptions(const QCommandLineParser& parser, const Options& options,
                         SymbolRequest* request)
{
    const bool byMM = parser.isSet(options.moduleMM);
    // isSet() does not count the default of --size, so --module-mm alone passes although --size
    // has a value.
    if (byMM && (parser.isSet(options.size) || parser.isSet(options.module))) {
        printError(QStringLiteral("--module-mm excludes --size and --module"));
        return false;
    }
    // Without --module-mm moduleMM stays 0, which tells the sizing and the painting in
    // renderSymbol() to go by the module width or the area instead.
    if (byMM && !parseModuleMM(parser.value(options.moduleMM), &request->moduleMM)) {
        printError(QStringLiteral("bad module width '%1' mm: expected a number from %2 to %3")
                       .arg(parser.value(options.moduleMM))
                       .arg(kMinModuleMM)
                       .arg(kMaxModuleMM));
        return false;
    }
    if (!readDpi(parser, options, byMM, request))
        return false;
    // This comes before --quiet-zone is read, so that an explicit "off" replaces it. In the other
    // order millimetres would force the zone on whatever the user said.
    if (byMM)
        request->quietZone = SymbolRequest::Zone::On;
    if (parser.isSet(options.quietZone) &&
        !readQuietZone(parser.value(options.quietZone), request)) {
        printError(QStringLiteral("bad quiet zone '%1': expected on or off")
                       .arg(parser.value(options.quietZone)));
        return false;
    }
    if (parser.isSet(options.rotate)) {
        bool ok = false;
        request->rotation = parser.value(options.rotate).toInt(&ok);
        // Only these four texts' values pass: -90 and 360 are refused, not brought into range.
        // Without --rotate the rotation stays 0.
        if (!ok || !QList<int>{0, 90, 180, 270}.contains(request->rotation)) {
            printError(QStringLiteral("bad rotation '%1': expected 0, 90, 180 or 270")
                           .arg(parser.value(options.rotate)));
            return false;
        }
    }
    return true;
}

// --symbology, --data and how the symbol is sized.
bool readSymbolAndSize(const QCommandLineParser& parser, const Options& options,
                       SymbolRequest* request)
{
    QString nameError;
    // A bare number passes here even when varnel has no such symbology. It is then refused in
    // renderSymbol(), with exit status 1 instead of 2.
    if (!parseSymbology(parser.value(options.symbology), &request->symbology, &nameError)) {
        printError(nameError);
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        printError(QStringLiteral("--symbology takes its data from --data, not from a file"));
        return false;
    }
    // The test is for the option, not for its content: an empty --data "" passes, and whether it
    // can be encoded is decided when the barcode is checked.
    if (!parser.isSet(options.data)) {
        printError(QStringLiteral("--symbology needs --data"));
        return false;
    }
    if (parser.isSet(options.size) && parser.isSet(options.module)) {
        printError(QStringLiteral("--size and --module exclude each other"));
        return false;
    }
    // moduleWidth stays 0 without --module, and 0 is what makes renderSymbol() fit the symbol into
    // the area.
    if (parser.isSet(options.module) &&
        !parseModuleWidth(parser.value(options.module), &request->moduleWidth)) {
        printError(QStringLiteral("bad module width '%1': expected a number from %2 to %3")
                       .arg(parser.value(options.module))
                       .arg(kMinModuleWidth)
                       .arg(kMaxModuleWidth));
        return false;
    }
    // The area is filled in even with --module or --module-mm, by the default 400; the sizing
    // looks at moduleMM first, then at moduleWidth, and at the area last.
    return readSize(parser, options, &request->area);
}

// --structured-append I/N[:ID] as the settings it stands for.
bool readStructuredAppend(const QString& value, QStringList* settings)
{
    // "2/3:A7" gives index 2, count 3 and ID "A7". A minus sign is let through and no range is
    // checked here: "-1/3" becomes structuredAppendIndex=-1, for applySetting() to judge. The dot
    // matches line breaks too, so an ID may contain them.
    static const QRegularExpression pattern(QStringLiteral("^(-?\\d{1,9})/(-?\\d{1,9})(?::(.*))?$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(value);
    if (!match.hasMatch()) {
        printError(QStringLiteral("bad structured append '%1': expected I/N or I/N:ID, as 2/3")
                       .arg(value));
        return false;
    }
    settings->append(QStringLiteral("structuredAppendIndex=%1").arg(match.captured(1)));
    settings->append(QStringLiteral("structuredAppendCount=%1").arg(match.captured(2)));
    // A group that took no part in the match is null, one that matched nothing is empty. "2/3"
    // therefore sets no ID, while "2/3:" passes on an empty one; isEmpty() would treat them alike.
    if (!match.captured(3).isNull())
        settings->append(QStringLiteral("structuredAppendId=%1").arg(match.captured(3)));
    return true;
}

// --gs1, --gs1-parens and --escape into the request; --eci and --structured-append as the
// settings they stand for, ahead of the --set assignments, which may change them again.
bool readDataModes(const QCommandLineParser& parser, const Options& options, SymbolRequest* request)
{
    // The row is null for a number that is not in the table, hence the test before it is used
    // below; renderSymbol() reports such a number later.
    const SymbologyRow* row = rowOfZint(request->symbology);
    // Both bracket options set the same flag. A symbology whose table row says Always gets it
    // without either, so that its data goes to setGs1Data() and not to setData().
    request->gs1 = parser.isSet(options.gs1Parens) || parser.isSet(options.gs1) ||
                   (row && row->gs1 == Gs1Data::Always);
    request->escape = parser.isSet(options.escape);
    if (parser.isSet(options.eci)) {
        bool ok = false;
        // The setting is written from the parsed number, not from the text, so "+26" and "026"
        // both become eci=26.
        const int eci = parser.value(options.eci).toInt(&ok);
        if (!ok) {
            printError(QStringLiteral("bad ECI '%1': expected a number such as 26")
                           .arg(parser.value(options.eci)));
            return false;
        }
        request->assignments.append(QStringLiteral("eci=%1").arg(eci));
    }
    // Without --structured-append there is nothing to do, which is a success. With it,
    // readStructuredAppend() prints its own error.
    return !parser.isSet(options.structuredAppend) ||
           readStructuredAppend(parser.value(options.structuredAppend), &request->assignments);
}

// Reads the symbol options into a request; false after printing what is wrong with them.
bool readSymbolRequest(const QCommandLineParser& parser, const Options& options,
                       SymbolRequest* request)
{
    // The order of these steps matters. The symbology comes first because the default output name
    // contains its number, the output name before the physical options because they ask whether it
    // is raster, and the quiet zone before checkSizeSettings(), which depends on it.
    if (!readSymbolAndSize(parser, options, request))
        return false;
    // The number is used even when a name was typed, so both spellings of a symbology write the
    // same file.
    request->output = parser.isSet(options.output)
                          ? parser.value(options.output)
                          : QStringLiteral("symbology-%1.png").arg(request->symbology);
    if (!readPhysicalOptions(parser, options, request))
        return false;
    if (!readDataModes(parser, options, request))
        return false;
    // values() gives every --set in the order typed, and they are applied in that order.
    request->assignments += parser.values(options.set);
    // Any --quiet-zone counts here, also "off": Unset alone means that the option was not given
    // and that barHeight may be set with --module.
    if (!checkSizeSettings(request->assignments, parser.isSet(options.module),
                           request->quietZone != SymbolRequest::Zone::Unset))
        return false;
    // The text was decoded from the locale's encoding and is stored as UTF-8 whatever that
    // encoding is. applySettings() reads GS1 data and the primary message back as UTF-8.
    request->data = parser.value(options.data).toUtf8();
    request->primary = parser.value(options.primary).toUtf8();
    QString error;
    // The input name is empty because this mode reads no file. The check comes last, so mistakes
    // in the options are reported first.
    if (!checkOutput(request->output, QString(), &error)) {
        printError(error);
        return false;
    }
    return true;
}

// As with a card, 2 stands for refused options and 1 for a symbol that could not be encoded, sized
// or written.
int runSymbol(const QCommandLineParser& parser, const Options& options)
{
    SymbolRequest request;
    if (!readSymbolRequest(parser, options, &request))
        return 2;
    QString error;
    // The request is passed by value: renderSymbol() may round the module width in millimetres to
    // whole pixels in its own copy.
    if (!renderSymbol(request, &error)) {
        printError(error);
        return 1;
    }
    return 0;
}

// Why the tool's arguments did not parse, where one of them is an option of Qt's: those are
// taken only in front.
std::optional<QString> misplacedQtOption(const QStringList& arguments)
{
    bool takesValue = false;
    // This is asked only after parsing has failed, so a value that merely looks like one of Qt's
    // options does no harm in a command line that parses. The first entry is the program's name.
    for (const QString& argument : arguments.mid(1)) {
        // What follows "--" is positional, so it cannot be an option in the wrong place.
        if (argument == QLatin1String("--"))
            break;
        if (isQtOption(argument.toLocal8Bit().constData(), &takesValue))
            return QStringLiteral("Qt's option %1 is taken only before the tool's first "
                                  "argument")
                .arg(argument);
    }
    return std::nullopt;
}

// Help and version go to standard output; a stream that takes none of it (a full disk, a closed
// descriptor) is a failure.
int printOut(const QString& text)
{
    // fputs() may do no more than fill the buffer, and a full disk then shows only when it is
    // flushed, so both results count.
    if (std::fputs(qUtf8Printable(text), stdout) >= 0 && std::fflush(stdout) == 0)
        return 0;
    printError(QStringLiteral("cannot write to standard output"));
    return 1;
}

int run(const QStringList& arguments, bool stdinClosed)
{
    QCommandLineParser parser;
    const Options options;
    describeTool(parser, options);
    // parse() is used and not process(), which would print and exit by itself. Errors thus keep
    // the tool's format and exit status, and help and version are answered below.
    if (!parser.parse(arguments)) {
        // A misplaced Qt option gets its own message, as the parser would just call it unknown.
        // Otherwise the parser's text is printed.
        printError(misplacedQtOption(arguments).value_or(parser.errorText()));
        return 2;
    }
    // Help and version come before the checks on how options combine, so they are answered next to
    // options that would be refused together. An unknown option has already failed above.
    if (parser.isSet(QStringLiteral("help")))
        return printOut(parser.helpText());
    if (parser.isSet(QStringLiteral("version")))
        return printOut(QStringLiteral("varnel-render %1\n").arg(QStringLiteral(VARNEL_VERSION)));
    if (parser.isSet(options.listSymbologies)) {
        // optionNames() has an entry for each time an option was given, so --list-symbologies
        // itself accounts for one, and giving it twice is refused too.
        if (parser.optionNames().size() > 1 || !parser.positionalArguments().isEmpty()) {
            printError(QStringLiteral("--list-symbologies takes no other option or input"));
            return 2;
        }
        return printOut(symbologyList());
    }
    if (parser.isSet(options.symbology))
        return runSymbol(parser, options);
    // Without --symbology the run is for a card, and an option that a card cannot use is an error
    // rather than being ignored.
    if (const QCommandLineOption* option = setSymbolOption(parser, options)) {
        printError(QStringLiteral("--%1 needs --symbology").arg(option->names().constFirst()));
        return 2;
    }
    return runCard(parser, options, stdinClosed);
}

} // namespace

// The order of the steps matters: standard input, the signal, the message handler and the platform
// are settled before QGuiApplication is constructed, and the tool's arguments are decoded after
// it.
int main(int argc, char** argv)
{
    // Before Qt opens any descriptor of its own.
    const bool stdinClosed = reserveClosedStandardInput();
    // Past a file-size limit a write then fails and is reported, instead of the signal ending the
    // tool with a half-written temporary file.
    std::signal(SIGXFSZ, SIG_IGN);
    // Installed before the application object, so that messages from its start-up are filtered
    // too.
    qInstallMessageHandler(quietQtMessages);
    const int first = firstToolArgument(argc, argv);
    // A variable of its own, because QGuiApplication keeps a reference to the count and lowers it
    // as it takes its options out of argv. first must keep the original position for
    // decodeArguments(). As Qt is told of the leading arguments alone, it leaves those from first
    // on in place.
    int qtArgc = first;
    // QGuiApplication reads the variable in its constructor, so setting it any later would have no
    // effect.
    chooseOffscreenPlatform(qtArgc, argv);
    QGuiApplication app(qtArgc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("varnel-render"));
    QGuiApplication::setApplicationVersion(QStringLiteral(VARNEL_VERSION));
    // Decoded only now, because on Unix the application object sets the process's locale from the
    // environment, and fromLocal8Bit() is to use the user's encoding.
    QStringList arguments;
    if (!decodeArguments(first, argc, argv, &arguments))
        return 2;
    return run(arguments, stdinClosed);
}
