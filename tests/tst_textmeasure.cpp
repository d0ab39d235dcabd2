// SPDX-License-Identifier: BSD-3-Clause
// The human-readable line is measured once and reused while its text and font stay the same; a
// wrapper that changed either must fit and paint as a new wrapper with the same settings would.

#include "recorder.h"
#include "samples.h"
#include "wrapperaccess.h"
#include "zintwrapper.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtTest>
#include <functional>
#include <zint.h>

namespace
{

using Change = std::function<void(ZintWrapper*)>;

void configure(ZintWrapper* w)
{
    w->setSymbology(BARCODE_CODE128);
    w->setData("VARNEL-1");
}

// What fitting a narrow area (the text decides the module width) and rendering it gives.
struct Painted {
    double moduleWidth;
    QVector<RecordedRect> rects;
    QVector<RecordedText> texts;
};

Painted fitAndRender(ZintWrapper* w)
{
    w->fitToArea(20, 80);
    RecordingDevice device;
    {
        QPainter painter(&device);
        w->render(&painter, QRectF(0, 0, 20, 80));
    }
    return {w->moduleWidth(), device.rects(), device.texts()};
}

} // namespace

Q_DECLARE_METATYPE(Change)

class TestTextMeasure : public QObject
{
    Q_OBJECT

private slots:
    void measuresOnlyForAText_data()
    {
        QTest::addColumn<Sample>("sample");
        QTest::addColumn<bool>("showText");
        addSampleRows([](const QByteArray& name, const Sample& s) {
            QTest::newRow(name) << s << true;
            QTest::newRow(name + ", no text") << s << false;
        });
    }

    // Measuring a font loads it, which costs a painting without text time and memory: the fit,
    // the size and the painting measure the text font exactly when the painting draws a text.
    void measuresOnlyForAText()
    {
        QFETCH(Sample, sample);
        QFETCH(bool, showText);
        ZintWrapper w;
        setUpWrapper(&w, sample);
        w.setShowText(showText);
        w.fitToArea(300, 200);
        w.naturalSize();
        QVERIFY(w.paintFailure().isEmpty());
        RecordingDevice device;
        {
            QPainter painter(&device);
            w.setFillStyle({true, true, nullptr});
            w.render(&painter, QRectF(0, 0, 300, 200));
        }
        QCOMPARE(ZintWrapperTestAccess::hasMeasuredText(w), !device.texts().isEmpty());
    }

    void changedTextOrFont_data()
    {
        QTest::addColumn<Change>("change");
        QTest::newRow("longer data") << Change([](ZintWrapper* w) { w->setData("VARNEL-12345"); });
        QTest::newRow("larger font") << Change([](ZintWrapper* w) {
            QFont font = w->textFont();
            font.setPixelSize(31);
            w->setTextFont(font);
        });
        QTest::newRow("bold font") << Change([](ZintWrapper* w) {
            QFont font = w->textFont();
            font.setBold(true);
            w->setTextFont(font);
        });
        QTest::newRow("other symbology, same data")
            << Change([](ZintWrapper* w) { w->setSymbology(BARCODE_CODE39); });
    }

    void changedTextOrFont()
    {
        QFETCH(Change, change);
        ZintWrapper reused;
        configure(&reused);
        const Painted before = fitAndRender(&reused);
        change(&reused);
        const Painted after = fitAndRender(&reused);

        ZintWrapper fresh;
        configure(&fresh);
        change(&fresh);
        const Painted expected = fitAndRender(&fresh);

        QVERIFY(after.moduleWidth != before.moduleWidth);
        QCOMPARE(after.moduleWidth, expected.moduleWidth);
        QCOMPARE(after.rects.size(), expected.rects.size());
        for (int i = 0; i < expected.rects.size(); ++i)
            QCOMPARE(after.rects[i].rect, expected.rects[i].rect);
        QCOMPARE(after.texts.size(), 1);
        QCOMPARE(expected.texts.size(), 1);
        QCOMPARE(after.texts[0].origin, expected.texts[0].origin);
        QCOMPARE(after.texts[0].text, expected.texts[0].text);
    }

    // Measures are kept across wrappers: each wrapper still gets its own font's and text's,
    // however many fonts and texts were measured in between, and those of a font of the same
    // family and another size, weight or style are not taken for them.
    void everyWrapperGetsItsFontsMeasures()
    {
        QVector<QFont> fonts;
        for (int pixels : {11, 15, 31}) {
            QFont font(QStringLiteral("Arial"));
            font.setPixelSize(pixels);
            fonts << font;
            font.setBold(true);
            fonts << font;
            font.setItalic(true);
            fonts << font;
        }
        fonts << QFont(QStringLiteral("DejaVu Sans"), 12);
        const QList<QByteArray> data = {"VARNEL-1", "VARNEL-22", "varnel"};
        for (int round = 0; round < 2; ++round) {
            for (const QFont& font : fonts) {
                for (const QByteArray& d : data) {
                    ZintWrapper w;
                    configure(&w);
                    w.setData(d);
                    w.setTextFont(font);
                    QVERIFY(w.encode());
                    const QFontMetricsF metrics(font);
                    const QString text = ZintWrapperTestAccess::humanReadableText(w);
                    QCOMPARE(ZintWrapperTestAccess::textWidth(w), metrics.horizontalAdvance(text));
                    QCOMPARE(ZintWrapperTestAccess::textHeight(w), metrics.height());
                }
            }
        }
    }
};

QTEST_MAIN(TestTextMeasure)
#include "tst_textmeasure.moc"
