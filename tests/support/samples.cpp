// SPDX-License-Identifier: BSD-3-Clause
#include "samples.h"

#include "readers.h"

#include <QtTest>

using Symbology = VarnelBarcode::Symbology;

// Each row gives symbology, text, primary, expected and reader in that order, and a row that stops
// after expected keeps the default, Reader::Zxing. In a composite, text holds the two-dimensional
// part and primary the linear one, while expected covers the linear part alone: "[99]1234-abcd"
// over "331234567890" must read as "3312345678903", the twelve digits and their check digit.
QVector<Sample> readableSamples()
{
    // The samples that pass "0950110153000" leave out the check digit, the final 3 here. What
    // comes back depends on symbology and reader: bare for DataBarOmni, behind "01" for Ean14, and
    // behind "(01)" for DataBarExpanded.
    const QString gtin = QStringLiteral("09501101530003");
    return {
        {Symbology::Interleaved2of5, "1234567890", {}, "1234567890"},
        {Symbology::Code39, "VARNEL-39", {}, "VARNEL-39"},
        {Symbology::Code128, "Varnel 128", {}, "Varnel 128"},
        {Symbology::Code128SubsetB, "Varnel b", {}, "Varnel b"},
        {Symbology::Gs1_128, "[01]" + gtin + "[10]ABC", {}, "01" + gtin + "10ABC"},
        {Symbology::Ean14, "0950110153000", {}, "01" + gtin},
        {Symbology::DataBarOmni, "0950110153000", {}, gtin},
        {Symbology::DataBarStacked, "0950110153000", {}, gtin},
        {Symbology::DataBarStackedOmni, "0950110153000", {}, gtin},
        {Symbology::DataBarExpanded, "[01]" + gtin + "[10]ABC", {}, "(01)" + gtin + "(10)ABC"},
        {Symbology::DataBarExpandedStacked,
         "[01]" + gtin + "[10]ABC123",
         {},
         "(01)" + gtin + "(10)ABC123"},
        {Symbology::Ean, "400638133393", {}, "4006381333931"},
        {Symbology::Ean, "9638507", {}, "96385074"},
        {Symbology::UpcA, "72527273070", {}, "725272730706"},
        {Symbology::UpcE, "123456", {}, "01234565"},
        {Symbology::Pdf417, "Varnel PDF417", {}, "Varnel PDF417"},
        {Symbology::Pdf417Truncated, "Varnel truncated", {}, "Varnel truncated"},
        {Symbology::QrCode,
         QStringLiteral("Zoë Müller ✓ 名前"),
         {},
         QStringLiteral("Zoë Müller ✓ 名前")},
        {Symbology::MicroQrCode, "12345", {}, "12345"},
        {Symbology::DataMatrix, "Varnel DM", {}, "Varnel DM"},
        {Symbology::Aztec, "Varnel Aztec", {}, "Varnel Aztec"},
        {Symbology::EanComposite, "[99]1234-abcd", "331234567890", "3312345678903"},
        {Symbology::UpcAComposite, "[99]1234-abcd", "72527273070", "725272730706"},
        {Symbology::UpcEComposite, "[99]1234-abcd", "123456", "01234565"},
        {Symbology::Gs1_128Composite, "[99]1234-abcd", "[01]" + gtin, "01" + gtin},
        {Symbology::DataBarExpandedComposite, "[99]1234-abcd", "[01]" + gtin + "[10]ABC",
         "(01)" + gtin + "(10)ABC"},
        {Symbology::DataBarOmniComposite, "[99]1234-abcd", "0950110153000", "01" + gtin,
         Reader::Zbar},
        {Symbology::DataBarStackedComposite, "[99]1234-abcd", "0950110153000", "01" + gtin,
         Reader::Zbar},
        {Symbology::DataBarStackedOmniComposite, "[99]1234-abcd", "0950110153000", "01" + gtin,
         Reader::Zbar},
        // What the readers give for libzint's own painting of each: the check digits it adds,
        // Code 39's shifts for lower case, Code 32 in its base 32.
        {Symbology::Code39Extended, "Zint-Ext 39!", {}, "Z+I+N+T-E+X+T 39/A", Reader::Zbar},
        {Symbology::Codabar, "A37859B", {}, "A37859B", Reader::Zbar},
        {Symbology::DeutschePostLeitcode, "2135000002123", {}, "21350000021234", Reader::Zbar},
        {Symbology::DeutschePostIdentcode, "39601313414", {}, "396013134140", Reader::Zbar},
        {Symbology::Code93, "CODE93 TEST", {}, "CODE93 TEST", Reader::Zbar},
        {Symbology::Logmars, "LOGMARS-123", {}, "LOGMARS-123", Reader::Zbar},
        {Symbology::Pzn, "1234562", {}, "-12345626", Reader::Zbar},
        {Symbology::Vin, "1FTCR10UXTPA78180", {}, "1FTCR10UXTPA78180", Reader::Zbar},
        {Symbology::Nve18, "37612345000001003", {}, "00376123450000010039", Reader::Zbar},
        {Symbology::Dpd,
         "%000393206219912345678101040",
         {},
         "%000393206219912345678101040",
         Reader::Zbar},
        {Symbology::Code32, "12345678", {}, "3PRM8N", Reader::Zbar},
        {Symbology::Itf14, "9501101020917", {}, "95011010209176", Reader::Zbar},
        {Symbology::Isbn, "9789295055124", {}, "9789295055124", Reader::Zbar},
        {Symbology::Upnqr, QStringLiteral("UPNQR test ČŠŽ"), {}, QStringLiteral("UPNQR test ČŠŽ")},
    };
}

// Only the symbology and the two contents reach the barcode; expected and reader stay with the
// caller for the comparison. Unlike setUpWrapper, this selects no EAN layout for the seven-digit
// sample.
VarnelBarcode barcodeOf(const Sample& sample)
{
    VarnelBarcode barcode(sample.symbology, sample.text);
    barcode.setPrimaryMessage(sample.primary);
    return barcode;
}

// Keeps only the text of the result, so a test that also checks the format or the GS1 flag has to
// call the reader function itself.
QString read(const QImage& image, Reader reader)
{
    // Every value other than Zxing goes to zbar, so a new Reader value needs its own branch here.
    return reader == Reader::Zxing ? readWithZxing(image).text : readWithZbar(image).text;
}

// The callback decides what becomes of a row, so a test can add columns of its own or several rows
// for one sample.
void addSampleRows(const std::function<void(const QByteArray&, const Sample&)>& add)
{
    // The text is part of the name because a symbology can occur twice, as Ean does with
    // "400638133393" and "9638507". The list lives only as long as this loop: a callback that
    // keeps a sample must copy it.
    for (const Sample& s : readableSamples())
        add((VarnelBarcode::displayName(s.symbology) + ' ' + s.text).toUtf8(), s);
}

void addSampleTable()
{
    // QtTest wants the column before the first row, and a test fetches it by this very name and
    // type.
    QTest::addColumn<Sample>("sample");
    addSampleRows([](const QByteArray& name, const Sample& s) { QTest::newRow(name) << s; });
}
