// SPDX-License-Identifier: BSD-3-Clause
#include "symbologytable.h"

#include <iterator>
#include <zint.h>

using Symbology = VarnelBarcode::Symbology;

namespace
{
// EAN's zone is EAN-13's; eanZone() gives EAN-8's and an add-on's.
constexpr SymbologyRow kSymbologies[] = {
    {Symbology::Code2of5Standard, BARCODE_C25MATRIX, "Code 2 of 5 Standard", {10, 10, 0, 0}},
    {Symbology::Interleaved2of5, BARCODE_C25INTER, "Interleaved 2 of 5", {10, 10, 0, 0}},
    {Symbology::Code2of5Iata, BARCODE_C25IATA, "Code 2 of 5 IATA", {10, 10, 0, 0}},
    {Symbology::Code2of5DataLogic, BARCODE_C25LOGIC, "Code 2 of 5 Data Logic", {10, 10, 0, 0}},
    {Symbology::Code2of5Industrial, BARCODE_C25IND, "Code 2 of 5 Industrial", {10, 10, 0, 0}},
    {Symbology::Code39, BARCODE_CODE39, "Code 39", {10, 10, 0, 0}},
    {Symbology::Ean, BARCODE_EANX, "EAN", {11, 7, 0, 0}},
    {Symbology::Gs1_128, BARCODE_EAN128, "GS1-128", {10, 10, 0, 0}},
    {Symbology::Code128, BARCODE_CODE128, "Code 128", {10, 10, 0, 0}},
    {Symbology::DataBarOmni, BARCODE_RSS14, "GS1 DataBar Omnidirectional", {0, 0, 0, 0}},
    {Symbology::DataBarLimited, BARCODE_RSS_LTD, "GS1 DataBar Limited", {0, 0, 0, 0}},
    {Symbology::DataBarExpanded, BARCODE_RSS_EXP, "GS1 DataBar Expanded", {0, 0, 0, 0}},
    {Symbology::Telepen, BARCODE_TELEPEN, "Telepen", {10, 10, 0, 0}},
    {Symbology::UpcA, BARCODE_UPCA, "UPC-A", {9, 9, 0, 0}},
    {Symbology::UpcE, BARCODE_UPCE, "UPC-E", {9, 7, 0, 0}},
    {Symbology::MsiPlessey, BARCODE_MSI_PLESSEY, "MSI Plessey", {10, 10, 0, 0}},
    {Symbology::Pdf417, BARCODE_PDF417, "PDF417", {2, 2, 2, 2}},
    {Symbology::Pdf417Truncated, BARCODE_PDF417TRUNC, "PDF417 Truncated", {2, 2, 2, 2}},
    {Symbology::QrCode, BARCODE_QRCODE, "QR Code", {4, 4, 4, 4}},
    {Symbology::Code128SubsetB, BARCODE_CODE128B, "Code 128 (Subset B)", {10, 10, 0, 0}},
    {Symbology::DataMatrix, BARCODE_DATAMATRIX, "Data Matrix", {1, 1, 1, 1}},
    {Symbology::Ean14, BARCODE_EAN14, "EAN-14", {10, 10, 0, 0}},
    {Symbology::DataBarStacked, BARCODE_RSS14STACK, "GS1 DataBar Stacked", {0, 0, 0, 0}},
    {Symbology::DataBarStackedOmni,
     BARCODE_RSS14STACK_OMNI,
     "GS1 DataBar Stacked Omnidirectional",
     {0, 0, 0, 0}},
    {Symbology::DataBarExpandedStacked,
     BARCODE_RSS_EXPSTACK,
     "GS1 DataBar Expanded Stacked",
     {0, 0, 0, 0}},
    {Symbology::MicroPdf417, BARCODE_MICROPDF417, "MicroPDF417", {1, 1, 1, 1}},
    {Symbology::Plessey, BARCODE_PLESSEY, "UK Plessey", {10, 10, 0, 0}},
    {Symbology::Aztec, BARCODE_AZTEC, "Aztec Code", {0, 0, 0, 0}},
    {Symbology::MicroQrCode, BARCODE_MICROQR, "Micro QR Code", {2, 2, 2, 2}},
    {Symbology::Hibc128, BARCODE_HIBC_128, "HIBC Code 128", {10, 10, 0, 0}},
    {Symbology::Hibc39, BARCODE_HIBC_39, "HIBC Code 39", {10, 10, 0, 0}},
    {Symbology::HibcDataMatrix, BARCODE_HIBC_DM, "HIBC Data Matrix", {1, 1, 1, 1}},
    {Symbology::HibcQrCode, BARCODE_HIBC_QR, "HIBC QR Code", {4, 4, 4, 4}},
    {Symbology::HibcPdf417, BARCODE_HIBC_PDF, "HIBC PDF417", {2, 2, 2, 2}},
    {Symbology::HibcMicroPdf417, BARCODE_HIBC_MICPDF, "HIBC MicroPDF417", {1, 1, 1, 1}},
    {Symbology::HibcAztec, BARCODE_HIBC_AZTEC, "HIBC Aztec Code", {0, 0, 0, 0}},
    {Symbology::AztecRunes, BARCODE_AZRUNE, "Aztec Runes", {0, 0, 0, 0}},
    {Symbology::EanComposite, BARCODE_EANX_CC, "EAN Composite", {11, 7, 1, 0}},
    {Symbology::Gs1_128Composite, BARCODE_EAN128_CC, "GS1-128 Composite", {10, 10, 1, 0}},
    {Symbology::DataBarOmniComposite,
     BARCODE_RSS14_CC,
     "GS1 DataBar Omnidirectional Composite",
     {0, 0, 1, 0}},
    {Symbology::DataBarLimitedComposite,
     BARCODE_RSS_LTD_CC,
     "GS1 DataBar Limited Composite",
     {0, 0, 1, 0}},
    {Symbology::DataBarExpandedComposite,
     BARCODE_RSS_EXP_CC,
     "GS1 DataBar Expanded Composite",
     {0, 0, 1, 0}},
    {Symbology::UpcAComposite, BARCODE_UPCA_CC, "UPC-A Composite", {9, 9, 1, 0}},
    {Symbology::UpcEComposite, BARCODE_UPCE_CC, "UPC-E Composite", {9, 7, 1, 0}},
    {Symbology::DataBarStackedComposite,
     BARCODE_RSS14STACK_CC,
     "GS1 DataBar Stacked Composite",
     {0, 0, 1, 0}},
    {Symbology::DataBarStackedOmniComposite,
     BARCODE_RSS14_OMNI_CC,
     "GS1 DataBar Stacked Omnidirectional Composite",
     {0, 0, 1, 0}},
    {Symbology::DataBarExpandedStackedComposite,
     BARCODE_RSS_EXPSTACK_CC,
     "GS1 DataBar Expanded Stacked Composite",
     {0, 0, 1, 0}},
};

template <typename Matches> const SymbologyRow* firstRow(Matches matches)
{
    for (const SymbologyRow& row : kSymbologies) {
        if (matches(row))
            return &row;
    }
    return nullptr;
}
} // namespace

SymbologyRows symbologyRows()
{
    return {std::begin(kSymbologies), std::end(kSymbologies)};
}

const SymbologyRow* rowOf(Symbology symbology)
{
    return firstRow([symbology](const SymbologyRow& row) { return row.symbology == symbology; });
}

const SymbologyRow* rowOfZint(int zint)
{
    return firstRow([zint](const SymbologyRow& row) { return row.zint == zint; });
}
