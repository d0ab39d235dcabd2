// SPDX-License-Identifier: BSD-3-Clause
#include "cases.h"

#include "barcodecases.h"

#include "varnel.h"
#include "zintwrapper.h"

#include <QPainter>
#include <QPixmap>
#include <zint.h>

namespace
{

// Builds the list of paintings to be measured and paints a chosen one on a device. benchCases()
// puts the cards for the exported entry first, then the families for ZintWrapper, then what
// barcodeCases() returns. paintCase() picks the painter by the case's flags: entry goes to
// Varnel::generateVarnel, the rest to paintWithWrapper(), which passes viaBarcode on to
// paintWithBarcode(). BenchFloor records through paintWithWrapper() directly, so an entry case
// also carries the symbology and data that a wrapper takes.
QString typicalCard()
{
    return QStringLiteral("BEGIN:VCARD\nVERSION:3.0\nN:Müller;Zoë;;;\nFN:Zoë Müller\n"
                          "ORG:Varnel Labs\nTITLE:Engineer\nTEL;TYPE=WORK:+49 30 5550 1234\n"
                          "EMAIL:zoe.mueller@example.com\n"
                          "ADR;TYPE=WORK:;;Hauptstraße 5;Berlin;;10115;Germany\n"
                          "URL:https://example.com\nEND:VCARD\n");
}

QString cardWithNote(int noteLength)
{
    QString card = typicalCard();
    // The note goes in front of the closing line, so the card stays well formed. It adds
    // noteLength + 6 bytes: "NOTE:", the letters and the line end.
    card.insert(card.lastIndexOf(QStringLiteral("END:VCARD")),
                QStringLiteral("NOTE:") + QString(noteLength, QLatin1Char('n')) +
                    QLatin1Char('\n'));
    return card;
}

bool encodesAsQr(const QString& card)
{
    ZintWrapper wrapper;
    wrapper.setSymbology(BARCODE_QRCODE);
    wrapper.setData(card.toUtf8());
    return wrapper.encode();
}

// The longest card that still fits a QR code: a note grown until libzint refuses it.
QString cardNearCapacity()
{
    // Bisection: fits stands for a length that encodes, refused for one that does not. Neither
    // start is tried: 4000 lies above the 2953 bytes that the largest QR code holds. The first
    // probe is 2000, and at most 12 probes bring the two next to each other.
    int fits = 0;
    int refused = 4000;
    while (refused - fits > 1) {
        const int middle = (fits + refused) / 2;
        (encodesAsQr(cardWithNote(middle)) ? fits : refused) = middle;
    }
    return cardWithNote(fits);
}

BenchCase entryCase(const QString& name, const QString& card, int side)
{
    BenchCase c;
    c.name = name;
    c.entry = true;
    c.card = card;
    c.symbology = BARCODE_QRCODE;
    // The entry is given card, while the wrapper and the floor's bare encodes take these bytes, so
    // both must hold the same text.
    c.data = card.toUtf8();
    c.size = QSize(side, side);
    c.encodes = 4;
    c.option1 = 1;
    c.option2 = 0;
    return c;
}

// Leaves option1 and option2 at kUnset, so the floor's encode keeps libzint's own values unless
// the caller sets them afterwards.
BenchCase familyCase(const QString& name, int symbology, const QByteArray& data, int encodes)
{
    BenchCase c;
    c.name = name;
    c.symbology = symbology;
    c.data = data;
    c.size = QSize(600, 300);
    c.encodes = encodes;
    return c;
}

} // namespace

std::vector<BenchCase> benchCases()
{
    std::vector<BenchCase> cases;
    cases.push_back(entryCase(QStringLiteral("card 400x400"), typicalCard(), 400));
    cases.push_back(entryCase(QStringLiteral("card 1200x1200"), typicalCard(), 1200));
    cases.push_back(entryCase(QStringLiteral("full card 400x400"), cardNearCapacity(), 400));

    cases.push_back(
        familyCase(QStringLiteral("Code 128"), BARCODE_CODE128, "VARNEL-0123456789-bench", 5));
    // The last digit is left for libzint to work out: 400638133393 gets the check digit 1. UPC-A
    // below has 11 digits for the same reason.
    cases.push_back(familyCase(QStringLiteral("EAN-13"), BARCODE_EANX, "400638133393", 3));
    cases.push_back(familyCase(QStringLiteral("UPC-A"), BARCODE_UPCA, "72527273070", 3));

    BenchCase pdf = familyCase(QStringLiteral("PDF417"), BARCODE_PDF417,
                               "Varnel paints every family of symbols itself: PDF417 too.", 4);
    pdf.option1 = 0;
    pdf.option2 = 0;
    cases.push_back(pdf);

    BenchCase databar = familyCase(QStringLiteral("DataBar Exp. Stacked"), BARCODE_RSS_EXPSTACK,
                                   "[01]98898765432106[3202]012345[15]991231", 4);
    databar.option2 = 0;
    cases.push_back(databar);

    BenchCase composite =
        familyCase(QStringLiteral("EAN-13 composite"), BARCODE_EANX_CC, "[99]1234-abcd", 4);
    // The linear EAN part travels as the primary message; data holds the composite part printed
    // above it.
    composite.primary = "331234567890";
    composite.option1 = 0;
    cases.push_back(composite);

    // Families beyond the first 47 symbologies': a linear one, bearer bars, hexagons, dots and
    // postal bars.
    cases.push_back(familyCase(QStringLiteral("Code 93"), BARCODE_CODE93, "VARNEL-93 BENCH", 5));
    cases.push_back(familyCase(QStringLiteral("ITF-14"), BARCODE_ITF14, "9501101020917", 4));
    cases.push_back(
        familyCase(QStringLiteral("MaxiCode"), BARCODE_MAXICODE, "Varnel MaxiCode bench", 4));
    cases.push_back(
        familyCase(QStringLiteral("DotCode"), BARCODE_DOTCODE, "Varnel DotCode bench", 4));
    cases.push_back(familyCase(QStringLiteral("USPS Intelligent Mail"), BARCODE_USPS_IMAIL,
                               "01234567094987654321-01234567891", 4));

    // Copying a case copies its shared_ptr, so the repainted barcode stays the one already
    // prepared.
    for (const BenchCase& c : barcodeCases())
        cases.push_back(c);
    return cases;
}

// option1 and option2 are not handed over: they tell the floor what the wrapper sets by itself.
void configureWrapper(ZintWrapper* wrapper, const BenchCase& benchCase)
{
    wrapper->setSymbology(benchCase.symbology);
    wrapper->setData(benchCase.data);
    wrapper->setPrimaryMessage(benchCase.primary);
}

void paintWithWrapper(const BenchCase& benchCase, QPaintDevice* device)
{
    // The public class holds a wrapper of its own, which fits and paints in its own way.
    if (benchCase.viaBarcode) {
        paintWithBarcode(benchCase, device);
        return;
    }
    ZintWrapper wrapper;
    configureWrapper(&wrapper, benchCase);
    wrapper.fitToArea(benchCase.size.width(), benchCase.size.height());
    QPainter painter(device);
    wrapper.render(&painter, QRectF(QPointF(0, 0), QSizeF(benchCase.size)));
}

void paintCase(const BenchCase& benchCase, QPaintDevice* device)
{
    // The cast is unchecked, so an entry case must come with a real QPixmap as its device.
    if (benchCase.entry)
        Varnel::generateVarnel(benchCase.card, static_cast<QPixmap*>(device));
    else
        paintWithWrapper(benchCase, device);
}
