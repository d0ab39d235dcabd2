// SPDX-License-Identifier: BSD-3-Clause
// libFuzzer target: bytes become a symbology, data, a primary message and every setting, then
// the wrapper fits, renders, sizes and checks, the exported entry paints the data as a card, and
// the public class paints it in its own symbologies, in its data modes and with the typed options
// of the symbologies that have them.
// A crash, a sanitizer report, a Qt message or a call over the time limit is a finding.

#include "varnel.h"
#include "varnelbarcode.h"
#include "zintwrapper.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <limits>
#include <zint.h>

namespace
{

// Every symbology of the symbology table and the three that libzint encodes but no family paints.
const int kListed[] = {
    BARCODE_C25MATRIX,
    BARCODE_C25INTER,
    BARCODE_C25IATA,
    BARCODE_C25LOGIC,
    BARCODE_C25IND,
    BARCODE_CODE39,
    BARCODE_EAN128,
    BARCODE_CODE128,
    BARCODE_RSS14,
    BARCODE_RSS_LTD,
    BARCODE_RSS_EXP,
    BARCODE_TELEPEN,
    BARCODE_MSI_PLESSEY,
    BARCODE_CODE128B,
    BARCODE_EAN14,
    BARCODE_PLESSEY,
    BARCODE_HIBC_128,
    BARCODE_HIBC_39,
    BARCODE_EANX,
    BARCODE_UPCA,
    BARCODE_UPCE,
    BARCODE_PDF417,
    BARCODE_PDF417TRUNC,
    BARCODE_MICROPDF417,
    BARCODE_HIBC_PDF,
    BARCODE_HIBC_MICPDF,
    BARCODE_QRCODE,
    BARCODE_DATAMATRIX,
    BARCODE_AZTEC,
    BARCODE_MICROQR,
    BARCODE_HIBC_DM,
    BARCODE_HIBC_QR,
    BARCODE_HIBC_AZTEC,
    BARCODE_AZRUNE,
    BARCODE_RSS14STACK,
    BARCODE_RSS14STACK_OMNI,
    BARCODE_RSS_EXPSTACK,
    BARCODE_EANX_CC,
    BARCODE_EAN128_CC,
    BARCODE_RSS14_CC,
    BARCODE_RSS_LTD_CC,
    BARCODE_RSS_EXP_CC,
    BARCODE_UPCA_CC,
    BARCODE_UPCE_CC,
    BARCODE_RSS14STACK_CC,
    BARCODE_RSS14_OMNI_CC,
    BARCODE_RSS_EXPSTACK_CC,
    BARCODE_CODE93,
    BARCODE_MAXICODE,
    BARCODE_DOTCODE,
    BARCODE_CODEONE,
    BARCODE_HANXIN,
    // Appended, so that the seeds' picks above stay what they were.
    BARCODE_CODE11,
    BARCODE_EXCODE39,
    BARCODE_CODABAR,
    BARCODE_DPLEIT,
    BARCODE_DPIDENT,
    BARCODE_FLAT,
    BARCODE_FIM,
    BARCODE_LOGMARS,
    BARCODE_PHARMA,
    BARCODE_PZN,
    BARCODE_VIN,
    BARCODE_NVE18,
    BARCODE_KOREAPOST,
    BARCODE_TELEPEN_NUM,
    BARCODE_DPD,
    BARCODE_CODE32,
    BARCODE_CHANNEL,
    BARCODE_BC412,
    BARCODE_GRIDMATRIX,
    BARCODE_UPNQR,
    BARCODE_RMQR,
    BARCODE_POSTNET,
    BARCODE_PLANET,
    BARCODE_CEPNET,
    BARCODE_AUSPOST,
    BARCODE_AUSREPLY,
    BARCODE_AUSROUTE,
    BARCODE_AUSREDIRECT,
    BARCODE_RM4SCC,
    BARCODE_MAILMARK,
    BARCODE_KIX,
    BARCODE_JAPANPOST,
    BARCODE_USPS_IMAIL,
    BARCODE_DAFT,
    BARCODE_PHARMA_TWO,
    BARCODE_CODE16K,
    BARCODE_CODE49,
    BARCODE_CODABLOCKF,
    BARCODE_HIBC_BLOCKF,
    BARCODE_ITF14,
    BARCODE_ULTRA,
    BARCODE_ISBNX,
    BARCODE_EANX_CHK,
    BARCODE_UPCA_CHK,
    BARCODE_UPCE_CHK,
};

// The symbologies whose own typed options the class sets.
const VarnelBarcode::Symbology kTyped[] = {
    VarnelBarcode::Symbology::MaxiCode,       VarnelBarcode::Symbology::DotCode,
    VarnelBarcode::Symbology::Ultracode,      VarnelBarcode::Symbology::HanXin,
    VarnelBarcode::Symbology::GridMatrix,     VarnelBarcode::Symbology::CodeOne,
    VarnelBarcode::Symbology::Rmqr,           VarnelBarcode::Symbology::CodablockF,
    VarnelBarcode::Symbology::HibcCodablockF, VarnelBarcode::Symbology::ChannelCode,
    VarnelBarcode::Symbology::Code11,         VarnelBarcode::Symbology::Codabar,
    VarnelBarcode::Symbology::Code16K,        VarnelBarcode::Symbology::Code49,
    VarnelBarcode::Symbology::Itf14,
};

void failOnQtMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    std::fprintf(stderr, "Qt message: %s\n", qPrintable(message));
    std::abort();
}

int interestingInt(FuzzedDataProvider& in)
{
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return in.ConsumeIntegralInRange(-2, 40);
    case 1:
        return in.PickValueInArray(
            {0, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 1 << 20});
    default:
        return in.ConsumeIntegral<int>();
    }
}

double interestingReal(FuzzedDataProvider& in)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return in.ConsumeFloatingPointInRange(-50.0, 500.0);
    case 1:
        return in.PickValueInArray({0.0, -0.0, std::numeric_limits<double>::quiet_NaN(), inf, -inf,
                                    1e300, -1e300, 1e-300, 3e7, 1.0});
    default:
        return in.ConsumeFloatingPoint<double>();
    }
}

QByteArray bytes(FuzzedDataProvider& in, size_t maxLength)
{
    return QByteArray::fromStdString(in.ConsumeRandomLengthString(maxLength));
}

void configure(ZintWrapper& w, FuzzedDataProvider& in)
{
    if (in.ConsumeBool())
        w.setSymbology(in.PickValueInArray(kListed));
    else
        w.setSymbology(in.ConsumeIntegralInRange(-10, 300));
    if (in.ConsumeBool())
        w.setInputMode(in.PickValueInArray({0, 1, 2, 8, 9, 18, 34, 129}));
    else
        w.setInputMode(interestingInt(in));
    w.setData(bytes(in, 4096));
    w.setPrimaryMessage(bytes(in, 300));
    w.setModuleWidth(interestingReal(in));
    w.setBarHeight(interestingReal(in));
    w.setTextGap(interestingReal(in));
    w.setGuardExtension(interestingReal(in));
    w.setShowText(in.ConsumeBool());
    w.setShowQuietZoneMarks(in.ConsumeBool());
    w.setEanVariant(interestingInt(in));
    w.setRowHeightRatio(interestingInt(in));
    w.setPdf417Columns(interestingInt(in));
    w.setPdf417SecurityLevel(interestingInt(in));
    w.setMicroQrVersion(interestingInt(in));
    w.setMicroQrEccLevel(interestingInt(in));
    w.setQrVersion(interestingInt(in));
    w.setQrEccLevel(interestingInt(in));
    w.setAztecEccLevel(interestingInt(in));
    w.setAztecSize(interestingInt(in));
    w.setDataMatrixSize(interestingInt(in));
    w.setDataMatrixShape(interestingInt(in));
    w.setCompositeType(interestingInt(in));
    w.setCompositeRowRatio(interestingInt(in));
    w.setSeparatorRatio(interestingInt(in));
    w.setDatabarColumns(interestingInt(in));
    w.setCode39CheckDigit(interestingInt(in));
    w.setMsiCheckDigit(interestingInt(in));
    QFont font = w.textFont();
    font.setPixelSize(in.PickValueInArray({1, 2, 7, 15, 40}));
    w.setTextFont(font);
}

// Every value is taken in its own statement: the order of function arguments is unspecified,
// and the seeds rely on the order in which bytes are consumed.
void exercise(ZintWrapper& w, FuzzedDataProvider& in)
{
    if (in.ConsumeBool()) {
        const double width = interestingReal(in);
        const double height = interestingReal(in);
        w.fitToArea(width, height);
    }
    if (in.ConsumeBool())
        w.setNeedsEncode(false);
    const int imageWidth = in.ConsumeIntegralInRange(1, 64);
    const int imageHeight = in.ConsumeIntegralInRange(1, 64);
    QImage image(imageWidth, imageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QRectF area(image.rect());
    if (!in.ConsumeBool()) {
        const double left = interestingReal(in);
        const double top = interestingReal(in);
        const double width = interestingReal(in);
        const double height = interestingReal(in);
        area = QRectF(left, top, width, height);
    }
    {
        QPainter painter(&image);
        w.render(&painter, area);
    }
    w.naturalSize();
    w.messageSize();
    w.dataCheckDigit();
    w.hasHumanReadableText();
    const int row = interestingInt(in);
    const int column = interestingInt(in);
    w.isModuleSet(row, column);
}

void paintCard(const QByteArray& data, FuzzedDataProvider& in)
{
    const int width = in.ConsumeIntegralInRange(0, 48);
    const int height = in.ConsumeIntegralInRange(0, 48);
    QPixmap pixmap(width, height);
    const QString text = in.ConsumeBool()
                             ? QString::fromUtf8(data)
                             : QString(reinterpret_cast<const QChar*>(data.constData()),
                                       data.size() / int(sizeof(QChar)));
    Varnel::generateVarnel(text, &pixmap);
}

// The public class: any symbology number (known or not), the fuzzed bytes as data or text, and
// hostile sizes through every painting call.
void paintBarcode(const QByteArray& data, FuzzedDataProvider& in)
{
    VarnelBarcode barcode(VarnelBarcode::Symbology(
        in.ConsumeIntegralInRange(-1, int(VarnelBarcode::symbologies().size()))));
    if (in.ConsumeBool())
        barcode.setData(data);
    else
        barcode.setText(QString::fromUtf8(data));
    barcode.setPrimaryMessage(QString::fromLatin1(bytes(in, 140)));
    barcode.setQuietZoneEnabled(in.ConsumeBool());
    barcode.setShowText(in.ConsumeBool());
    const double bar = interestingReal(in);
    barcode.setBarHeight(bar);
    const double gap = interestingReal(in);
    barcode.setTextGap(gap);
    barcode.setQrVersion(interestingInt(in));
    barcode.setPdf417Columns(interestingInt(in));
    barcode.setRowHeightRatio(interestingInt(in));
    barcode.setCompositeRowRatio(interestingInt(in));
    const double moduleWidth = interestingReal(in);
    const double width = interestingReal(in);
    const double height = interestingReal(in);
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    barcode.paint(&painter, QRectF(0, 0, width, height));
    barcode.paint(&painter, QPointF(0, 0), moduleWidth);
    painter.end();
    barcode.naturalSize(moduleWidth);
    barcode.moduleWidthToFit(QSizeF(width, height));
    barcode.toImage(QSize(in.ConsumeIntegralInRange(-1, 64), in.ConsumeIntegralInRange(-1, 64)));
    if (moduleWidth < 3)
        barcode.toImage(moduleWidth);
    barcode.errorText();
}

// Paints into a small image, fitted and at the module width, and asks for its size.
void paintFitAndAtModule(const VarnelBarcode& barcode, double moduleWidth)
{
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    barcode.paint(&painter, QRectF(0, 0, 48, 48));
    barcode.paint(&painter, QPointF(0, 0), moduleWidth);
    painter.end();
    barcode.naturalSize(moduleWidth);
    barcode.errorText();
}

// The public class's data modes: the fuzzed bytes as GS1 data, text or bytes in any symbology
// (and numbers past them), with every data mode setting and hostile ECIs and sequences.
void paintDataModes(const QByteArray& data, FuzzedDataProvider& in)
{
    VarnelBarcode barcode(VarnelBarcode::Symbology(in.ConsumeIntegralInRange(-1, 100)));
    switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0:
        barcode.setGs1Data(QString::fromUtf8(data));
        break;
    case 1:
        barcode.setText(QString::fromUtf8(data));
        break;
    default:
        barcode.setData(data);
        break;
    }
    barcode.setGs1CheckEnabled(in.ConsumeBool());
    barcode.setGs1GsSeparator(in.ConsumeBool());
    barcode.setEscapeSequencesEnabled(in.ConsumeBool());
    barcode.setReaderInitialisation(in.ConsumeBool());
    barcode.setFastEncoding(in.ConsumeBool());
    const int eci = in.ConsumeBool() ? in.PickValueInArray({0, 3, 4, 26, 899}) : interestingInt(in);
    barcode.setEci(eci);
    const int index = interestingInt(in);
    const int count = interestingInt(in);
    barcode.setStructuredAppend(index, count, QString::fromUtf8(bytes(in, 40)));
    const double moduleWidth = interestingReal(in);
    paintFitAndAtModule(barcode, moduleWidth);
    barcode.text();
    barcode.dataMode();
}

// The public class's typed options of the symbologies that have them, every one set from the
// fuzzed bytes (out of range or not) whatever the symbology.
void paintTypedOptions(const QByteArray& data, FuzzedDataProvider& in)
{
    using B = VarnelBarcode;
    B barcode(in.PickValueInArray(kTyped));
    barcode.setText(QString::fromUtf8(data));
    barcode.setPrimaryMessage(QString::fromLatin1(bytes(in, 140)));
    const std::initializer_list<void (B::*)(int)> numbers = {
        &B::setMaxiCodeMode,
        &B::setDotCodeColumns,
        &B::setUltracodeErrorCorrection,
        &B::setHanXinVersion,
        &B::setHanXinErrorCorrection,
        &B::setGridMatrixVersion,
        &B::setGridMatrixErrorCorrection,
        &B::setCodeOneVersion,
        &B::setRmqrVersion,
        &B::setCodablockColumns,
        &B::setCodablockRows,
        &B::setChannelCodeChannels,
        &B::setCode11CheckDigits,
    };
    for (const auto setter : numbers)
        (barcode.*setter)(interestingInt(in));
    barcode.setRmqrErrorCorrection(B::ErrorCorrection(interestingInt(in)));
    barcode.setCodabarCheckDigit(in.ConsumeBool());
    barcode.setBoundaryBars(in.ConsumeBool());
    const double moduleWidth = interestingReal(in);
    paintFitAndAtModule(barcode, moduleWidth);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!getenv("XDG_RUNTIME_DIR")) {
        // Qt warns without one, and a warning here would count as a finding.
        static char runtimeDir[] = "/tmp/varnel-fuzz-XXXXXX";
        if (mkdtemp(runtimeDir))
            setenv("XDG_RUNTIME_DIR", runtimeDir, 1);
    }
    qInstallMessageHandler(failOnQtMessage);
    // Lives as long as the process: libFuzzer never returns from its loop.
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    ZintWrapper w;
    configure(w, in);
    exercise(w, in);
    if (in.ConsumeBool())
        paintCard(w.data(), in);
    if (in.ConsumeBool())
        paintBarcode(w.data(), in);
    if (in.ConsumeBool())
        paintDataModes(w.data(), in);
    // Last, so that the seeds written before it keep their meaning.
    if (in.ConsumeBool())
        paintTypedOptions(w.data(), in);
    return 0;
}
