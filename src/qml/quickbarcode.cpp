// SPDX-License-Identifier: BSD-3-Clause
#include "quickbarcode.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QQuickWindow>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Drawing units a module for the implicit size of a barcode fitted to its item: small, and yet
// two device pixels a module, which every reader reads.
constexpr double kImplicitModuleWidth = 2;
constexpr double kMillimetresPerInch = 25.4;
// A screen that tells no resolution is taken at Qt's default one.
constexpr double kDefaultDotsPerInch = 96;

class DirectPaintNode;

// Whether a clip of one rectangle (whole pixels) holds all of rect as transform maps it; an item
// moved alone is mapped without QTransform's general mapping.
bool holdsWhole(const QRegion& clip, const QTransform& transform, const QRectF& rect)
{
    if (clip.rectCount() != 1)
        return false;
    const QRectF mapped = transform.type() <= QTransform::TxTranslate
                              ? rect.translated(transform.dx(), transform.dy())
                              : transform.mapRect(rect);
    const QRectF bounds(clip.boundingRect());
    return mapped.left() >= bounds.left() && mapped.top() >= bounds.top() &&
           mapped.right() <= bounds.right() && mapped.bottom() <= bounds.bottom();
}

// The nodes of one window that change in a frame, marked dirty together once the window has
// synchronised its items, so that they all take one choice of flags: where many changing barcodes
// cover most of the window, the software renderer's bookkeeping of their rectangles (a union of
// regions for each, which grows with the square of their count) costs more than repainting the
// whole window, which it does for nodes that tell no bounds.
class FrameChanges : public QObject
{
    Q_OBJECT

public:
    static FrameChanges* of(QQuickWindow* window)
    {
        auto* changes = window->findChild<FrameChanges*>(QString(), Qt::FindDirectChildrenOnly);
        return changes ? changes : new FrameChanges(window);
    }
    void add(DirectPaintNode* node, double area)
    {
        m_nodes.push_back(node);
        m_area += area;
    }
    void forget(const DirectPaintNode* node)
    {
        m_nodes.erase(std::remove(m_nodes.begin(), m_nodes.end(), node), m_nodes.end());
    }

private:
    explicit FrameChanges(QQuickWindow* window) : QObject(window), m_window(window)
    {
        connect(window, &QQuickWindow::afterSynchronizing, this, &FrameChanges::markDirty,
                Qt::DirectConnection);
    }
    void markDirty();

    // Fewer rectangles cost the renderer next to nothing; a whole repaint then paints at most
    // as much again as the changes.
    static constexpr size_t kManyNodes = 16;
    static constexpr double kWindowShare = 0.5;
    QQuickWindow* m_window;
    std::vector<DirectPaintNode*> m_nodes;
    double m_area = 0;
};

// The item painted straight into the window's painter as the software renderer renders the
// window: no pixmap of its own to clear, paint and blend into the window each time it changes.
class DirectPaintNode : public QSGRenderNode
{
public:
    DirectPaintNode(VarnelQuickBarcode* item, QQuickWindow* window)
        : m_item(item), m_window(window), m_changes(FrameChanges::of(window))
    {
    }
    ~DirectPaintNode() override
    {
        if (m_changes)
            m_changes->forget(this);
    }

    // How the item paints, told at each change.
    struct Painting {
        QRectF rect;
        // QQuickPaintedItem's fill colour, under the barcode.
        QColor fill;
        // Whether the fill or the barcode's background covers the whole rectangle.
        bool opaque;
        bool antialiasing;
        // Whether the symbol may reach past the rectangle.
        bool overflows;
    };
    void update(const Painting& painting)
    {
        m_painting = painting;
        if (m_changes)
            m_changes->add(this, painting.rect.width() * painting.rect.height());
        else
            markChanged(false);
    }
    // Bounded by its rectangle, or repainted with the whole window.
    void markChanged(bool wholeWindow)
    {
        m_flags = {};
        if (!wholeWindow)
            m_flags =
                m_painting.opaque ? BoundedRectRendering | OpaqueRendering : BoundedRectRendering;
        markDirty(DirtyMaterial);
    }
    RenderingFlags flags() const override { return m_flags; }
    QRectF rect() const override { return m_painting.rect; }
    StateFlags changedStates() const override { return {}; }

    void render(const RenderState* state) override
    {
        if (!m_item || !m_window)
            return;
        auto* painter = static_cast<QPainter*>(m_window->rendererInterface()->getResource(
            m_window, QSGRendererInterface::PainterResource));
        if (!painter)
            return;
        // The renderer's clip is in window coordinates, set before the item's transform; one
        // that holds the whole item clips nothing, and a fill without a clip is the faster.
        const QTransform transform = matrix()->toTransform();
        const QRegion* clip = state->clipRegion();
        if (clip && !clip->isEmpty() && !holdsWhole(*clip, transform, m_painting.rect))
            painter->setClipRegion(*clip, Qt::ReplaceClip);
        else
            painter->setClipping(false);
        painter->setTransform(transform);
        if (m_painting.overflows)
            painter->setClipRect(m_painting.rect, Qt::IntersectClip);
        painter->setOpacity(inheritedOpacity());
        // The renderer smooths its own painting; the item's antialiasing property says for it.
        painter->setRenderHint(QPainter::Antialiasing, m_painting.antialiasing);
        if (m_painting.fill.alpha() > 0)
            painter->fillRect(m_painting.rect, m_painting.fill);
        m_item->paint(painter);
    }

private:
    QPointer<VarnelQuickBarcode> m_item;
    QPointer<QQuickWindow> m_window;
    QPointer<FrameChanges> m_changes;
    Painting m_painting{};
    RenderingFlags m_flags;
};

void FrameChanges::markDirty()
{
    const bool wholeWindow = m_nodes.size() >= kManyNodes &&
                             m_area >= kWindowShare * m_window->width() * m_window->height();
    for (DirectPaintNode* node : m_nodes)
        node->markChanged(wholeWindow);
    m_nodes.clear();
    m_area = 0;
}
} // namespace

VarnelQuickBarcode::VarnelQuickBarcode(QQuickItem* parent) : QQuickPaintedItem(parent) {}

// Text is read in the item's data mode, so that the order in which QML sets text and dataMode
// does not matter.
void VarnelQuickBarcode::setText(const QString& text)
{
    if (text == this->text())
        return;
    switch (dataMode()) {
    case VarnelBarcode::DataMode::Gs1:
        setContent(VarnelBarcode::DataMode::Gs1, text.toUtf8());
        break;
    case VarnelBarcode::DataMode::Bytes:
        setContent(VarnelBarcode::DataMode::Bytes, text.toUtf8());
        break;
    case VarnelBarcode::DataMode::Text:
        setContent(VarnelBarcode::DataMode::Text, QByteArray(), text);
        break;
    }
}

void VarnelQuickBarcode::setData(const QByteArray& data)
{
    if (data == m_barcode.data())
        return;
    setContent(dataMode() == VarnelBarcode::DataMode::Gs1 ? VarnelBarcode::DataMode::Gs1
                                                          : VarnelBarcode::DataMode::Bytes,
               data);
}

// The content read anew in another mode.
void VarnelQuickBarcode::setDataMode(VarnelBarcode::DataMode mode)
{
    if (mode == dataMode())
        return;
    setContent(mode, m_barcode.data(), text());
}

// The content in a mode, from bytes or (for text, which may hold what UTF-8 cannot) from text; the
// text is the data decoded: one changes with the other.
void VarnelQuickBarcode::setContent(VarnelBarcode::DataMode mode, const QByteArray& content,
                                    const QString& text)
{
    const QByteArray before = m_barcode.data();
    const VarnelBarcode::DataMode beforeMode = dataMode();
    switch (mode) {
    case VarnelBarcode::DataMode::Text:
        m_barcode.setText(text);
        m_text = text;
        break;
    case VarnelBarcode::DataMode::Bytes:
        m_barcode.setData(content);
        m_text = QString();
        break;
    case VarnelBarcode::DataMode::Gs1:
        m_barcode.setGs1Data(QString::fromUtf8(content));
        m_text = QString();
        break;
    }
    if (m_barcode.data() != before) {
        Q_EMIT textChanged();
        Q_EMIT dataChanged();
    }
    if (dataMode() != beforeMode)
        Q_EMIT dataModeChanged();
    refresh();
}

void VarnelQuickBarcode::setStructuredAppendIndex(int index)
{
    setStructuredAppend(index, structuredAppendCount(), structuredAppendId());
}

void VarnelQuickBarcode::setStructuredAppendCount(int count)
{
    setStructuredAppend(structuredAppendIndex(), count, structuredAppendId());
}

void VarnelQuickBarcode::setStructuredAppendId(const QString& id)
{
    setStructuredAppend(structuredAppendIndex(), structuredAppendCount(), id);
}

// The three parts of a structured append are set together; the barcode tells them out of range.
void VarnelQuickBarcode::setStructuredAppend(int index, int count, const QString& id)
{
    if (index == structuredAppendIndex() && count == structuredAppendCount() &&
        id == structuredAppendId())
        return;
    m_barcode.setStructuredAppend(index, count, id);
    Q_EMIT structuredAppendChanged();
    refresh();
}

void VarnelQuickBarcode::setQuietZone(bool enabled)
{
    change(&VarnelBarcode::isQuietZoneEnabled, &VarnelBarcode::setQuietZoneEnabled, enabled,
           &VarnelQuickBarcode::quietZoneChanged);
}

void VarnelQuickBarcode::setModuleWidth(double moduleWidth)
{
    // Not finite or below 0 fits, as 0 does.
    moduleWidth = std::isfinite(moduleWidth) && moduleWidth > 0 ? moduleWidth : 0;
    if (moduleWidth == m_moduleWidth)
        return;
    m_moduleWidth = moduleWidth;
    Q_EMIT moduleWidthChanged();
    refresh();
}

void VarnelQuickBarcode::setModuleWidthMM(double moduleWidthMM)
{
    moduleWidthMM = std::isfinite(moduleWidthMM) && moduleWidthMM > 0 ? moduleWidthMM : 0;
    if (moduleWidthMM == m_moduleWidthMM)
        return;
    m_moduleWidthMM = moduleWidthMM;
    Q_EMIT moduleWidthMMChanged();
    refresh();
}

// Drawing units an inch on the window's screen.
double VarnelQuickBarcode::screenDotsPerInch() const
{
    const QScreen* screen = window() ? window()->screen() : QGuiApplication::primaryScreen();
    return screen && screen->physicalDotsPerInch() > 0 ? screen->physicalDotsPerInch()
                                                       : kDefaultDotsPerInch;
}

// The module width the item paints at, in drawing units; 0 when it fits the symbol to its size.
double VarnelQuickBarcode::paintedModuleWidth() const
{
    if (m_moduleWidthMM > 0)
        return m_moduleWidthMM * screenDotsPerInch() / kMillimetresPerInch;
    return m_moduleWidth;
}

// The symbol's size at module width m; in millimetres, postal bars are their standard's height
// on the screen.
QSizeF VarnelQuickBarcode::naturalSize(double m) const
{
    return m_moduleWidthMM > 0 ? m_barcode.naturalSize(m, screenDotsPerInch())
                               : m_barcode.naturalSize(m);
}

// After a change: the barcode encodes (once), the item takes its natural size as its implicit
// size, tells whether it is valid and repaints.
void VarnelQuickBarcode::refresh()
{
    // Painted straight into the window, the item keeps no texture whose changed part
    // QQuickPaintedItem would have to track.
    if (m_paintsDirectly)
        QQuickItem::update();
    else
        QQuickPaintedItem::update();
    if (!isComponentComplete())
        return;
    const double m = paintedModuleWidth();
    const QSizeF natural = m > 0 ? naturalSize(m) : m_barcode.naturalSize(kImplicitModuleWidth);
    setImplicitSize(natural.width(), natural.height());
    const bool valid = m_barcode.isValid();
    const QString error = m_barcode.errorText();
    if (valid != m_valid) {
        m_valid = valid;
        Q_EMIT validChanged();
    }
    if (error != m_errorText) {
        m_errorText = error;
        Q_EMIT errorTextChanged();
    }
}

void VarnelQuickBarcode::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    refresh();
}

// Millimetres follow the window's screen.
void VarnelQuickBarcode::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    // The item's nodes go with the window it leaves.
    m_paintsDirectly = false;
    disconnect(m_screenConnection);
    if (value.window)
        m_screenConnection = connect(value.window, &QWindow::screenChanged, this, [this] {
            if (m_moduleWidthMM > 0)
                refresh();
        });
    if (m_moduleWidthMM > 0)
        refresh();
}

QVariantList VarnelQuickBarcode::symbologies() const
{
    QVariantList list;
    for (VarnelBarcode::Symbology s : VarnelBarcode::symbologies())
        list.append(int(s));
    return list;
}

QString VarnelQuickBarcode::displayName(int symbology) const
{
    return VarnelBarcode::displayName(VarnelBarcode::Symbology(symbology));
}

void VarnelQuickBarcode::paint(QPainter* painter)
{
    const QRectF area(0, 0, width(), height());
    const double m = paintedModuleWidth();
    if (!(m > 0)) {
        m_barcode.paint(painter, area);
        return;
    }
    painter->fillRect(area, m_barcode.backgroundColor());
    const QSizeF natural = naturalSize(m);
    const QPointF topLeft = area.center() - QPointF(natural.width(), natural.height()) / 2;
    if (m_moduleWidthMM > 0)
        m_barcode.paint(painter, topLeft, m, screenDotsPerInch());
    else
        m_barcode.paint(painter, topLeft, m);
}

bool VarnelQuickBarcode::rendersInSoftware() const
{
    const QQuickWindow* w = window();
    return w && w->rendererInterface() &&
           w->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
}

// The software renderer renders on the item's thread (unless threaded), where the node may read
// the item as it renders; other renderers take the painted item's texture.
bool VarnelQuickBarcode::paintsDirectly(const QSGNode* oldNode) const
{
    if (oldNode)
        return oldNode->type() == QSGNode::RenderNodeType;
    return rendersInSoftware() && QThread::currentThread() == thread();
}

QSGNode* VarnelQuickBarcode::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data)
{
    m_paintsDirectly = paintsDirectly(oldNode);
    if (!m_paintsDirectly)
        return QQuickPaintedItem::updatePaintNode(oldNode, data);
    if (!(width() > 0) || !(height() > 0)) {
        delete oldNode;
        return nullptr;
    }
    auto* node = static_cast<DirectPaintNode*>(oldNode);
    if (!node)
        node = new DirectPaintNode(this, window());
    // At a module width of its own the symbol may be larger than the item, which clips it.
    const QColor fill = fillColor().isValid() ? fillColor() : QColor(Qt::transparent);
    node->update({QRectF(0, 0, width(), height()), fill,
                  fill.alpha() == 255 || m_barcode.backgroundColor().alpha() == 255, antialiasing(),
                  paintedModuleWidth() > 0});
    return node;
}

// Painted straight into the window, the item has no texture of its own: layers render it.
bool VarnelQuickBarcode::isTextureProvider() const
{
    return !rendersInSoftware() && QQuickPaintedItem::isTextureProvider();
}

QSGTextureProvider* VarnelQuickBarcode::textureProvider() const
{
    return rendersInSoftware() ? nullptr : QQuickPaintedItem::textureProvider();
}

#include "quickbarcode.moc"
