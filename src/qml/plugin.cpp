// SPDX-License-Identifier: BSD-3-Clause
// The QML module Varnel: import Varnel 1.0 (Qt 5), import Varnel (Qt 6).
#include "quickbarcode.h"

#include <QQmlExtensionPlugin>
#include <qqml.h>

class VarnelQmlPlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlExtensionInterface_iid)

public:
    void registerTypes(const char* uri) override
    {
        qmlRegisterType<VarnelQuickBarcode>(uri, 1, 0, "Barcode");
    }
};

#include "plugin.moc"
