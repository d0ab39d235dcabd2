// SPDX-License-Identifier: BSD-3-Clause
// The QML item Barcode, loaded from its module into an offscreen window of Qt Quick's software
// renderer: what the window shows scans, follows changes, stays crisp at the window's pixel ratio
// and costs one encoding a change. Run once at pixel ratio 1 and once at 2 (QT_SCALE_FACTOR).

#include "postal.h"
#include "readers.h"
#include "samples.h"
#include "varnelbarcode.h"
#include "zintcalls.h"

#include <QMetaEnum>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSGRenderNode>
#include <QScreen>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

using Symbology = VarnelBarcode::Symbology;

namespace
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
const QByteArray kImports = "import QtQuick\nimport Varnel\n";
#else
const QByteArray kImports = "import QtQuick 2.15\nimport Varnel 1.0\n";
#endif

QString readmeQmlBlock()
{
    QFile file(qEnvironmentVariable("VARNEL_SOURCE_DIR") + QStringLiteral("/README.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpression block(
        QStringLiteral("<!-- readme-block: qml -->\n```qml\n([^`]*)```"));
    return block.match(QString::fromUtf8(file.readAll())).captured(1);
}

// Whether every pixel is the foreground or the background colour: no grey edge anywhere.
QString firstGreyPixel(const QImage& image, QRgb foreground, QRgb background)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) | 0xff000000;
            if (p != foreground && p != background)
                return QStringLiteral("%1 at %2,%3").arg(p, 8, 16).arg(x).arg(y);
        }
    return {};
}

// Empty when every run of foreground pixels along a row is a whole number of the shortest run:
// modules of one width in whole pixels; otherwise the first run that is not.
QString unevenRun(const QImage& image, QRgb foreground)
{
    QVector<int> runs;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x <= image.width(); ++x) {
            if (x < image.width() && (image.pixel(x, y) | 0xff000000) == foreground) {
                ++run;
            } else if (run > 0) {
                runs.append(run);
                run = 0;
            }
        }
    }
    if (runs.isEmpty())
        return QStringLiteral("no foreground");
    const int module = *std::min_element(runs.begin(), runs.end());
    for (int run : runs)
        if (run % module != 0)
            return QStringLiteral("a run of %1 pixels beside modules of %2").arg(run).arg(module);
    return {};
}

bool isOneColour(const QImage& image, QRgb colour)
{
    return firstGreyPixel(image, colour, colour).isEmpty();
}

// A setting of VarnelBarcode as QML sets it on the item: the assignments, run in the item's
// context, and the same setting made on the barcode. Every setter of the class has a row, so
// that a setter without its property, or a property that does not reach the barcode, fails.
struct Forward {
    const char* setter;
    Symbology symbology;
    QString text;
    bool gs1;
    QString assignments;
    std::function<void(VarnelBarcode&)> apply;
};
} // namespace

Q_DECLARE_METATYPE(Forward)

// An item that paints nothing and counts the frames in which the window renders it: where the
// window repaints what changed, it is rendered only when it changed or what changed covers it.
class RenderCounter : public QQuickItem
{
    Q_OBJECT

public:
    RenderCounter() { setFlag(ItemHasContents); }
    int renders = 0;

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) override
    {
        auto* node = static_cast<Node*>(oldNode);
        if (!node)
            node = new Node(this);
        node->area = QRectF(0, 0, width(), height());
        return node;
    }

private:
    class Node : public QSGRenderNode
    {
    public:
        explicit Node(RenderCounter* item) : item(item) {}
        RenderingFlags flags() const override { return BoundedRectRendering; }
        QRectF rect() const override { return area; }
        void render(const RenderState*) override { ++item->renders; }
        RenderCounter* item;
        QRectF area;
    };
};

namespace
{

// Large mixed text, what Data Matrix's fast encoding is for.
const QString kFastEncodingText = QStringLiteral("0123456789ABCDEFabcdef-").repeated(20);
const QString kLongText = QStringLiteral("varnel, a longer text that wraps into rows");
const QByteArray kBinaryData("\x80\xff\x01varnel", 10);

QVector<QPair<QByteArray, Forward>> forwards()
{
    using B = VarnelBarcode;
    using E = VarnelBarcode::ErrorCorrection;
    const QString gtin = QStringLiteral("[01]09506000134352");
    const auto font = [](B& b) {
        QFont f = b.textFont();
        f.setPixelSize(23);
        b.setTextFont(f);
    };
    return {
        {"symbology",
         {"setSymbology", Symbology::Code128, "varnel", false, "symbology = Barcode.QrCode",
          [](B& b) { b.setSymbology(Symbology::QrCode); }}},
        {"text",
         {"setText", Symbology::QrCode, "varnel", false, "text = 'other'",
          [](B& b) { b.setText(QStringLiteral("other")); }}},
        {"data",
         {"setData", Symbology::QrCode, "varnel", false, "data = binaryData",
          [](B& b) { b.setData(kBinaryData); }}},
        {"primaryMessage",
         {"setPrimaryMessage", Symbology::EanComposite, "[99]1234-abcd", false,
          "primaryMessage = '331234567890'",
          [](B& b) { b.setPrimaryMessage(QStringLiteral("331234567890")); }}},
        {"foregroundColor",
         {"setForegroundColor", Symbology::QrCode, "varnel", false, "foregroundColor = 'navy'",
          [](B& b) { b.setForegroundColor(QColor(Qt::darkBlue)); }}},
        {"backgroundColor",
         {"setBackgroundColor", Symbology::QrCode, "varnel", false, "backgroundColor = 'yellow'",
          [](B& b) { b.setBackgroundColor(QColor(Qt::yellow)); }}},
        {"showText",
         {"setShowText", Symbology::Code128, "varnel", false, "showText = false",
          [](B& b) { b.setShowText(false); }}},
        {"textFont",
         {"setTextFont", Symbology::Code128, "varnel", false, "textFont.pixelSize = 23", font}},
        {"textGap",
         {"setTextGap", Symbology::Code128, "varnel", false, "textGap = 9",
          [](B& b) { b.setTextGap(9); }}},
        {"quietZone",
         {"setQuietZoneEnabled", Symbology::QrCode, "varnel", false, "quietZone = false",
          [](B& b) { b.setQuietZoneEnabled(false); }}},
        {"pixelSnapping",
         {"setPixelSnapping", Symbology::Code128, "varnel", false, "pixelSnapping = Barcode.Never",
          [](B& b) { b.setPixelSnapping(B::PixelSnapping::Never); }}},
        {"barHeight",
         {"setBarHeight", Symbology::Code128, "varnel", false, "barHeight = 12",
          [](B& b) { b.setBarHeight(12); }}},
        {"guardExtension",
         {"setGuardExtension", Symbology::Ean, "400638133393", false, "guardExtension = 12",
          [](B& b) { b.setGuardExtension(12); }}},
        {"showQuietZoneMarks",
         {"setShowQuietZoneMarks", Symbology::Ean, "400638133393", false,
          "showQuietZoneMarks = true", [](B& b) { b.setShowQuietZoneMarks(true); }}},
        {"rowHeightRatio",
         {"setRowHeightRatio", Symbology::Pdf417, "varnel", false, "rowHeightRatio = 6",
          [](B& b) { b.setRowHeightRatio(6); }}},
        {"pdf417Columns",
         {"setPdf417Columns", Symbology::Pdf417, "varnel", false, "pdf417Columns = 5",
          [](B& b) { b.setPdf417Columns(5); }}},
        {"pdf417SecurityLevel",
         {"setPdf417SecurityLevel", Symbology::Pdf417, "varnel", false, "pdf417SecurityLevel = 5",
          [](B& b) { b.setPdf417SecurityLevel(5); }}},
        {"qrVersion",
         {"setQrVersion", Symbology::QrCode, "varnel", false, "qrVersion = 7",
          [](B& b) { b.setQrVersion(7); }}},
        {"qrErrorCorrection",
         {"setQrErrorCorrection", Symbology::QrCode, "varnel", false,
          "qrErrorCorrection = Barcode.High", [](B& b) { b.setQrErrorCorrection(E::High); }}},
        {"microQrVersion",
         {"setMicroQrVersion", Symbology::MicroQrCode, "12345", false, "microQrVersion = 4",
          [](B& b) { b.setMicroQrVersion(4); }}},
        {"microQrErrorCorrection",
         {"setMicroQrErrorCorrection", Symbology::MicroQrCode, "12345", false,
          "microQrErrorCorrection = Barcode.Quartile",
          [](B& b) { b.setMicroQrErrorCorrection(E::Quartile); }}},
        {"aztecErrorCorrection",
         {"setAztecErrorCorrection", Symbology::Aztec, kLongText, false, "aztecErrorCorrection = 4",
          [](B& b) { b.setAztecErrorCorrection(4); }}},
        {"aztecSize",
         {"setAztecSize", Symbology::Aztec, "varnel", false, "aztecSize = 8",
          [](B& b) { b.setAztecSize(8); }}},
        {"dataMatrixSize",
         {"setDataMatrixSize", Symbology::DataMatrix, "varnel", false, "dataMatrixSize = 10",
          [](B& b) { b.setDataMatrixSize(10); }}},
        {"dataMatrixShape",
         {"setDataMatrixShape", Symbology::DataMatrix, "01234567890123456789012345678901", false,
          "dataMatrixShape = Barcode.Square",
          [](B& b) { b.setDataMatrixShape(B::DataMatrixShape::Square); }}},
        {"compositeComponent",
         {"setCompositeComponent", Symbology::Gs1_128Composite, "[99]1234-abcd", false,
          "primaryMessage = '[01]09506000134352'; "
          "compositeComponent = Barcode.CcC",
          [](B& b) {
              b.setPrimaryMessage(QStringLiteral("[01]09506000134352"));
              b.setCompositeComponent(B::CompositeComponent::CcC);
          }}},
        {"compositeRowRatio",
         {"setCompositeRowRatio", Symbology::EanComposite, "[99]1234-abcd", false,
          "primaryMessage = '331234567890'; compositeRowRatio = 5",
          [](B& b) {
              b.setPrimaryMessage(QStringLiteral("331234567890"));
              b.setCompositeRowRatio(5);
          }}},
        {"separatorRatio",
         {"setSeparatorRatio", Symbology::EanComposite, "[99]1234-abcd", false,
          "primaryMessage = '331234567890'; separatorRatio = 3",
          [](B& b) {
              b.setPrimaryMessage(QStringLiteral("331234567890"));
              b.setSeparatorRatio(3);
          }}},
        {"dataBarColumns",
         {"setDataBarColumns", Symbology::DataBarExpandedStacked, gtin + "[10]ABC123", false,
          "dataBarColumns = 1", [](B& b) { b.setDataBarColumns(1); }}},
        {"code39CheckDigit",
         {"setCode39CheckDigit", Symbology::Code39, "VARNEL", false, "code39CheckDigit = true",
          [](B& b) { b.setCode39CheckDigit(true); }}},
        {"msiCheckDigit",
         {"setMsiCheckDigit", Symbology::MsiPlessey, "12345", false, "msiCheckDigit = 1",
          [](B& b) { b.setMsiCheckDigit(1); }}},
        {"orientation",
         {"setOrientation", Symbology::Code128, "varnel", false, "orientation = 90",
          [](B& b) { b.setOrientation(90); }}},
        {"maxiCodeMode",
         {"setMaxiCodeMode", Symbology::MaxiCode, "varnel", false, "maxiCodeMode = 5",
          [](B& b) { b.setMaxiCodeMode(5); }}},
        {"dotCodeColumns",
         {"setDotCodeColumns", Symbology::DotCode, "varnel", false, "dotCodeColumns = 30",
          [](B& b) { b.setDotCodeColumns(30); }}},
        {"ultracodeErrorCorrection",
         {"setUltracodeErrorCorrection", Symbology::Ultracode, "varnel", false,
          "ultracodeErrorCorrection = 6", [](B& b) { b.setUltracodeErrorCorrection(6); }}},
        {"hanXinVersion",
         {"setHanXinVersion", Symbology::HanXin, "varnel", false, "hanXinVersion = 5",
          [](B& b) { b.setHanXinVersion(5); }}},
        {"hanXinErrorCorrection",
         {"setHanXinErrorCorrection", Symbology::HanXin, "varnel", false,
          "hanXinErrorCorrection = 1", [](B& b) { b.setHanXinErrorCorrection(1); }}},
        {"gridMatrixVersion",
         {"setGridMatrixVersion", Symbology::GridMatrix, "varnel", false, "gridMatrixVersion = 5",
          [](B& b) { b.setGridMatrixVersion(5); }}},
        {"gridMatrixErrorCorrection",
         {"setGridMatrixErrorCorrection", Symbology::GridMatrix, "varnel", false,
          "gridMatrixErrorCorrection = 1", [](B& b) { b.setGridMatrixErrorCorrection(1); }}},
        {"codeOneVersion",
         {"setCodeOneVersion", Symbology::CodeOne, "varnel", false, "codeOneVersion = 4",
          [](B& b) { b.setCodeOneVersion(4); }}},
        {"rmqrVersion",
         {"setRmqrVersion", Symbology::Rmqr, "varnel", false, "rmqrVersion = 20",
          [](B& b) { b.setRmqrVersion(20); }}},
        {"rmqrErrorCorrection",
         {"setRmqrErrorCorrection", Symbology::Rmqr, "varnel", false,
          "rmqrErrorCorrection = Barcode.High", [](B& b) { b.setRmqrErrorCorrection(E::High); }}},
        {"codablockColumns",
         {"setCodablockColumns", Symbology::CodablockF, kLongText, false, "codablockColumns = 20",
          [](B& b) { b.setCodablockColumns(20); }}},
        {"codablockRows",
         {"setCodablockRows", Symbology::CodablockF, kLongText, false, "codablockRows = 6",
          [](B& b) { b.setCodablockRows(6); }}},
        {"channelCodeChannels",
         {"setChannelCodeChannels", Symbology::ChannelCode, "12", false, "channelCodeChannels = 7",
          [](B& b) { b.setChannelCodeChannels(7); }}},
        {"code11CheckDigits",
         {"setCode11CheckDigits", Symbology::Code11, "12345", false, "code11CheckDigits = 0",
          [](B& b) { b.setCode11CheckDigits(0); }}},
        {"codabarCheckDigit",
         {"setCodabarCheckDigit", Symbology::Codabar, "A12345B", false, "codabarCheckDigit = true",
          [](B& b) { b.setCodabarCheckDigit(true); }}},
        {"boundaryBars",
         {"setBoundaryBars", Symbology::Code16K, "varnel", false, "boundaryBars = false",
          [](B& b) { b.setBoundaryBars(false); }}},
        {"dotted",
         {"setDotted", Symbology::QrCode, "varnel", false, "dotted = true",
          [](B& b) { b.setDotted(true); }}},
        {"dotSize",
         {"setDotSize", Symbology::QrCode, "varnel", false, "dotted = true; dotSize = 0.5",
          [](B& b) {
              b.setDotted(true);
              b.setDotSize(0.5);
          }}},
        {"dataMode",
         {"setGs1Data", Symbology::DataMatrix, gtin, false, "dataMode = Barcode.Gs1",
          [gtin](B& b) { b.setGs1Data(gtin); }}},
        {"gs1CheckEnabled",
         {"setGs1CheckEnabled", Symbology::DataMatrix, "[01]09506000134353", true,
          "gs1CheckEnabled = false", [](B& b) { b.setGs1CheckEnabled(false); }}},
        {"gs1GsSeparator",
         {"setGs1GsSeparator", Symbology::DataMatrix, "[10]ABC123[21]XYZ", true,
          "gs1GsSeparator = true", [](B& b) { b.setGs1GsSeparator(true); }}},
        {"eci",
         {"setEci", Symbology::QrCode, "varnel", false, "eci = 3", [](B& b) { b.setEci(3); }}},
        {"structuredAppend index, count",
         {"setStructuredAppend", Symbology::QrCode, "varnel", false,
          "structuredAppendIndex = 2; structuredAppendCount = 3",
          [](B& b) { b.setStructuredAppend(2, 3); }}},
        {"structuredAppend id",
         {"setStructuredAppend", Symbology::QrCode, "varnel", false,
          "structuredAppendIndex = 1; structuredAppendCount = 2; "
          "structuredAppendId = '42'",
          [](B& b) { b.setStructuredAppend(1, 2, QStringLiteral("42")); }}},
        {"escapeSequencesEnabled",
         {"setEscapeSequencesEnabled", Symbology::QrCode, "a\\tb", false,
          "escapeSequencesEnabled = true", [](B& b) { b.setEscapeSequencesEnabled(true); }}},
        {"readerInitialisation",
         {"setReaderInitialisation", Symbology::Code128, "varnel", false,
          "readerInitialisation = true", [](B& b) { b.setReaderInitialisation(true); }}},
        {"fastEncoding",
         {"setFastEncoding", Symbology::DataMatrix, kFastEncodingText, false, "fastEncoding = true",
          [](B& b) { b.setFastEncoding(true); }}},
    };
}

// What the last encoding asked of libzint besides the data, for settings that change the
// encoding but not always the symbol.
// The dark pixels of each column that has any, top to bottom, in pixels: the bars of a symbol
// of a single row.
QVector<BarEdges> columnBars(const QImage& image)
{
    QVector<BarEdges> bars;
    for (int x = 0; x < image.width(); ++x) {
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) >= 128)
                continue;
            if (top < 0)
                top = y;
            bottom = y + 1;
        }
        if (top >= 0)
            bars.append({double(top), double(bottom)});
    }
    return bars;
}

QByteArray encodeInput()
{
    return QByteArray(reinterpret_cast<const char*>(&ZintCalls::lastInput),
                      sizeof(ZintCalls::lastInput));
}

// The setters that VarnelBarcode's public header declares.
QSet<QString> publicSetters()
{
    QFile file(qEnvironmentVariable("VARNEL_SOURCE_DIR") +
               QStringLiteral("/src/export/varnelbarcode.h"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSet<QString> setters;
    const QRegularExpression declaration(QStringLiteral("\\bvoid (set\\w+)\\("));
    auto matches = declaration.globalMatch(QString::fromUtf8(file.readAll()));
    while (matches.hasNext())
        setters.insert(matches.next().captured(1));
    return setters;
}
} // namespace

class TestQuick : public QObject
{
    Q_OBJECT

public:
    static void initMain() { QQuickWindow::setSceneGraphBackend(QStringLiteral("software")); }

private:
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;

    // An item made from QML inside the window, at the window's top-left corner.
    QQuickItem* create(const QByteArray& qml)
    {
        QQmlComponent component(engine.get());
        component.setData(qml, QUrl(QStringLiteral("file:///tst_quick.qml")));
        auto* item = qobject_cast<QQuickItem*>(component.create());
        if (!item) {
            qWarning("%s", qPrintable(component.errorString()));
            return nullptr;
        }
        item->setParent(window.get());
        item->setParentItem(window->contentItem());
        return item;
    }

    QQuickItem* barcode(const QByteArray& properties)
    {
        return create(kImports + "Barcode { " + properties + " }");
    }

    // The item as the window's scene graph renders it, at the window's pixel ratio.
    QImage grab(QQuickItem* item)
    {
        const qreal ratio = window->effectiveDevicePixelRatio();
        const QSharedPointer<QQuickItemGrabResult> result =
            item->grabToImage((item->size() * ratio).toSize());
        if (!result)
            return {};
        QSignalSpy ready(result.data(), &QQuickItemGrabResult::ready);
        if (!ready.wait())
            return {};
        return result->image();
    }

    // What the window shows of a scene at its top-left corner after it renders frames as on
    // screen: the items that changed painted over what it showed before. The offscreen screen's
    // copy of a window is cut wrongly at another pixel ratio than 1: there the scene is grabbed,
    // rendered whole. A threaded loop may be showing a frame synchronised before the change: the
    // next one holds it; the basic loop shows it in the first.
    QImage shown(QQuickItem* scene, int frames = 2)
    {
        QSignalSpy swapped(window.get(), &QQuickWindow::frameSwapped);
        for (int frame = 0; frame < frames; ++frame) {
            window->update();
            if (!swapped.wait())
                return {};
            swapped.clear();
        }
        const QImage image = window->effectiveDevicePixelRatio() == 1
                                 ? window->screen()->grabWindow(window->winId()).toImage()
                                 : grab(scene);
        return image.convertToFormat(QImage::Format_ARGB32);
    }

    // The barcode painted into an item's area on a device of the pixel ratio.
    static QImage painted(const VarnelBarcode& barcode, const QSizeF& size, qreal ratio)
    {
        QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        barcode.paint(&painter, QRectF(QPointF(), size));
        painter.end();
        image.setDevicePixelRatio(1);
        return image.convertToFormat(QImage::Format_ARGB32);
    }

    static void setSample(QQuickItem* item, const Sample& sample)
    {
        item->setProperty("symbology", QVariant::fromValue(sample.symbology));
        item->setProperty("primaryMessage", sample.primary);
        item->setProperty("text", sample.text);
    }

private slots:
    void initTestCase()
    {
        qmlRegisterType<RenderCounter>("VarnelTest", 1, 0, "RenderCounter");
        engine = std::make_unique<QQmlEngine>();
        engine->rootContext()->setContextProperty(QStringLiteral("binaryData"), kBinaryData);
        engine->addImportPath(qEnvironmentVariable("VARNEL_BINARY_DIR") + QStringLiteral("/qml"));
        window = std::make_unique<QQuickWindow>();
        window->setColor(Qt::white);
        window->resize(640, 480);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanupTestCase()
    {
        window.reset();
        engine.reset();
    }

    // Every symbology is named in QML as in C++, as Barcode.QrCode: the names come from the
    // class's own enum.
    void symbologiesAreNamedInQml()
    {
        std::unique_ptr<QQuickItem> item(barcode(""));
        QVERIFY(item);
        const QMetaEnum names = QMetaEnum::fromType<Symbology>();
        QCOMPARE(names.keyCount(), VarnelBarcode::symbologies().size());
        for (int i = 0; i < names.keyCount(); ++i) {
            QQmlExpression expression(qmlContext(item.get()), item.get(),
                                      QStringLiteral("Barcode.") + names.key(i));
            bool failed = false;
            const QVariant value = expression.evaluate(&failed);
            QVERIFY2(!failed && value.toInt() == names.value(i), names.key(i));
        }
        QQmlExpression set(qmlContext(item.get()), item.get(),
                           QStringLiteral("symbology = Barcode.QrCode; symbology"));
        QCOMPARE(set.evaluate().toInt(), int(Symbology::QrCode));
    }

    void roundTrip_data()
    {
        QTest::addColumn<Sample>("sample");
        QTest::addColumn<QSizeF>("size");
        addSampleRows([](const QByteArray& name, const Sample& s) {
            const QSizeF natural = barcodeOf(s).naturalSize(3);
            QTest::newRow(name + " at 3") << s << natural;
            QTest::newRow(name + " wide") << s << QSizeF(natural.width() * 1.6, natural.height());
        });
    }

    // Fitted into items of several sizes, every readable sample scans from the window.
    void roundTrip()
    {
        QFETCH(Sample, sample);
        QFETCH(QSizeF, size);
        std::unique_ptr<QQuickItem> item(barcode("x: 7; y: 5"));
        QVERIFY(item);
        setSample(item.get(), sample);
        item->setSize(size);
        QVERIFY2(item->property("valid").toBool(),
                 qPrintable(item->property("errorText").toString()));
        QCOMPARE(read(grab(item.get()), sample.reader), sample.expected);
    }

    // Every setter that VarnelBarcode's header declares has its row in forwards(), and so its
    // property on the item.
    void everySetterIsAProperty()
    {
        const QSet<QString> setters = publicSetters();
        QVERIFY(setters.contains(QStringLiteral("setText")));
        QSet<QString> covered;
        for (const auto& row : forwards())
            covered.insert(QString::fromLatin1(row.second.setter));
        const auto names = [](const QSet<QString>& set) {
            return QStringList(set.values()).join(' ');
        };
        QVERIFY2((setters - covered).isEmpty(),
                 qPrintable("without a property: " + names(setters - covered)));
        QVERIFY2((covered - setters).isEmpty(),
                 qPrintable("not in the header: " + names(covered - setters)));
    }

    void settingsReachTheBarcode_data()
    {
        QTest::addColumn<Forward>("forward");
        for (const auto& row : forwards())
            QTest::newRow(row.first.constData()) << row.second;
    }

    // A setting made from QML tells its change and paints as the barcode with the same setting;
    // that painting differs from the barcode's without it, so a setting that does not reach the
    // barcode fails.
    void settingsReachTheBarcode()
    {
        QFETCH(Forward, forward);
        std::unique_ptr<QQuickItem> item(barcode(QByteArray("width: 301; height: 203;") +
                                                 (forward.gs1 ? "dataMode: Barcode.Gs1;" : "")));
        QVERIFY(item);
        item->setProperty("symbology", QVariant::fromValue(forward.symbology));
        item->setProperty("text", forward.text);
        VarnelBarcode expected(forward.symbology);
        if (forward.gs1)
            expected.setGs1Data(forward.text);
        else
            expected.setText(forward.text);
        const qreal ratio = window->effectiveDevicePixelRatio();
        const QImage before = painted(expected, item->size(), ratio);
        const QByteArray inputBefore = encodeInput();
        forward.apply(expected);
        const QImage after = painted(expected, item->size(), ratio);
        const QByteArray inputAfter = encodeInput();
        QVERIFY2(after != before || inputAfter != inputBefore,
                 "the setting changes nothing in this case");

        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const QString& assignment : forward.assignments.split(QLatin1Char(';'))) {
            const QByteArray name = assignment.section(QLatin1Char('='), 0, 0).trimmed().toLatin1();
            const QMetaObject* meta = item->metaObject();
            const QMetaProperty property = meta->property(meta->indexOfProperty(
                name.contains('.') ? name.left(name.indexOf('.')).constData() : name.constData()));
            QVERIFY2(property.hasNotifySignal(), name.constData());
            spies.push_back(std::make_unique<QSignalSpy>(item.get(), property.notifySignal()));
        }
        QQmlExpression expression(qmlContext(item.get()), item.get(), forward.assignments);
        expression.evaluate();
        QVERIFY2(!expression.hasError(), qPrintable(expression.error().toString()));
        for (const auto& spy : spies)
            QVERIFY(spy->count() > 0);
        QCOMPARE(grab(item.get()).convertToFormat(QImage::Format_ARGB32), after);
        QCOMPARE(encodeInput(), inputAfter);
    }

    // A new text or symbology repaints: the window then scans as the new content.
    void changesRepaint()
    {
        std::unique_ptr<QQuickItem> item(
            barcode("width: 400; height: 300; symbology: Barcode.QrCode; text: \"first\""));
        QVERIFY(item);
        QCOMPARE(readWithZxing(grab(item.get())).text, QStringLiteral("first"));
        QSignalSpy textChanged(item.get(), SIGNAL(textChanged()));
        item->setProperty("text", QStringLiteral("second"));
        QCOMPARE(textChanged.count(), 1);
        QCOMPARE(readWithZxing(grab(item.get())).text, QStringLiteral("second"));
        QSignalSpy symbologyChanged(item.get(), SIGNAL(symbologyChanged()));
        item->setProperty("symbology", QVariant::fromValue(Symbology::Code128));
        QCOMPARE(symbologyChanged.count(), 1);
        const Decoded decoded = readWithZxing(grab(item.get()));
        QCOMPARE(decoded.text, QStringLiteral("second"));
        QCOMPARE(decoded.format, QStringLiteral("Code128"));
    }

    // Text and data are one content read two ways, whichever set it last and in whatever data
    // mode; only a change tells itself: the same text again, even one that UTF-8 cannot hold,
    // changes nothing.
    void textAndDataChangeTogether()
    {
        std::unique_ptr<QQuickItem> item(barcode("symbology: Barcode.QrCode"));
        QVERIFY(item);
        QSignalSpy textChanged(item.get(), SIGNAL(textChanged()));
        const QString loneSurrogate = QStringLiteral("a") + QChar(0xd800) + QStringLiteral("b");
        const QVariant gs1 = QVariant::fromValue(VarnelBarcode::DataMode::Gs1);
        const QVariant text = QVariant::fromValue(VarnelBarcode::DataMode::Text);
        struct Step {
            const char* property;
            QVariant value;
            QString text;
            QByteArray data;
            int changes;
        };
        const Step steps[] = {
            {"text", QStringLiteral("one"), "one", "one", 1},
            {"text", QStringLiteral("one"), "one", "one", 0},
            {"data", QByteArray("two"), "two", "two", 1},
            {"text", QStringLiteral("two"), "two", "two", 0},
            {"dataMode", text, "two", "two", 0},
            {"text", QStringLiteral("three"), "three", "three", 1},
            {"data", QByteArray("three"), "three", "three", 0},
            {"text", loneSurrogate, loneSurrogate, loneSurrogate.toUtf8(), 1},
            {"text", loneSurrogate, loneSurrogate, loneSurrogate.toUtf8(), 0},
            {"dataMode", gs1, QString::fromUtf8(loneSurrogate.toUtf8()), loneSurrogate.toUtf8(), 0},
            {"text", QStringLiteral("[01]09506000134352"), "[01]09506000134352",
             "[01]09506000134352", 1},
            {"text", QString(), QString(), QByteArray(), 1},
            {"text", QStringLiteral("[01]09506000134352"), "[01]09506000134352",
             "[01]09506000134352", 1},
            {"dataMode", text, "[01]09506000134352", "[01]09506000134352", 0},
            {"text", QStringLiteral("[01]09506000134352"), "[01]09506000134352",
             "[01]09506000134352", 0},
        };
        for (const Step& step : steps) {
            textChanged.clear();
            item->setProperty(step.property, step.value);
            const QString at =
                QStringLiteral("%1 = %2").arg(QLatin1String(step.property), step.value.toString());
            QVERIFY2(item->property("text").toString() == step.text, qPrintable(at));
            QVERIFY2(item->property("data").toByteArray() == step.data, qPrintable(at));
            QVERIFY2(textChanged.count() == step.changes, qPrintable(at));
        }
    }

    // Content the symbology refuses: not valid, the reason told, only the background shown, no
    // warning (the suite fails on any); content that fits makes it valid again.
    void invalidContentShowsTheBackground()
    {
        std::unique_ptr<QQuickItem> item(barcode(
            "width: 300; height: 200; backgroundColor: \"#ffe0c0\"; symbology: Barcode.Ean; "
            "text: \"not digits\""));
        QVERIFY(item);
        QCOMPARE(item->property("valid").toBool(), false);
        QVERIFY(!item->property("errorText").toString().isEmpty());
        QVERIFY(isOneColour(grab(item.get()), qRgb(0xff, 0xe0, 0xc0)));
        QSignalSpy validChanged(item.get(), SIGNAL(validChanged()));
        QSignalSpy errorTextChanged(item.get(), SIGNAL(errorTextChanged()));
        item->setProperty("text", QStringLiteral("400638133393"));
        QCOMPARE(item->property("valid").toBool(), true);
        QCOMPARE(item->property("errorText").toString(), QString());
        QCOMPARE(validChanged.count(), 1);
        QCOMPARE(errorTextChanged.count(), 1);
        QCOMPARE(readWithZxing(grab(item.get())).text, QStringLiteral("4006381333931"));
    }

    void implicitSizeIsTheNaturalSize_data()
    {
        QTest::addColumn<QByteArray>("properties");
        QTest::addColumn<double>("moduleWidth");
        QTest::newRow("fitted") << QByteArray() << 2.0;
        QTest::newRow("module 3") << QByteArray("moduleWidth: 3;") << 3.0;
        QTest::newRow("module 1.5, no zone")
            << QByteArray("moduleWidth: 1.5; quietZone: false;") << 1.5;
        QTest::newRow("module 3, turned") << QByteArray("moduleWidth: 3; orientation: 90;") << 3.0;
    }

    // Without a size of its own the item takes the natural size: at its module width, or at two
    // units a module when it fits.
    void implicitSizeIsTheNaturalSize()
    {
        QFETCH(QByteArray, properties);
        QFETCH(double, moduleWidth);
        for (Symbology symbology : {Symbology::Code128, Symbology::QrCode, Symbology::Pdf417}) {
            VarnelBarcode expected(symbology, QStringLiteral("implicit"));
            expected.setQuietZoneEnabled(!properties.contains("quietZone"));
            expected.setOrientation(properties.contains("orientation") ? 90 : 0);
            const QSizeF natural = expected.naturalSize(moduleWidth);
            std::unique_ptr<QQuickItem> item(barcode(properties + " text: \"implicit\""));
            QVERIFY(item);
            item->setProperty("symbology", QVariant::fromValue(symbology));
            QCOMPARE(item->implicitWidth(), natural.width());
            QCOMPARE(item->implicitHeight(), natural.height());
            QCOMPARE(item->width(), natural.width());
        }
    }

    void postalBarsAreTheirStandardsMillimetres_data()
    {
        QTest::addColumn<PostalStandard>("standard");
        for (const PostalStandard& p : postalStandards()) {
            if (!p.inModules)
                QTest::newRow(VarnelBarcode::displayName(p.symbology).toUtf8()) << p;
        }
    }

    // At a module width in millimetres a postal code's bars are its standard's millimetres high
    // on the window's screen, within a device pixel, as the window shows them and in the item's
    // implicit height; its width is that of its whole modules, as for any symbology.
    void postalBarsAreTheirStandardsMillimetres()
    {
        QFETCH(PostalStandard, standard);
        // Off every standard's pitch, where heights in modules are not the standard's.
        constexpr double kModuleMM = 0.3;
        std::unique_ptr<QQuickItem> item(
            barcode("moduleWidthMM: " + QByteArray::number(kModuleMM) + "; quietZone: false"));
        QVERIFY(item);
        item->setProperty("symbology", QVariant::fromValue(standard.symbology));
        item->setProperty("text", standard.text);
        QVERIFY2(item->property("valid").toBool(),
                 qPrintable(item->property("errorText").toString()));
        const double dpi = window->screen()->physicalDotsPerInch() > 0
                               ? window->screen()->physicalDotsPerInch()
                               : 96;
        const double pixelsPerMM = dpi / 25.4;
        const QVector<BarEdges> kinds = barKinds(standard, kModuleMM);
        QVERIFY(qAbs(item->implicitHeight() - kinds.first().bottom * pixelsPerMM) < 1e-9);
        VarnelBarcode expected(standard.symbology, standard.text);
        expected.setQuietZoneEnabled(false);
        QCOMPARE(item->implicitWidth(), expected.naturalSize(kModuleMM * pixelsPerMM).width());

        // Shown at a size of whole pixels, which a grab at another pixel ratio than 1 renders
        // as the window does; the bars are measured from the symbol's top.
        item->setSize(QSizeF(200, 60));
        const qreal ratio = window->effectiveDevicePixelRatio();
        QVector<BarEdges> bars = columnBars(shown(item.get()));
        QVERIFY(bars.size() >= 4);
        const double top =
            std::min_element(bars.begin(), bars.end(), [](const BarEdges& a, const BarEdges& b) {
                return a.top < b.top;
            })->top;
        const double dotsPerMM = pixelsPerMM * ratio;
        for (BarEdges& bar : bars)
            bar = {(bar.top - top) / dotsPerMM, (bar.bottom - top) / dotsPerMM};
        const QString amiss = barsAmiss(bars, kinds, 1.01 / dotsPerMM);
        QVERIFY2(amiss.isEmpty(), qPrintable(amiss));
    }

    void crispAtThePixelRatio_data() { addSampleTable(); }

    // Modules are whole device pixels at the window's pixel ratio: without text, every pixel is
    // the foreground or the background, every module is as wide as every other, and the symbol
    // still scans.
    void crispAtThePixelRatio()
    {
        QFETCH(Sample, sample);
        std::unique_ptr<QQuickItem> item(barcode("x: 3; y: 2; width: 377; height: 241; "
                                                 "showText: false; foregroundColor: \"navy\""));
        QVERIFY(item);
        setSample(item.get(), sample);
        const QImage image = grab(item.get());
        QCOMPARE(image.size(), item->size().toSize() * window->effectiveDevicePixelRatio());
        const QString grey =
            firstGreyPixel(image, QColor(Qt::darkBlue).rgb() | 0xff000000, qRgb(255, 255, 255));
        QVERIFY2(grey.isEmpty(), qPrintable(grey));
        const QString uneven = unevenRun(image, QColor(Qt::darkBlue).rgb() | 0xff000000);
        QVERIFY2(uneven.isEmpty(), qPrintable(uneven));
        QCOMPARE(read(image, sample.reader), sample.expected);
    }

    // In the window itself, frame after frame, a barcode paints among other items: as the barcode
    // paints itself, under an item above it, blended at an opacity over an item below, over the
    // painted item's fill colour, and never past its own rectangle when its symbol at a module
    // width is larger than the item.
    void paintsAmongOtherItems()
    {
        std::unique_ptr<QQuickItem> scene(create(kImports + R"(
Item {
    width: 400; height: 300
    Rectangle { anchors.fill: parent; color: "red" }
    Barcode { objectName: "code"; x: 10; y: 10; width: 180; height: 180
              symbology: Barcode.QrCode; text: "first" }
    Barcode { objectName: "faded"; x: 200; y: 10; width: 100; height: 100; opacity: 0.5
              symbology: Barcode.QrCode; text: "faded" }
    Barcode { objectName: "large"; x: 310; y: 10; width: 40; height: 40; moduleWidth: 4
              symbology: Barcode.QrCode; text: "larger than its item" }
    Barcode { objectName: "filled"; x: 360; y: 100; width: 30; height: 30
              backgroundColor: "transparent"; fillColor: "lime"; text: "filled" }
    Rectangle { x: 170; y: 170; width: 60; height: 60; color: "blue" }
    Item { objectName: "clip"; x: 10; y: 200; width: 50; height: 50; clip: true
           Barcode { x: 20; width: 34; height: 40; symbology: Barcode.QrCode; text: "clipped" } }
}
)"));
        QVERIFY(scene);
        const auto item = [&](const char* name) {
            return scene->findChild<QQuickItem*>(QString::fromLatin1(name));
        };
        const std::pair<const char*, const char*> changes[] = {
            {nullptr, nullptr}, {"code", "second"}, {"faded", "changed"}};
        for (const auto& change : changes) {
            if (change.first)
                item(change.first)->setProperty("text", QString::fromLatin1(change.second));
            const QImage image = shown(scene.get());
            QVERIFY(!image.isNull());
            const qreal ratio = window->effectiveDevicePixelRatio();
            const auto at = [&](double x, double y) {
                return image.pixel(QPointF(x * ratio, y * ratio).toPoint()) | 0xff000000;
            };
            const auto area = [&](QQuickItem* i) {
                return QRectF(i->position() * ratio, i->size() * ratio).toRect();
            };
            QQuickItem* code = item("code");
            QImage painting =
                painted(VarnelBarcode(Symbology::QrCode, code->property("text").toString()),
                        code->size(), ratio);
            QCOMPARE(at(200, 200), qRgb(0, 0, 255));
            QCOMPARE(at(185, 185), qRgb(0, 0, 255));
            QPainter cover(&painting);
            cover.fillRect(QRectF(160 * ratio, 160 * ratio, 20 * ratio, 20 * ratio), Qt::blue);
            cover.end();
            QCOMPARE(image.copy(area(code)), painting);
            // The quiet zone's white at half opacity over red.
            const QRgb faded = at(202, 12);
            QVERIFY2(qRed(faded) == 255 && qAbs(qGreen(faded) - 128) <= 1 &&
                         qAbs(qBlue(faded) - 128) <= 1,
                     qPrintable(QString::number(faded, 16)));
            // The painted item's fill colour under a barcode of a transparent background.
            QCOMPARE(at(361, 101), qRgb(0, 255, 0));
            const QRect large = area(item("large"));
            QVERIFY(!isOneColour(image.copy(large), qRgb(255, 0, 0)));
            QVERIFY(isOneColour(image.copy(large.translated(large.width(), 0)), qRgb(255, 0, 0)));
            QVERIFY(isOneColour(image.copy(large.translated(0, large.height())), qRgb(255, 0, 0)));
            // A barcode reaching out of a clipping parent shows only inside it.
            const QRect clip = area(item("clip"));
            QVERIFY(!isOneColour(image.copy(clip), qRgb(255, 0, 0)));
            QVERIFY(isOneColour(image.copy(clip.translated(clip.width(), 0)), qRgb(255, 0, 0)));
        }
    }

    // Where many barcodes covering most of the window change in one frame, the window repaints
    // whole rather than item by item: in the very next frame, each shows its new content, under
    // an item above it, with the item below them in the gaps, and an item away from them is
    // rendered again; so too after a frame without changes, and with one barcode changing alone,
    // as the window goes back to repainting only what changed.
    void manyChangesRepaintTheWindow()
    {
        std::unique_ptr<QQuickItem> scene(create(kImports + "import VarnelTest 1.0\n" + R"(
Item {
    width: 640; height: 480
    Rectangle { anchors.fill: parent; color: "red" }
    Grid {
        columns: 6; spacing: 4
        Repeater {
            model: 24
            Barcode { width: 100; height: 96 + index % 3 * 8; symbology: Barcode.QrCode }
        }
    }
    Rectangle { x: 50; y: 50; width: 30; height: 30; color: "blue" }
    RenderCounter { objectName: "counter"; x: 625; y: 10; width: 10; height: 10 }
}
)"));
        QVERIFY(scene);
        auto* counter = scene->findChild<RenderCounter*>(QStringLiteral("counter"));
        QVERIFY(counter);
        QList<QQuickItem*> codes;
        for (QQuickItem* child : scene->childItems().at(1)->childItems())
            if (child->inherits("VarnelQuickBarcode"))
                codes.append(child);
        QCOMPARE(codes.size(), 24);
        const auto setTexts = [&](int frame, int count) {
            for (int i = 0; i < count; ++i)
                codes[i]->setProperty("text", QStringLiteral("code %1 frame %2").arg(i).arg(frame));
        };
        const qreal ratio = window->effectiveDevicePixelRatio();
        // Frame, barcodes changed and whether the counter is rendered again: the first frame
        // renders everything, and the one after a whole repaint may repaint whole once more.
        enum Rendered { No, Yes, Either };
        const std::tuple<int, int, Rendered> frames[] = {
            {0, 24, Either}, {1, 24, Yes}, {2, 0, No}, {3, 24, Yes},
            {4, 1, Either},  {5, 1, No},   {6, 0, No}};
        for (const auto& [frame, count, rendered] : frames) {
            setTexts(frame, count);
            const int renders = counter->renders;
            const QImage image = shown(scene.get(), 1);
            QVERIFY(!image.isNull());
            // A grab at another pixel ratio than 1 renders the scene whole.
            if (rendered != Either && window->effectiveDevicePixelRatio() == 1)
                QVERIFY2((counter->renders > renders) == (rendered == Yes),
                         qPrintable(QStringLiteral("frame %1").arg(frame)));
            for (QQuickItem* code : codes) {
                QImage painting =
                    painted(VarnelBarcode(Symbology::QrCode, code->property("text").toString()),
                            code->size(), ratio);
                if (code == codes.first()) {
                    QPainter cover(&painting);
                    cover.fillRect(QRectF(50 * ratio, 50 * ratio, 30 * ratio, 30 * ratio),
                                   Qt::blue);
                }
                const QRect area = QRectF(code->position() * ratio, code->size() * ratio).toRect();
                QVERIFY2(image.copy(area) == painting,
                         qPrintable(QStringLiteral("frame %1: %2")
                                        .arg(frame)
                                        .arg(code->property("text").toString())));
            }
            // The gap right of the first barcode, and under the grid.
            QCOMPARE(image.pixel(QPoint(102, 10) * ratio) | 0xff000000, qRgb(255, 0, 0));
            QCOMPARE(image.pixel(QPoint(10, 470) * ratio) | 0xff000000, qRgb(255, 0, 0));
        }
    }

    // Repainting reuses the encoding: a resize, a move or another frame encodes nothing, a change
    // of content or settings once.
    void encodesOncePerChange()
    {
        std::unique_ptr<QQuickItem> item(
            barcode("width: 300; height: 300; symbology: Barcode.QrCode; text: \"count\""));
        QVERIFY(item);
        grab(item.get());
        ZintCalls::reset();
        item->setSize(QSizeF(320, 310));
        item->setX(4);
        grab(item.get());
        grab(item.get());
        QCOMPARE(ZintCalls::encodes, 0);
        item->setProperty("text", QStringLiteral("counted"));
        grab(item.get());
        QCOMPARE(ZintCalls::encodes, 1);
        item->setProperty("qrErrorCorrection",
                          QVariant::fromValue(VarnelBarcode::ErrorCorrection::High));
        item->setProperty("foregroundColor", QColor(Qt::darkGreen));
        grab(item.get());
        grab(item.get());
        QCOMPARE(ZintCalls::encodes, 3);
        QCOMPARE(readWithZxing(grab(item.get())).text, QStringLiteral("counted"));
    }

    // The example loads without a warning: its three items show the field's text, the combo box
    // offers every symbology by name and changes the last item's.
    void exampleRuns()
    {
        QQmlComponent component(engine.get(),
                                QUrl::fromLocalFile(qEnvironmentVariable("VARNEL_SOURCE_DIR") +
                                                    QStringLiteral("/examples/qml/barcodes.qml")));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto* example = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY(example);
        QVERIFY(QTest::qWaitForWindowExposed(example));
        const auto item = [&](const char* name) {
            return root->findChild<QQuickItem*>(QString::fromLatin1(name));
        };
        QVERIFY(item("qr") && item("code128") && item("ean13") && item("chosen"));
        QCOMPARE(readWithZxing(grab(item("ean13"))).text, QStringLiteral("4006381333931"));
        item("field")->setProperty("text", QStringLiteral("varnel"));
        QCOMPARE(readWithZxing(grab(item("qr"))).text, QStringLiteral("varnel"));
        QCOMPARE(readWithZxing(grab(item("code128"))).text, QStringLiteral("varnel"));
        QVERIFY(!item("ean13")->property("valid").toBool());
        QObject* combo = item("symbologies");
        QCOMPARE(combo->property("count").toInt(), VarnelBarcode::symbologies().size());
        combo->setProperty("currentIndex", VarnelBarcode::symbologies().indexOf(Symbology::QrCode));
        QCOMPARE(item("chosen")->property("symbology").toInt(), int(Symbology::QrCode));
        QCOMPARE(combo->property("displayText").toString(), QStringLiteral("QR Code"));
        QCOMPARE(readWithZxing(grab(item("chosen"))).text, QStringLiteral("varnel"));
    }

    // The README's Barcode block loads as it stands and scans as its text.
    void readmeBlockLoads()
    {
        const QString block = readmeQmlBlock();
        QVERIFY(!block.isEmpty());
        std::unique_ptr<QQuickItem> item(create(block.toUtf8()));
        QVERIFY(item);
        QVERIFY(item->property("valid").toBool());
        const Decoded decoded = readWithZxing(grab(item.get()));
        QVERIFY(decoded.found());
        QCOMPARE(decoded.text, item->property("text").toString());
    }
};

QTEST_MAIN(TestQuick)
#include "tst_quick.moc"
