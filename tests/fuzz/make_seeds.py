#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""Writes the seed corpus of fuzz_wrapper: real symbols of every family with ordinary settings.

Each seed is laid out as FuzzedDataProvider reads it: strings from the front, every other value
from the back, in the order in which fuzz_wrapper.cpp consumes them. Change both together.
Run: tests/fuzz/make_seeds.py tests/fuzz/corpus
"""
import os
import struct
import sys

LISTED = [2, 3, 4, 6, 7, 8, 16, 20, 29, 30, 31, 32, 47, 60, 72, 86, 98, 99, 13, 34, 37, 55, 56,
          84, 106, 108, 58, 71, 92, 97, 102, 104, 112, 128, 79, 80, 81, 130, 131, 132, 133, 134,
          135, 136, 137, 138, 139, 25, 57, 115, 141, 116,
          # appended with the symbologies beyond the first 47
          1, 9, 18, 21, 22, 28, 49, 50, 51, 52, 73, 75, 77, 87, 96, 129, 140, 146, 142, 143, 145,
          40, 82, 54, 63, 66, 67, 68, 70, 121, 90, 76, 85, 93, 53, 23, 24, 74, 110, 89, 144, 69, 14,
          35, 38]
INPUT_MODES = [0, 1, 2, 8, 9, 18, 34, 129]
REALS = [0.0, -0.0, float("nan"), float("inf"), float("-inf"), 1e300, -1e300, 1e-300, 3e7, 1.0]
PIXEL_SIZES = [1, 2, 7, 15, 40]


class Seed:
    def __init__(self):
        self.head = bytearray()
        self.tail = bytearray()  # in consumption order

    def integral(self, value, low, high):
        span = high - low
        count = 0
        while count < 4 and (span >> (8 * count)) > 0:
            count += 1
        offset = value - low
        for i in reversed(range(count)):
            self.tail.append((offset >> (8 * i)) & 0xFF)

    def boolean(self, value):
        self.integral(1 if value else 0, 0, 255)

    def pick(self, values, value):
        self.integral(values.index(value), 0, len(values) - 1)

    def string(self, data):
        self.head += data.replace(b"\\", b"\\\\") + b"\\ "

    def interesting_int(self, value):
        if -2 <= value <= 40:
            self.integral(0, 0, 3)
            self.integral(value, -2, 40)
        else:
            self.integral(2, 0, 3)
            self.tail += struct.pack(">I", value & 0xFFFFFFFF)

    def interesting_real(self, value):
        listed = [i for i, r in enumerate(REALS) if repr(r) == repr(value)]
        if listed:
            self.integral(1, 0, 3)
            self.integral(listed[0], 0, len(REALS) - 1)
        else:
            assert -50.0 <= value <= 500.0, value
            self.integral(0, 0, 3)
            probability = (value + 50.0) / 550.0
            self.tail += struct.pack(">Q", round(probability * (2**64 - 1)))

    def bytes(self):
        return bytes(self.head) + bytes(reversed(self.tail))


ECIS = [0, 3, 4, 26, 899]
# The class's data modes after the wrapper's part: the enum's value of the symbology, the content
# as GS1 data (0), text (1) or bytes (2), and the data mode settings.
MODES = dict(symbology=20, kind=0, checks=True, gs=False, escape=False, init=False, fast=False,
             eci=0, index=0, count=0, id=b"", module=2.0)

# The typed options, last of all: the class's symbology among TYPED, its primary message, the
# options in the order the fuzzer sets them, and the module width.
TYPED = ["MaxiCode", "DotCode", "Ultracode", "HanXin", "GridMatrix", "CodeOne", "Rmqr",
         "CodablockF", "HibcCodablockF", "ChannelCode", "Code11", "Codabar", "Code16K", "Code49",
         "Itf14"]
TYPED_NUMBERS = ["maxi_mode", "dot_columns", "ultra_level", "hanxin_version", "hanxin_level",
                 "grid_version", "grid_level", "code_one_version", "rmqr_version",
                 "codablock_columns", "codablock_rows", "channels", "code11_digits", "rmqr_level"]
TYPED_DEFAULTS = dict(primary=b"", code11_digits=2, codabar=False, boundary=True, module=2.0)


def seed(symbology, data, primary=b"", fit=(300.0, 200.0), card=False, modes=None, typed=None,
         **given):
    s = dict(input_mode=1, module=0.0, bars=0.0, gap=0.0, guards=10.0, text=True, marks=False,
             ean=3, row_ratio=3, pdf_columns=0, pdf_level=0, mqr_version=0, mqr_level=0,
             qr_version=0, qr_level=1, aztec_level=0, aztec_size=0, dm_size=0, dm_shape=0,
             composite=0, composite_ratio=3, separator_ratio=1, databar_columns=0, code39=0,
             msi=0, pixels=15, image=(64, 48))
    s.update(given)
    out = Seed()
    out.boolean(True)
    out.pick(LISTED, symbology)
    out.boolean(True)
    out.pick(INPUT_MODES, s["input_mode"])
    out.string(data)
    out.string(primary)
    for key in ("module", "bars", "gap", "guards"):
        out.interesting_real(s[key])
    out.boolean(s["text"])
    out.boolean(s["marks"])
    for key in ("ean", "row_ratio", "pdf_columns", "pdf_level", "mqr_version", "mqr_level",
                "qr_version", "qr_level", "aztec_level", "aztec_size", "dm_size", "dm_shape",
                "composite", "composite_ratio", "separator_ratio", "databar_columns", "code39",
                "msi"):
        out.interesting_int(s[key])
    out.pick(PIXEL_SIZES, s["pixels"])
    out.boolean(True)  # fit
    out.interesting_real(fit[0])
    out.interesting_real(fit[1])
    out.boolean(False)  # keep encoding afresh
    out.integral(s["image"][0], 1, 64)
    out.integral(s["image"][1], 1, 64)
    out.boolean(True)  # render into the whole image
    out.interesting_int(0)
    out.interesting_int(0)
    out.boolean(card)
    if card:
        out.integral(48, 0, 48)
        out.integral(48, 0, 48)
        out.boolean(True)  # as UTF-8
    if modes is not None:
        m = dict(MODES)
        m.update(modes)
        out.boolean(False)  # no barcode of the first symbologies
        out.boolean(True)
        out.integral(m["symbology"], -1, 100)
        out.integral(m["kind"], 0, 2)
        for key in ("checks", "gs", "escape", "init", "fast"):
            out.boolean(m[key])
        out.boolean(True)
        out.pick(ECIS, m["eci"])
        out.interesting_int(m["index"])
        out.interesting_int(m["count"])
        out.string(m["id"])
        out.interesting_real(m["module"])
    if typed is not None:
        t = dict(TYPED_DEFAULTS)
        t.update(typed)
        if modes is None:
            out.boolean(False)  # no barcode of the first symbologies
            out.boolean(False)  # no data modes
        out.boolean(True)
        out.pick(TYPED, t["symbology"])
        out.string(t["primary"])
        for key in TYPED_NUMBERS:
            out.interesting_int(t.get(key, 0))
        out.boolean(t["codabar"])
        out.boolean(t["boundary"])
        out.interesting_real(t["module"])
    return out.bytes()


VCARD = b"BEGIN:VCARD\nVERSION:4.0\nFN:Ada Lovelace\nTEL:+44-20-0000\nEND:VCARD\n"
CC = b"[21]A12345678"
SEEDS = {
    "qr-vcard": seed(58, VCARD, card=True),
    "qr-utf8": seed(58, "Grüße, 日本".encode(), card=True),
    "qr-version-level": seed(58, b"varnel", qr_version=5, qr_level=4),
    "hibc-qr": seed(104, b"A123BJC5D6E71"),
    "micro-qr": seed(97, b"12345", mqr_version=2, mqr_level=1),
    "data-matrix-square": seed(71, b"varnel data matrix", dm_shape=100),
    "hibc-dm": seed(102, b"A123BJC5D6E71"),
    "aztec": seed(92, b"varnel aztec", aztec_level=2),
    "aztec-rune": seed(128, b"25"),
    "code128": seed(20, b"varnel-0123"),
    "code128-wide-text": seed(20, b"1", fit=(20.0, 100.0), gap=1.0),
    "code128b-no-text": seed(60, b"abc", text=False),
    "code39-check": seed(8, b"CODE39", code39=1),
    "msi-check": seed(47, b"123456", msi=2),
    "c25-inter": seed(3, b"1234567890"),
    "telepen": seed(32, b"Telepen"),
    "plessey": seed(86, b"12AB"),
    "gs1-128": seed(16, b"[01]12345678901231", input_mode=2),
    "ean14": seed(72, b"1234567890123"),
    "hibc-39": seed(99, b"A123BJC5D6E71"),
    "databar": seed(29, b"1234567890123"),
    "databar-limited": seed(30, b"1234567890123"),
    "databar-expanded": seed(31, b"[01]12345678901231[10]ABC123"),
    "ean13": seed(13, b"123456789012"),
    "ean13-marks": seed(13, b"123456789012", marks=True),
    "ean8-marks": seed(13, b"1234567", ean=2, marks=True),
    "ean5": seed(13, b"12345", ean=1),
    "ean2": seed(13, b"12", ean=0),
    "ean13-no-text": seed(13, b"123456789012", text=False),
    "upca": seed(34, b"12345678901"),
    "upce": seed(37, b"1234567"),
    "pdf417": seed(55, b"varnel pdf417", pdf_columns=3, pdf_level=2),
    "pdf417-truncated": seed(56, b"varnel"),
    "micro-pdf417": seed(84, b"varnel micro"),
    "hibc-pdf": seed(106, b"A123BJC5D6E71"),
    "hibc-micro-pdf": seed(108, b"A123BJC5D6E71"),
    "databar-stacked": seed(79, b"1234567890123"),
    "databar-stacked-omni": seed(80, b"1234567890123"),
    "expanded-stacked": seed(81, b"[01]12345678901231[10]ABC123[21]XYZ", databar_columns=2),
    "ean13-composite": seed(130, CC, b"123456789012"),
    "ean8-composite": seed(130, CC, b"1234567", ean=2),
    "gs1-128-composite": seed(131, CC, b"[01]12345678901231"),
    "gs1-128-composite-c": seed(131, CC, b"[01]12345678901231", composite=3),
    "databar-composite": seed(132, CC, b"1234567890123"),
    "databar-limited-composite": seed(133, CC, b"1234567890123"),
    "expanded-composite": seed(134, CC, b"[01]12345678901231"),
    "upca-composite": seed(135, CC, b"12345678901"),
    "upce-composite": seed(136, CC, b"1234567"),
    "stacked-composite": seed(137, CC, b"1234567890123"),
    "stacked-omni-composite": seed(138, CC, b"1234567890123"),
    "expanded-stacked-composite": seed(139, CC, b"[01]12345678901231", databar_columns=2),
    "unpainted-family": seed(57, b"12345"),
    "refused-data": seed(13, b"ABC"),
    "module-nan": seed(58, b"varnel", fit=(float("nan"), float("nan"))),
    "module-huge": seed(20, b"varnel", fit=(1e300, 1e300)),
    "tiny-font": seed(20, b"varnel", pixels=1),
    "gs1-data-matrix": seed(71, b"[01]09506000134352[17]261231[10]ABC", input_mode=2,
                            modes=dict(symbology=20)),
    "gs1-qr-parentheses": seed(58, b"(01)09506000134352(17)261231", modes=dict(symbology=18)),
    "gs1-unchecked": seed(71, b"[89]1[17]261331", modes=dict(symbology=20, checks=False)),
    "gs1-separator-fast": seed(71, b"[01]09506000134352[10]A[21]B",
                               modes=dict(symbology=20, gs=True, fast=True)),
    "eci-structured-append": seed(58, "Grüße".encode(),
                                  modes=dict(symbology=18, kind=1, eci=26, index=2, count=3,
                                             id=b"17")),
    "escape-reader-init": seed(71, b"\\x41\\d066", modes=dict(kind=1, escape=True, init=True)),
    "ean13-check-digit": seed(13, b"4006381333931", modes=dict(symbology=6, kind=1)),
    "maxicode-mode-2": seed(57, b"varnel maxicode",
                            typed=dict(symbology="MaxiCode", primary=b"152382802840001",
                                       maxi_mode=2)),
    "codablock-rows-no-boundary": seed(74, b"varnel codablock",
                                       typed=dict(symbology="CodablockF", codablock_rows=3,
                                                  boundary=False)),
    "rmqr-version-high": seed(145, b"varnel", typed=dict(symbology="Rmqr", rmqr_version=12,
                                                         rmqr_level=4)),
    "dotcode-columns": seed(115, b"varnel dotcode", typed=dict(symbology="DotCode",
                                                               dot_columns=13)),
}


def main():
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus")
    os.makedirs(target, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(target, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
