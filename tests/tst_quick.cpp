// SPDX-License-Identifier: BSD-3-Clause
// The QML item Barcode, loaded from its module into an offscreen window of Qt Quick's software
// renderer: what the window shows scans, follows changes, stays crisp at the window's pixel ratio
// and costs one encoding a change. Run once at pixel ratio 1 and once at 2 (QT_SCALE_FACTOR).

#include "readers.h"
#include "samples.h"
#include "varnelbarcode.h"
#include "zintcalls.h"

#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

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

    static void setSample(QQuickItem* item, const Sample& sample)
    {
        item->setProperty("symbology", QVariant::fromValue(sample.symbology));
        item->setProperty("primaryMessage", sample.primary);
        item->setProperty("text", sample.text);
    }

private slots:
    void initTestCase()
    {
        engine = std::make_unique<QQmlEngine>();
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

    void crispAtThePixelRatio_data()
    {
        QTest::addColumn<Sample>("sample");
        addSampleRows([](const QByteArray& name, const Sample& s) { QTest::newRow(name) << s; });
    }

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
