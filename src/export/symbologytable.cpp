// SPDX-License-Identifier: BSD-3-Clause
#include "symbologytable_p.h"

#include <array>
#include <iterator>
#include <zint.h>

using Symbology = VarnelBarcode::Symbology;

namespace
{
using S = ZintSettings;
// Keeps one constant row for each symbology and finds it by the library's enum value or by
// libzint's number. The option constants name members of ZintSettings by pointer, and rows share
// them, so changing a constant changes each symbology that uses it. Both lookups read an index
// built from the table on first use and scan the table for keys outside the index; an unknown key
// gives a null pointer. familyOf() builds on the lookup by number, and postalRowHeights() turns
// the millimetre heights kept for postal codes into heights for the rows of a symbol.
constexpr ZintOptions kNone{};
// Shared by Code39, Code39Extended and Logmars. Hibc39 takes kNone instead, so its row does not
// name this check digit setting.
constexpr ZintOptions kCode39{nullptr, &S::code39CheckDigit};
// The initialisers go by position, so the leading nullptr is what keeps the check digit in the
// second place. Without it the setting would move to the first.
constexpr ZintOptions kMsi{nullptr, &S::msiCheckDigit};
// Used by the MicroPDF417 and HIBC rows as well as the two plain PDF417 ones, five in all, so a
// change here must suit each of them.
constexpr ZintOptions kPdf417{&S::pdf417SecurityLevel, &S::pdf417Columns};
// Shared by QrCode and HibcQrCode. Upnqr belongs to the matrix family too but takes kNone, so
// neither the level nor the version is named for it.
constexpr ZintOptions kQr{&S::qrEccLevel, &S::qrVersion};
// Micro QR has members of its own, so one ZintSettings can hold a level and version for it beside
// those for QR Code.
constexpr ZintOptions kMicroQr{&S::microQrEccLevel, &S::microQrVersion};
// Shared by Aztec and HibcAztec; AztecRunes takes kNone and so names neither level nor size.
constexpr ZintOptions kAztec{&S::aztecEccLevel, &S::aztecSize};
// The one entry that fills the third place: size and shape are two separate settings, and both
// Data Matrix rows name them together.
constexpr ZintOptions kDataMatrix{nullptr, &S::dataMatrixSize, &S::dataMatrixShape};
// Only DataBarExpandedStacked uses this. Its composite counterpart names the same columns member,
// so one setting serves both symbologies.
constexpr ZintOptions kDataBarColumns{nullptr, &S::databarColumns};
// Shared by the composite rows other than DataBarExpandedStackedComposite, which needs the columns
// besides the composite type.
constexpr ZintOptions kComposite{&S::compositeType};
// The composite type keeps the first place, as in kComposite, and the columns keep the second, as
// in kDataBarColumns, so each setting has the same position wherever it appears.
constexpr ZintOptions kExpandedStackedComposite{&S::compositeType, &S::databarColumns};
// From here on the entries also set the fourth initialiser, which the ones above leave at its
// default. The null pointers in between only hold the places of settings that this symbology
// lacks; they can't be dropped, since the flag would then stand in a pointer's place.
constexpr ZintOptions kMaxiCode{&S::maxiCodeMode, nullptr, nullptr, true};
constexpr ZintOptions kDotCode{nullptr, &S::dotCodeColumns, nullptr, true};
constexpr ZintOptions kUltracode{&S::ultracodeEccLevel, nullptr, nullptr, true};
// Level first and version second, the order that the QR, Micro QR, Grid Matrix and rMQR entries
// follow too. A new matrix code with both settings should keep to it.
constexpr ZintOptions kHanXin{&S::hanXinEccLevel, &S::hanXinVersion, nullptr, true};
constexpr ZintOptions kGridMatrix{&S::gridMatrixEccLevel, &S::gridMatrixVersion, nullptr, true};
// Code One names a version but no level, so the first place stays null and the version keeps the
// second, as in the entries that have both.
constexpr ZintOptions kCodeOne{nullptr, &S::codeOneVersion, nullptr, true};
constexpr ZintOptions kRmqr{&S::rmqrEccLevel, &S::rmqrVersion, nullptr, true};
// Here the first place holds the rows, not an error correction level. What a place means depends
// on the symbology, so code that reads these entries can't treat the first one as a level in
// general.
constexpr ZintOptions kCodablock{&S::codablockRows, &S::codablockColumns, nullptr, true};
constexpr ZintOptions kChannelCode{nullptr, &S::channelCodeChannels, nullptr, true};
// Code 11 and Codabar each have a check digit member of their own, apart from those of Code 39 and
// MSI, so setting one leaves the others as they are.
constexpr ZintOptions kCode11{nullptr, &S::code11CheckDigit, nullptr, true};
constexpr ZintOptions kCodabar{nullptr, &S::codabarCheckDigit, nullptr, true};

// The postal standards' bar heights in millimetres. libzint's heights of these codes with
// COMPLIANT_HEIGHT, in modules, are the same heights at the module each standard's pitch gives.
constexpr double kInch = 25.4;
// USPS: tall bars 0.125 in, short bars 0.050 in; libzint 5.375 and 2.15 modules of 1/43 in.
constexpr PostalHeights kPostnetHeights{0.125 * kInch, 0, 0, 0.050 * kInch};
// USPS Intelligent Mail: full bar 0.145 in, tracker 0.048 in, ascender and descender 0.0965 in;
// libzint 6.235 modules (2.0855, 2.064 and 2.0855) of 1/43 in.
constexpr PostalHeights kImailHeights{0.145 * kInch, 0.0965 * kInch, 0.048 * kInch, 0.0965 * kInch};
// Australia Post: full bar 5.0 mm, ascender and descender 3.15 mm, tracker 1.3 mm; libzint 10
// modules (3.7, 2.6 and 3.7) of 0.5 mm.
constexpr PostalHeights kAustraliaPostHeights{5.0, 3.15, 1.3, 3.15};
// Royal Mail (4-State Customer Code and Mailmark) and PostNL's KIX, which takes Royal Mail's
// bars: full bar 5.1 mm, ascender and descender 3.2 mm, tracker 1.3 mm; libzint 8.4933 modules
// (3.1642, 2.1650 and 3.1642) of 25.4/42.3 mm.
constexpr PostalHeights kRoyalMailHeights{5.1, 3.2, 1.3, 3.2};
// Japan Post: full bar 3.6 mm, ascender and descender 2.4 mm, tracker 1.2 mm; libzint 6 modules
// (2, 2 and 2) of 0.6 mm.
constexpr PostalHeights kJapanPostHeights{3.6, 2.4, 1.2, 2.4};
// Pharmacode Two-Track: 8 mm high, 4 mm a track; libzint 8 modules of 1 mm.
constexpr PostalHeights kPharmacodeTwoTrackHeights{8, 4, 0, 4};
// DAFT stands for no standard, and libzint gives it no compliant height: its bars keep their
// heights in modules in millimetres too.

// EAN's zone is EAN-13's; eanZone() gives EAN-8's and an add-on's.
constexpr SymbologyRow kSymbologies[] = {
    {Symbology::Code2of5Standard,
     "Code2of5Standard",
     BARCODE_C25MATRIX,
     "Code 2 of 5 Standard",
     Family::Linear,
     {10, 10, 0, 0},
     kNone,
     0},
    {Symbology::Interleaved2of5,
     "Interleaved2of5",
     BARCODE_C25INTER,
     "Interleaved 2 of 5",
     Family::Linear,
     {10, 10, 0, 0},
     kNone,
     0},
    {Symbology::Code2of5Iata,
     "Code2of5Iata",
     BARCODE_C25IATA,
     "Code 2 of 5 IATA",
     Family::Linear,
     {10, 10, 0, 0},
     kNone,
     0},
    {Symbology::Code2of5DataLogic,
     "Code2of5DataLogic",
     BARCODE_C25LOGIC,
     "Code 2 of 5 Data Logic",
     Family::Linear,
     {10, 10, 0, 0},
     kNone,
     0},
    {Symbology::Code2of5Industrial,
     "Code2of5Industrial",
     BARCODE_C25IND,
     "Code 2 of 5 Industrial",
     Family::Linear,
     {10, 10, 0, 0},
     kNone,
     0},
    {Symbology::Code39,
     "Code39",
     BARCODE_CODE39,
     "Code 39",
     Family::Linear,
     {10, 10, 0, 0},
     kCode39,
     0},
    {Symbology::Ean, "Ean", BARCODE_EANX, "EAN", Family::Ean, {11, 7, 0, 0}, kNone, 0},
    {Symbology::Gs1_128,
     "Gs1_128",
     BARCODE_EAN128,
     "GS1-128",
     Family::Linear,
     {10, 10, 0, 0},
     kNone,
     0,
     Gs1Data::Always},
    {Symbology::Code128,
     "Code128",
     BARCODE_CODE128,
     "Code 128",
     Family::Linear,
     {10, 10, 0, 0},
     kNone,
     0},
    {Symbology::DataBarOmni,
     "DataBarOmni",
     BARCODE_RSS14,
     "GS1 DataBar Omnidirectional",
     Family::Linear,
     {0, 0, 0, 0},
     kNone,
     0},
    {Symbology::DataBarLimited,
     "DataBarLimited",
     BARCODE_RSS_LTD,
     "GS1 DataBar Limited",
     Family::Linear,
     {0, 0, 0, 0},
     kNone,
     0},
    {Symbology::DataBarExpanded,
     "DataBarExpanded",
     BARCODE_RSS_EXP,
     "GS1 DataBar Expanded",
     Family::Linear,
     {0, 0, 0, 0},
     kNone,
     0,
     Gs1Data::Always},
    {Symbology::Telepen,
     "Telepen",
     BARCODE_TELEPEN,
     "Telepen",
     Family::Linear,
     {10, 10, 0, 0},
     kNone,
     0},
    {Symbology::UpcA, "UpcA", BARCODE_UPCA, "UPC-A", Family::UpcA, {9, 9, 0, 0}, kNone, 0},
    {Symbology::UpcE, "UpcE", BARCODE_UPCE, "UPC-E", Family::UpcE, {9, 7, 0, 0}, kNone, 0},
    {Symbology::MsiPlessey,
     "MsiPlessey",
     BARCODE_MSI_PLESSEY,
     "MSI Plessey",
     Family::Linear,
     {10, 10, 0, 0},
     kMsi,
     0},
    {Symbology::Pdf417,
     "Pdf417",
     BARCODE_PDF417,
     "PDF417",
     Family::Pdf417,
     {2, 2, 2, 2},
     kPdf417,
     0},
    {Symbology::Pdf417Truncated,
     "Pdf417Truncated",
     BARCODE_PDF417TRUNC,
     "PDF417 Truncated",
     Family::Pdf417,
     {2, 2, 2, 2},
     kPdf417,
     0},
    {Symbology::QrCode,
     "QrCode",
     BARCODE_QRCODE,
     "QR Code",
     Family::Matrix,
     {4, 4, 4, 4},
     kQr,
     0,
     Gs1Data::OnRequest},
    {Symbology::Code128SubsetB,
     "Code128SubsetB",
     BARCODE_CODE128B,
     "Code 128 (Subset B)",
     Family::Linear,
     {10, 10, 0, 0},
     kNone,
     0},
    {Symbology::DataMatrix,
     "DataMatrix",
     BARCODE_DATAMATRIX,
     "Data Matrix",
     Family::Matrix,
     {1, 1, 1, 1},
     kDataMatrix,
     0,
     Gs1Data::OnRequest},
    {Symbology::Ean14, "Ean14", BARCODE_EAN14, "EAN-14", Family::Linear, {10, 10, 0, 0}, kNone, 0},
    {Symbology::DataBarStacked,
     "DataBarStacked",
     BARCODE_RSS14STACK,
     "GS1 DataBar Stacked",
     Family::DataBarStacked,
     {0, 0, 0, 0},
     kNone,
     0},
    {Symbology::DataBarStackedOmni,
     "DataBarStackedOmni",
     BARCODE_RSS14STACK_OMNI,
     "GS1 DataBar Stacked Omnidirectional",
     Family::DataBarMultiRow,
     {0, 0, 0, 0},
     kNone,
     0},
    {Symbology::DataBarExpandedStacked,
     "DataBarExpandedStacked",
     BARCODE_RSS_EXPSTACK,
     "GS1 DataBar Expanded Stacked",
     Family::DataBarMultiRow,
     {0, 0, 0, 0},
     kDataBarColumns,
     0,
     Gs1Data::Always},
    {Symbology::MicroPdf417,
     "MicroPdf417",
     BARCODE_MICROPDF417,
     "MicroPDF417",
     Family::Pdf417,
     {1, 1, 1, 1},
     kPdf417,
     0},
    {Symbology::Plessey,
     "Plessey",
     BARCODE_PLESSEY,
     "UK Plessey",
     Family::Linear,
     {10, 10, 0, 0},
     kNone,
     0},
    {Symbology::Aztec,
     "Aztec",
     BARCODE_AZTEC,
     "Aztec Code",
     Family::Matrix,
     {0, 0, 0, 0},
     kAztec,
     0,
     Gs1Data::OnRequest},
    {Symbology::MicroQrCode,
     "MicroQrCode",
     BARCODE_MICROQR,
     "Micro QR Code",
     Family::Matrix,
     {2, 2, 2, 2},
     kMicroQr,
     0},
    {Symbology::Hibc128,
     "Hibc128",
     BARCODE_HIBC_128,
     "HIBC Code 128",
     Family::Linear,
     {10, 10, 0, 0},
     kNone,
     0},
    {Symbology::Hibc39,
     "Hibc39",
     BARCODE_HIBC_39,
     "HIBC Code 39",
     Family::Linear,
     {10, 10, 0, 0},
     kNone,
     0},
    {Symbology::HibcDataMatrix,
     "HibcDataMatrix",
     BARCODE_HIBC_DM,
     "HIBC Data Matrix",
     Family::Matrix,
     {1, 1, 1, 1},
     kDataMatrix,
     0},
    {Symbology::HibcQrCode,
     "HibcQrCode",
     BARCODE_HIBC_QR,
     "HIBC QR Code",
     Family::Matrix,
     {4, 4, 4, 4},
     kQr,
     0},
    {Symbology::HibcPdf417,
     "HibcPdf417",
     BARCODE_HIBC_PDF,
     "HIBC PDF417",
     Family::Pdf417,
     {2, 2, 2, 2},
     kPdf417,
     0},
    {Symbology::HibcMicroPdf417,
     "HibcMicroPdf417",
     BARCODE_HIBC_MICPDF,
     "HIBC MicroPDF417",
     Family::Pdf417,
     {1, 1, 1, 1},
     kPdf417,
     0},
    {Symbology::HibcAztec,
     "HibcAztec",
     BARCODE_HIBC_AZTEC,
     "HIBC Aztec Code",
     Family::Matrix,
     {0, 0, 0, 0},
     kAztec,
     0},
    {Symbology::AztecRunes,
     "AztecRunes",
     BARCODE_AZRUNE,
     "Aztec Runes",
     Family::Matrix,
     {0, 0, 0, 0},
     kNone,
     0},
    {Symbology::EanComposite,
     "EanComposite",
     BARCODE_EANX_CC,
     "EAN Composite",
     Family::EanComposite,
     {11, 7, 1, 0},
     kComposite,
     0,
     Gs1Data::Always},
    {Symbology::Gs1_128Composite,
     "Gs1_128Composite",
     BARCODE_EAN128_CC,
     "GS1-128 Composite",
     Family::LinearComposite,
     {10, 10, 1, 0},
     kComposite,
     0,
     Gs1Data::Always},
    {Symbology::DataBarOmniComposite,
     "DataBarOmniComposite",
     BARCODE_RSS14_CC,
     "GS1 DataBar Omnidirectional Composite",
     Family::LinearComposite,
     {0, 0, 1, 0},
     kComposite,
     0,
     Gs1Data::Always},
    {Symbology::DataBarLimitedComposite,
     "DataBarLimitedComposite",
     BARCODE_RSS_LTD_CC,
     "GS1 DataBar Limited Composite",
     Family::LinearComposite,
     {0, 0, 1, 0},
     kComposite,
     0,
     Gs1Data::Always},
    {Symbology::DataBarExpandedComposite,
     "DataBarExpandedComposite",
     BARCODE_RSS_EXP_CC,
     "GS1 DataBar Expanded Composite",
     Family::LinearComposite,
     {0, 0, 1, 0},
     kComposite,
     0,
     Gs1Data::Always},
    {Symbology::UpcAComposite,
     "UpcAComposite",
     BARCODE_UPCA_CC,
     "UPC-A Composite",
     Family::UpcComposite,
     {9, 9, 1, 0},
     kComposite,
     0,
     Gs1Data::Always},
    {Symbology::UpcEComposite,
     "UpcEComposite",
     BARCODE_UPCE_CC,
     "UPC-E Composite",
     Family::UpcComposite,
     {9, 7, 1, 0},
     kComposite,
     0,
     Gs1Data::Always},
    {Symbology::DataBarStackedComposite,
     "DataBarStackedComposite",
     BARCODE_RSS14STACK_CC,
     "GS1 DataBar Stacked Composite",
     Family::StackedComposite,
     {0, 0, 1, 0},
     kComposite,
     0,
     Gs1Data::Always},
    {Symbology::DataBarStackedOmniComposite,
     "DataBarStackedOmniComposite",
     BARCODE_RSS14_OMNI_CC,
     "GS1 DataBar Stacked Omnidirectional Composite",
     Family::StackedComposite,
     {0, 0, 1, 0},
     kComposite,
     0,
     Gs1Data::Always},
    {Symbology::DataBarExpandedStackedComposite,
     "DataBarExpandedStackedComposite",
     BARCODE_RSS_EXPSTACK_CC,
     "GS1 DataBar Expanded Stacked Composite",
     Family::StackedComposite,
     {0, 0, 1, 0},
     kExpandedStackedComposite,
     0,
     Gs1Data::Always},
    // Appended after the first 47, so that their values stay as they were.
    {Symbology::Code11,
     "Code11",
     BARCODE_CODE11,
     "Code 11",
     Family::Linear,
     {10, 10, 0, 0},
     kCode11,
     0},
    {Symbology::Code39Extended,
     "Code39Extended",
     BARCODE_EXCODE39,
     "Extended Code 39",
     Family::Linear,
     {10, 10, 0, 0},
     kCode39,
     0},
    {Symbology::Codabar,
     "Codabar",
     BARCODE_CODABAR,
     "Codabar",
     Family::Linear,
     {10, 10, 0, 0},
     kCodabar,
     0},
    {Symbology::DeutschePostLeitcode,
     "DeutschePostLeitcode",
     BARCODE_DPLEIT,
     "Deutsche Post Leitcode",
     Family::Linear,
     {10, 10, 0, 0},
     kNone,
     0},
    {Symbology::DeutschePostIdentcode,
     "DeutschePostIdentcode",
     BARCODE_DPIDENT,
     "Deutsche Post Identcode",
     Family::Linear,
     {10, 10, 0, 0},
     kNone,
     0},
    {Symbology::Code93,
     "Code93",
     BARCODE_CODE93,
     "Code 93",
     Family::Linear,
     {10, 10, 0, 0},
     kNone,
     40},
    {Symbology::Flattermarken,
     "Flattermarken",
     BARCODE_FLAT,
     "Flattermarken",
     Family::Linear,
     {0, 0, 0, 0},
     kNone,
     0},
    {Symbology::Fim, "Fim", BARCODE_FIM, "FIM", Family::Linear, {6, 4, 0, 0}, kNone, 20},
    {Symbology::Logmars,
     "Logmars",
     BARCODE_LOGMARS,
     "LOGMARS",
     Family::Linear,
     {10, 10, 0, 0},
     kCode39,
     45.4545},
    {Symbology::Pharmacode,
     "Pharmacode",
     BARCODE_PHARMA,
     "Pharmacode",
     Family::Linear,
     {6, 6, 0, 0},
     kNone,
     16},
    {Symbology::Pzn, "Pzn", BARCODE_PZN, "PZN", Family::Linear, {10, 10, 0, 0}, kNone, 40},
    {Symbology::Vin, "Vin", BARCODE_VIN, "VIN", Family::Linear, {10, 10, 0, 0}, kNone, 0},
    {Symbology::Nve18,
     "Nve18",
     BARCODE_NVE18,
     "NVE-18",
     Family::Linear,
     {10, 10, 0, 0},
     kNone,
     64.1414},
    {Symbology::KoreaPost,
     "KoreaPost",
     BARCODE_KOREAPOST,
     "Korea Post",
     Family::Linear,
     {10, 10, 0, 0},
     kNone,
     0},
    {Symbology::TelepenNumeric,
     "TelepenNumeric",
     BARCODE_TELEPEN_NUM,
     "Telepen Numeric",
     Family::Linear,
     {10, 10, 0, 0},
     kNone,
     32},
    {Symbology::Dpd, "Dpd", BARCODE_DPD, "DPD", Family::Linear, {13, 13, 0, 0}, kNone, 66.6667},
    {Symbology::Code32,
     "Code32",
     BARCODE_CODE32,
     "Code 32",
     Family::Linear,
     {10, 10, 0, 0},
     kNone,
     20},
    {Symbology::ChannelCode,
     "ChannelCode",
     BARCODE_CHANNEL,
     "Channel Code",
     Family::Linear,
     {1, 2, 0, 0},
     kChannelCode,
     20},
    {Symbology::Bc412,
     "Bc412",
     BARCODE_BC412,
     "BC412",
     Family::Linear,
     {10, 10, 0, 0},
     kNone,
     16.6667},
    {Symbology::HanXin,
     "HanXin",
     BARCODE_HANXIN,
     "Han Xin",
     Family::Matrix,
     {3, 3, 3, 3},
     kHanXin,
     0},
    {Symbology::CodeOne,
     "CodeOne",
     BARCODE_CODEONE,
     "Code One",
     Family::Matrix,
     {0, 0, 0, 0},
     kCodeOne,
     0,
     Gs1Data::OnRequest},
    {Symbology::GridMatrix,
     "GridMatrix",
     BARCODE_GRIDMATRIX,
     "Grid Matrix",
     Family::Matrix,
     {6, 6, 6, 6},
     kGridMatrix,
     0},
    {Symbology::Upnqr, "Upnqr", BARCODE_UPNQR, "UPNQR", Family::Matrix, {4, 4, 4, 4}, kNone, 0},
    {Symbology::Rmqr,
     "Rmqr",
     BARCODE_RMQR,
     "rMQR",
     Family::Matrix,
     {2, 2, 2, 2},
     kRmqr,
     0,
     Gs1Data::OnRequest},
    {Symbology::Postnet,
     "Postnet",
     BARCODE_POSTNET,
     "POSTNET",
     Family::Postal,
     {5, 5, 2, 2},
     kNone,
     0,
     Gs1Data::None,
     kPostnetHeights},
    {Symbology::Planet,
     "Planet",
     BARCODE_PLANET,
     "PLANET",
     Family::Postal,
     {5, 5, 2, 2},
     kNone,
     0,
     Gs1Data::None,
     kPostnetHeights},
    {Symbology::Cepnet,
     "Cepnet",
     BARCODE_CEPNET,
     "CEPNet",
     Family::Postal,
     {10, 10, 2, 2},
     kNone,
     0,
     Gs1Data::None,
     kPostnetHeights},
    {Symbology::AustraliaPost,
     "AustraliaPost",
     BARCODE_AUSPOST,
     "Australia Post Standard Customer",
     Family::Postal,
     {10, 10, 4, 4},
     kNone,
     0,
     Gs1Data::None,
     kAustraliaPostHeights},
    {Symbology::AustraliaPostReplyPaid,
     "AustraliaPostReplyPaid",
     BARCODE_AUSREPLY,
     "Australia Post Reply Paid",
     Family::Postal,
     {10, 10, 4, 4},
     kNone,
     0,
     Gs1Data::None,
     kAustraliaPostHeights},
    {Symbology::AustraliaPostRouting,
     "AustraliaPostRouting",
     BARCODE_AUSROUTE,
     "Australia Post Routing",
     Family::Postal,
     {10, 10, 4, 4},
     kNone,
     0,
     Gs1Data::None,
     kAustraliaPostHeights},
    {Symbology::AustraliaPostRedirection,
     "AustraliaPostRedirection",
     BARCODE_AUSREDIRECT,
     "Australia Post Redirection",
     Family::Postal,
     {10, 10, 4, 4},
     kNone,
     0,
     Gs1Data::None,
     kAustraliaPostHeights},
    {Symbology::RoyalMail4State,
     "RoyalMail4State",
     BARCODE_RM4SCC,
     "Royal Mail 4-State Customer Code",
     Family::Postal,
     {4, 4, 4, 4},
     kNone,
     0,
     Gs1Data::None,
     kRoyalMailHeights},
    {Symbology::Mailmark,
     "Mailmark",
     BARCODE_MAILMARK,
     "Royal Mail Mailmark",
     Family::Postal,
     {4, 4, 4, 4},
     kNone,
     0,
     Gs1Data::None,
     kRoyalMailHeights},
    {Symbology::Kix,
     "Kix",
     BARCODE_KIX,
     "KIX",
     Family::Postal,
     {4, 4, 4, 4},
     kNone,
     0,
     Gs1Data::None,
     kRoyalMailHeights},
    {Symbology::JapanPost,
     "JapanPost",
     BARCODE_JAPANPOST,
     "Japan Post",
     Family::Postal,
     {4, 4, 4, 4},
     kNone,
     0,
     Gs1Data::None,
     kJapanPostHeights},
    {Symbology::UspsIntelligentMail,
     "UspsIntelligentMail",
     BARCODE_USPS_IMAIL,
     "USPS Intelligent Mail",
     Family::Postal,
     {5, 5, 2, 2},
     kNone,
     0,
     Gs1Data::None,
     kImailHeights},
    {Symbology::Daft, "Daft", BARCODE_DAFT, "DAFT", Family::Postal, {0, 0, 0, 0}, kNone, 0},
    {Symbology::PharmacodeTwoTrack,
     "PharmacodeTwoTrack",
     BARCODE_PHARMA_TWO,
     "Pharmacode Two-Track",
     Family::Postal,
     {6, 6, 0, 0},
     kNone,
     0,
     Gs1Data::None,
     kPharmacodeTwoTrackHeights},
    {Symbology::Code16K,
     "Code16K",
     BARCODE_CODE16K,
     "Code 16K",
     Family::BoundRows,
     {10, 1, 0, 0},
     kNone,
     0,
     Gs1Data::OnRequest},
    {Symbology::Code49,
     "Code49",
     BARCODE_CODE49,
     "Code 49",
     Family::BoundRows,
     {10, 1, 0, 0},
     kNone,
     0,
     Gs1Data::OnRequest},
    {Symbology::CodablockF,
     "CodablockF",
     BARCODE_CODABLOCKF,
     "Codablock-F",
     Family::BoundRows,
     {10, 10, 0, 0},
     kCodablock,
     0},
    {Symbology::HibcCodablockF,
     "HibcCodablockF",
     BARCODE_HIBC_BLOCKF,
     "HIBC Codablock-F",
     Family::BoundRows,
     {10, 10, 0, 0},
     kCodablock,
     0},
    {Symbology::Itf14,
     "Itf14",
     BARCODE_ITF14,
     "ITF-14",
     Family::BearerBox,
     {0, 0, 0, 0},
     kNone,
     64.1414},
    {Symbology::MaxiCode,
     "MaxiCode",
     BARCODE_MAXICODE,
     "MaxiCode",
     Family::Hexagons,
     {1, 1, 1, 1},
     kMaxiCode,
     0},
    {Symbology::DotCode,
     "DotCode",
     BARCODE_DOTCODE,
     "DotCode",
     Family::Dots,
     {3, 3, 3, 3},
     kDotCode,
     0,
     Gs1Data::OnRequest},
    {Symbology::Ultracode,
     "Ultracode",
     BARCODE_ULTRA,
     "Ultracode",
     Family::ColourMatrix,
     {1, 1, 1, 1},
     kUltracode,
     0,
     Gs1Data::OnRequest},
    {Symbology::Isbn, "Isbn", BARCODE_ISBNX, "ISBN", Family::Isbn, {11, 7, 0, 0}, kNone, 0},
};

// Walks the table from its start and returns the first row that the predicate accepts, or a null
// pointer if none does. The pointer leads into the constant table, so it stays valid for the whole
// run and is not the caller's to free. The cost grows with the position of the row, which is why
// the lookups come here only for keys outside the index.
template <typename Matches> const SymbologyRow* firstRow(Matches matches)
{
    for (const SymbologyRow& row : kSymbologies) {
        if (matches(row))
            return &row;
    }
    return nullptr;
}

// The first row of each key below kIndexed, looked up at once: a fresh barcode asks for its row
// several times, and scanning the long table for a row near its end touched the rows before it
// each time. Keys past it are scanned for.
constexpr int kIndexed = 256;
using RowIndex = std::array<const SymbologyRow*, kIndexed>;

// Runs once over the whole table and files each row under its key: a row with key 58 goes to slot
// 58. Rows whose key is negative or 256 and above are left out here, and indexedRow() finds those
// by scanning.
template <typename Key> RowIndex indexBy(Key key)
{
    // The braces set each slot to null. That null is both the sign of a free slot during the loop
    // and the answer for a key without a row afterwards.
    RowIndex index{};
    for (const SymbologyRow& row : kSymbologies) {
        const int k = key(row);
        // The range is checked before the slot is read, so a negative key never reaches the cast
        // to size_t. The last test keeps the earliest of several rows with one key, which is the
        // row that firstRow() would return as well.
        if (k >= 0 && k < kIndexed && !index[size_t(k)])
            index[size_t(k)] = &row;
    }
    return index;
}

// The key function must be the one the index was built with, or keys inside and outside the range
// would be matched against different fields. Keys 0 to 255 take one array read; -1 or 256 leads to
// a scan.
template <typename Key> const SymbologyRow* indexedRow(const RowIndex& index, int k, Key key)
{
    // A null slot is already the final answer here: indexBy() has seen the whole table, so
    // scanning again could find nothing.
    if (k >= 0 && k < kIndexed)
        return index[size_t(k)];
    return firstRow([&](const SymbologyRow& row) { return key(row) == k; });
}

int symbologyKey(const SymbologyRow& row)
{
    // The enum's numeric value is the key, so the order of the rows doesn't matter to the lookup.
    // A symbology with a value of 256 or more would still be found, only by the slower scan.
    return int(row.symbology);
}

// The key is libzint's own symbology number, the BARCODE_ constant of the row. It is independent
// of the enum's value, so the two kinds of key need separate indexes.
int zintKey(const SymbologyRow& row)
{
    return row.zint;
}
} // namespace

// The two pointers bound the table in the usual half-open way, the second standing one past the
// last row. Walking them gives the rows in the order they are written above, and nothing is
// copied.
SymbologyRows symbologyRows()
{
    return {std::begin(kSymbologies), std::end(kSymbologies)};
}

// Returns a null pointer for a value that no row carries, such as an integer cast to the enum, so
// a caller that can't rule this out must check before reading the row.
const SymbologyRow* rowOf(Symbology symbology)
{
    // Built on the first call and kept for the rest of the run. C++ makes the initialisation of a
    // local static safe against several threads arriving at once, and the index is constant
    // afterwards, so lookups need no lock.
    static const RowIndex index = indexBy(symbologyKey);
    return indexedRow(index, int(symbology), symbologyKey);
}

// Works like rowOf() with an index of its own. A number from libzint that the table doesn't list
// gives a null pointer, which familyOf() turns into Family::None.
const SymbologyRow* rowOfZint(int zint)
{
    static const RowIndex index = indexBy(zintKey);
    return indexedRow(index, zint, zintKey);
}

// Several families share a name, so the text can't be turned back into a family: Ean and Isbn both
// give "EAN", and the four composite families all give "composite". The strings are literals,
// which the caller must not free.
const char* familyName(Family family)
{
    // There is no default label, so a build that warns about unhandled enumerators can point out a
    // family added without a name.
    switch (family) {
    // Leaves the switch for the return at the end, which also answers for a value that matches no
    // enumerator.
    case Family::None:
        break;
    case Family::Linear:
        return "linear";
    case Family::Ean:
        return "EAN";
    // Both fall through to one name, although the table keeps them as separate families with
    // different quiet zones: 9 and 9 for UPC-A, 9 and 7 for UPC-E.
    case Family::UpcA:
    case Family::UpcE:
        return "UPC";
    case Family::Pdf417:
        return "PDF417";
    case Family::Matrix:
        return "matrix";
    case Family::DataBarStacked:
    case Family::DataBarMultiRow:
        return "stacked DataBar";
    case Family::EanComposite:
    case Family::LinearComposite:
    case Family::UpcComposite:
    case Family::StackedComposite:
        return "composite";
    case Family::Postal:
        return "postal";
    case Family::BoundRows:
        return "bound stacked";
    case Family::BearerBox:
        return "bearer bars";
    case Family::Hexagons:
        return "hexagons";
    case Family::Dots:
        return "dots";
    case Family::ColourMatrix:
        return "colour matrix";
    case Family::Isbn:
        return "EAN";
    }
    return "none";
}

// Splits the heights of whole bars into the heights of the symbol's rows, top row first, in the
// unit of the input, which is millimetres for the table's values. An empty result means that there
// are no fixed heights for this symbol, so callers must be ready for it.
FixedRowHeights postalRowHeights(const PostalHeights& h, int rows)
{
    // Written as a negated comparison so that NaN is turned away together with zero and negative
    // heights. A postal row without heights in the table, as DAFT's is, has nothing to split.
    if (!(h.full > 0))
        return {};
    // An ascender covers the top and middle rows and a descender the middle and bottom ones, so
    // each outer row is the full bar less the opposite bar. Australia Post gives 5.0 - 3.15 =
    // 1.85, then 1.3, then 1.85, which add up to 5.0 again. The sum holds only while ascender plus
    // descender equals full bar plus tracker, here 6.3 on both sides; new heights must keep to
    // that.
    if (rows == 3)
        return {3, {h.full - h.descender, h.tracker, h.full - h.ascender}};
    // With two rows the descender field holds the short bar, which fills the bottom row, and the
    // top row is what a tall bar adds. POSTNET's 3.175 and 1.27 mm give 1.905 and 1.27; Pharmacode
    // Two-Track's 8 and 4 give two tracks of 4. Ascender and tracker are not read here.
    if (rows == 2)
        return {2, {h.full - h.descender, h.descender}};
    // Any other number of rows gets the empty result even if the heights are known, since there is
    // no rule for dividing them.
    return {};
}

// Goes by libzint's number, not by the enum. An unknown number gives Family::None, for which
// familyName() returns "none", so the two can be chained without a null check.
Family familyOf(int zint)
{
    const SymbologyRow* row = rowOfZint(zint);
    return row ? row->family : Family::None;
}
