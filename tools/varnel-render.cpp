// SPDX-License-Identifier: BSD-3-Clause
// varnel-render: paints a vCard as a QR code, or a barcode of any symbology, into a file.

#include "symbolmode.h"
#include "varnel.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPixmap>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>

namespace
{

struct Failure {
    QString message;
};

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

// Runs headless when there is no display to talk to.
void chooseHeadlessPlatform()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

bool parseSize(const QString& text, QSize* size)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})(?:[xX](\\d{1,5}))?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).isEmpty() ? width : match.captured(2).toInt();
    if (width < 1 || height < 1 || width > 20000 || height > 20000)
        return false;
    *size = QSize(width, height);
    return true;
}

bool readInput(const QString& path, QByteArray* bytes, QString* error)
{
    QFile file;
    bool opened = false;
    if (path == QLatin1String("-")) {
        opened = file.open(stdin, QIODevice::ReadOnly);
    } else {
        file.setFileName(path);
        if (!QFileInfo::exists(path)) {
            *error = QStringLiteral("no such file: %1").arg(path);
            return false;
        }
        if (QFileInfo(path).isDir()) {
            *error = QStringLiteral("%1 is a directory, not a vCard file").arg(path);
            return false;
        }
        opened = file.open(QIODevice::ReadOnly);
    }
    if (!opened) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool isSameFile(const QString& input, const QString& output)
{
    if (input == QLatin1String("-"))
        return false;
    const QFileInfo in(input);
    const QFileInfo out(output);
    if (!out.exists())
        return false;
    return in.canonicalFilePath() == out.canonicalFilePath();
}

bool writeImage(const QPixmap& pixmap, const QString& path, QString* error)
{
    QImageWriter writer(path);
    if (!writer.canWrite()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, writer.errorString());
        return false;
    }
    if (!writer.write(pixmap.toImage())) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, writer.errorString());
        return false;
    }
    return true;
}

QString defaultOutput(const QString& input)
{
    if (input == QLatin1String("-"))
        return QStringLiteral("card.png");
    return QFileInfo(input).completeBaseName() + QStringLiteral(".png");
}

struct Options {
    QCommandLineOption size{QStringLiteral("size"),
                            QStringLiteral("Image size, N or WxH (default 400)."),
                            QStringLiteral("size"), QStringLiteral("400")};
    QCommandLineOption output{
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("Output file; its suffix picks the format (default PNG; .pdf for vector)."),
        QStringLiteral("file")};
    QCommandLineOption symbology{QStringLiteral("symbology"),
                                 QStringLiteral("Paint a barcode of this libzint symbology number "
                                                "instead of a vCard."),
                                 QStringLiteral("N")};
    QCommandLineOption data{QStringLiteral("data"),
                            QStringLiteral("The barcode's data (with --symbology)."),
                            QStringLiteral("text")};
    QCommandLineOption primary{QStringLiteral("primary"),
                               QStringLiteral("The linear part of a composite (with --symbology)."),
                               QStringLiteral("text")};
    QCommandLineOption set{QStringLiteral("set"),
                           QStringLiteral("Set a wrapper setting, e.g. showText=false; repeatable "
                                          "(with --symbology)."),
                           QStringLiteral("name=value")};
    QCommandLineOption module{QStringLiteral("module"),
                              QStringLiteral("Paint at this module width; the image is the "
                                             "symbol's natural size (with --symbology)."),
                              QStringLiteral("M")};
};

void describeTool(QCommandLineParser& parser, const Options& options)
{
    parser.setApplicationDescription(
        QStringLiteral("Paints a vCard as a QR code, or a barcode of any symbology, into an image "
                       "file."));
    parser.addHelpOption();
    parser.addOptions({options.size, options.output, options.symbology, options.data,
                       options.primary, options.set, options.module});
    parser.addPositionalArgument(QStringLiteral("card"),
                                 QStringLiteral("vCard file, or - for standard input."),
                                 QStringLiteral("[card.vcf | -]"));
}

bool usesSymbolOptions(const QCommandLineParser& parser, const Options& options)
{
    return parser.isSet(options.data) || parser.isSet(options.primary) ||
           parser.isSet(options.set) || parser.isSet(options.module);
}

int runCard(const QCommandLineParser& parser, const Options& options)
{
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        printError(QStringLiteral("expected at most one input, got %1").arg(positional.size()));
        return 2;
    }
    QSize size;
    if (!parseSize(parser.value(options.size), &size)) {
        printError(QStringLiteral("bad size '%1': expected N or WxH, from 1 to 20000")
                       .arg(parser.value(options.size)));
        return 2;
    }
    const QString input = positional.isEmpty() ? QStringLiteral("-") : positional.first();
    const QString output =
        parser.isSet(options.output) ? parser.value(options.output) : defaultOutput(input);
    if (isSameFile(input, output)) {
        printError(QStringLiteral("output %1 is the input; refusing to overwrite it").arg(output));
        return 2;
    }
    QByteArray bytes;
    QString error;
    if (!readInput(input, &bytes, &error)) {
        printError(error);
        return 1;
    }
    QPixmap pixmap(size);
    Varnel::generateVarnel(QString::fromUtf8(bytes), &pixmap);
    if (!writeImage(pixmap, output, &error)) {
        printError(error);
        return 1;
    }
    return 0;
}

// Reads the symbol options into a request; false after printing what is wrong with them.
bool readSymbolRequest(const QCommandLineParser& parser, const Options& options,
                       SymbolRequest* request)
{
    bool ok = false;
    request->symbology = parser.value(options.symbology).toInt(&ok);
    if (!ok) {
        printError(QStringLiteral("bad symbology '%1': expected a libzint symbology number")
                       .arg(parser.value(options.symbology)));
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
        printError(QStringLiteral("bad module width '%1': expected a number above 0, up to 1000")
                       .arg(parser.value(options.module)));
        return false;
    }
    if (!parseSize(parser.value(options.size), &request->area)) {
        printError(QStringLiteral("bad size '%1': expected N or WxH, from 1 to 20000")
                       .arg(parser.value(options.size)));
        return false;
    }
    request->data = parser.value(options.data).toUtf8();
    request->primary = parser.value(options.primary).toUtf8();
    request->assignments = parser.values(options.set);
    request->output = parser.isSet(options.output)
                          ? parser.value(options.output)
                          : QStringLiteral("symbology-%1.png").arg(request->symbology);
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

int run(const QStringList& arguments)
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
    if (parser.isSet(options.symbology))
        return runSymbol(parser, options);
    if (usesSymbolOptions(parser, options)) {
        printError(QStringLiteral("--data, --primary, --set and --module need --symbology"));
        return 2;
    }
    return runCard(parser, options);
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietQtMessages);
    chooseHeadlessPlatform();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("varnel-render"));
    return run(QGuiApplication::arguments());
}
