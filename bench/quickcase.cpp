// SPDX-License-Identifier: BSD-3-Clause
#include "quickcase.h"

#include "quickbarcode.h"
#include "rounds.h"
#include "varnelbarcode.h"
#include "zintcalls.h"

#include <QCoreApplication>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <qqml.h>
#include <vector>

namespace
{
constexpr int kItems = 200;
const char kCaseName[] = "qml 200 items a frame";

// Sizes and symbologies vary with the index; the text with the index and the frame.
const QByteArray kWindowQml = R"(
import QtQuick 2.15
import Varnel 1.0
Grid {
    columns: 20
    spacing: 4
    Repeater {
        model: 200
        Barcode {
            width: 72 + (index % 4) * 8
            height: 64 + (index % 3) * 8
            symbology: [Barcode.QrCode, Barcode.DataMatrix, Barcode.Aztec][index % 3]
        }
    }
}
)";

QString textOf(int index, int frame)
{
    return QStringLiteral("varnel %1 %2").arg(index).arg(frame);
}

// The window and its items, made once.
struct QuickScene {
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    std::vector<QQuickItem*> items;
    int frame = 0;
    bool swapped = false;
    QMetaProperty textProperty;

    QuickScene()
    {
        QQmlComponent component(&engine);
        component.setData(kWindowQml, QUrl(QStringLiteral("file:///bench.qml")));
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!root) {
            std::fprintf(stderr, "varnel-bench: %s\n", qUtf8Printable(component.errorString()));
            return;
        }
        root->setParentItem(window.contentItem());
        window.setColor(Qt::white);
        for (QQuickItem* child : root->childItems())
            if (qobject_cast<VarnelQuickBarcode*>(child))
                items.push_back(child);
        const QMetaObject& meta = VarnelQuickBarcode::staticMetaObject;
        textProperty = meta.property(meta.indexOfProperty("text"));
        for (size_t i = 0; i < items.size(); ++i)
            textProperty.write(items[i], textOf(int(i), frame));
        // The grid lays its items out when the window polishes it; the window then takes its size.
        QObject::connect(&window, &QQuickWindow::frameSwapped, [this] { swapped = true; });
        window.resize(1, 1);
        window.show();
        while (!window.isExposed() || root->width() <= 0)
            QCoreApplication::processEvents();
        window.resize(root->size().toSize());
        render();
    }

    // The window's render loop renders the scene into its backing store, as it shows a frame.
    void render()
    {
        swapped = false;
        window.update();
        while (!swapped)
            QCoreApplication::processEvents();
    }

    // One frame: new content in every item, written to its text property through the meta-object
    // as a QML assignment is, and made by the same C++ as the floor's (a binding would add the
    // JavaScript engine's evaluation, which is the application's cost, not the item's); then the
    // window rendered and flushed.
    void nextFrame()
    {
        ++frame;
        for (size_t i = 0; i < items.size(); ++i)
            textProperty.write(items[i], textOf(int(i), frame));
        render();
    }

    QImage shown() { return window.screen()->grabWindow(window.winId()).toImage(); }
};
QuickScene& scene()
{
    static QuickScene s;
    return s;
}

// The floor: the items' barcodes, changed as the items are and painted into images of their
// sizes.
struct QuickFloor {
    std::vector<VarnelBarcode> barcodes;
    std::vector<QImage> images;
    int frame = 0;

    QuickFloor()
    {
        for (const QQuickItem* item : scene().items) {
            barcodes.emplace_back(item->property("symbology").value<VarnelBarcode::Symbology>());
            images.emplace_back(item->size().toSize(), QImage::Format_ARGB32_Premultiplied);
        }
    }

    void nextFrame()
    {
        ++frame;
        for (size_t i = 0; i < barcodes.size(); ++i) {
            barcodes[i].setText(textOf(int(i), frame));
            QPainter painter(&images[i]);
            barcodes[i].paint(&painter, QRectF(QPointF(), images[i].size()));
        }
    }
};

QuickFloor& quickFloor()
{
    static QuickFloor f;
    return f;
}

// A turn of the rounds: some ten frames, so that the window's frames follow one another as they
// do on screen.
constexpr double kTurnSeconds = 0.05;

// What each contender did, for its encodes a frame.
struct Frames {
    long long frames = 0;
    long long encodes = 0;
};
std::map<std::string, Frames> framesDone;

// A frame of a scene made on first use, counting itself and its encodes (not the scene's).
template <typename Scene> std::function<void()> counted(const std::string& name, Scene& (*scene)())
{
    Frames* done = &framesDone[name];
    return [done, scene] {
        Scene& s = scene();
        const int before = ZintCalls::encodes;
        s.nextFrame();
        done->encodes += ZintCalls::encodes - before;
        ++done->frames;
    };
}

double encodesAFrame(const std::string& name)
{
    const Frames& done = framesDone[name];
    return done.frames ? double(done.encodes) / double(done.frames) : 0;
}
} // namespace

// The case and its floor take turns in rounds, as the other cases do, so that load on the machine
// falls on both alike.
void registerQuickCase(int iterations)
{
    QQuickWindow::setSceneGraphBackend(QStringLiteral("software"));
    // A frame as soon as the window asks for one, not after the platform's idle time.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    qmlRegisterType<VarnelQuickBarcode>("Varnel", 1, 0, "Barcode");
    const std::string floor = std::string(kCaseName) + "/floor";
    registerContenders(
        kCaseName, {{kCaseName, counted(kCaseName, scene)}, {floor, counted(floor, quickFloor)}},
        iterations, kTurnSeconds);
}

void printQuickTable(const std::map<std::string, double>& microseconds)
{
    const std::string name = kCaseName;
    const auto time = microseconds.find(name);
    const auto floor = microseconds.find(name + "/floor");
    if (time == microseconds.end() || floor == microseconds.end())
        return;
    std::printf("\nQML Barcode items, software backend, a frame of %d changed items (us), the "
                "fastest of rounds in turn; ratio of the fastest, and median of the rounds' "
                "ratios:\n",
                kItems);
    std::printf("%-26s %9s %9s %7s %7s %14s\n", "case", "time", "floor", "ratio", "median",
                "encodes/frame");
    std::printf("%-26s %9.1f %9.1f %7.2f %7s %14.1f\n", name.c_str(), time->second, floor->second,
                time->second / floor->second, pairedRatioText(floor->first).c_str(),
                encodesAFrame(name));
}

QStringList quickCaseFaults()
{
    QStringList faults;
    QuickScene& s = scene();
    if (int(s.items.size()) != kItems)
        return {QStringLiteral("qml: %1 items, not %2").arg(s.items.size()).arg(kItems)};
    s.nextFrame();
    constexpr int kFrames = 3;
    const int before = ZintCalls::encodes;
    for (int i = 0; i < kFrames; ++i)
        s.nextFrame();
    const int encodes = ZintCalls::encodes - before;
    if (encodes != kFrames * kItems)
        faults << QStringLiteral("qml: %1 encodes in %2 frames of %3 changed items")
                      .arg(encodes)
                      .arg(kFrames)
                      .arg(kItems);
    QuickFloor& f = quickFloor();
    while (f.frame < s.frame)
        f.nextFrame();
    const QImage shown = s.shown().convertToFormat(QImage::Format_ARGB32);
    for (int i = 0; i < kItems; ++i) {
        const QQuickItem* item = s.items[size_t(i)];
        if (!item->property("valid").toBool())
            faults << QStringLiteral("qml: item %1 is not valid").arg(i);
        const QRect area(item->mapToScene(QPointF()).toPoint(), item->size().toSize());
        if (shown.copy(area) != f.images[size_t(i)].convertToFormat(QImage::Format_ARGB32))
            faults << QStringLiteral("qml: item %1 shows other pixels than the floor").arg(i) +
                          QStringLiteral(" %1,%2 %3x%4 in %5x%6")
                              .arg(area.x())
                              .arg(area.y())
                              .arg(area.width())
                              .arg(area.height())
                              .arg(shown.width())
                              .arg(shown.height());
    }
    return faults;
}
