// varnel-render: paints a vCard as a QR code into an image file.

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

int run(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Paints a vCard as a QR code into an image file."));
    parser.addHelpOption();
    const QCommandLineOption sizeOption(QStringLiteral("size"),
                                        QStringLiteral("Image size, N or WxH (default 400)."),
                                        QStringLiteral("size"), QStringLiteral("400"));
    const QCommandLineOption outputOption(
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("Output file; its suffix picks the format (default PNG)."),
        QStringLiteral("file"));
    parser.addOption(sizeOption);
    parser.addOption(outputOption);
    parser.addPositionalArgument(QStringLiteral("card"),
                                 QStringLiteral("vCard file, or - for standard input."),
                                 QStringLiteral("[card.vcf | -]"));
    if (!parser.parse(arguments)) {
        printError(parser.errorText());
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qUtf8Printable(parser.helpText()), stdout);
        return 0;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        printError(QStringLiteral("expected at most one input, got %1").arg(positional.size()));
        return 2;
    }
    QSize size;
    if (!parseSize(parser.value(sizeOption), &size)) {
        printError(QStringLiteral("bad size '%1': expected N or WxH, from 1 to 20000")
                       .arg(parser.value(sizeOption)));
        return 2;
    }
    const QString input = positional.isEmpty() ? QStringLiteral("-") : positional.first();
    const QString output =
        parser.isSet(outputOption) ? parser.value(outputOption) : defaultOutput(input);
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

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietQtMessages);
    chooseHeadlessPlatform();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("varnel-render"));
    return run(QGuiApplication::arguments());
}
