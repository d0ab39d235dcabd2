// SPDX-License-Identifier: BSD-3-Clause
// The text of the field as a QR code, a Code 128 and an EAN-13, and in any symbology from the
// combo box. Runs with qmlscene (Qt 5) or qml (Qt 6), the module Varnel on the import path:
//   QML2_IMPORT_PATH=build/qml qmlscene examples/qml/barcodes.qml
//   QML_IMPORT_PATH=build-qt6/qml /usr/lib/qt6/bin/qml examples/qml/barcodes.qml
import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
import Varnel 1.0

Window {
    width: 720
    height: 520
    visible: true
    title: "varnel barcodes"
    color: "white"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12

        TextField {
            id: field
            objectName: "field"
            Layout.fillWidth: true
            text: "400638133393"
            placeholderText: "Text to encode"
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 160
            spacing: 12

            Barcode {
                objectName: "qr"
                Layout.fillWidth: true
                Layout.fillHeight: true
                symbology: Barcode.QrCode
                text: field.text
            }
            Barcode {
                objectName: "code128"
                Layout.fillWidth: true
                Layout.fillHeight: true
                symbology: Barcode.Code128
                text: field.text
            }
            Barcode {
                objectName: "ean13"
                Layout.fillWidth: true
                Layout.fillHeight: true
                symbology: Barcode.Ean
                text: field.text
            }
        }

        ComboBox {
            id: symbologies
            objectName: "symbologies"
            Layout.fillWidth: true
            model: chosen.symbologies()
            displayText: chosen.displayName(currentValue)
            delegate: ItemDelegate {
                width: symbologies.width
                text: chosen.displayName(modelData)
            }
        }

        Barcode {
            id: chosen
            objectName: "chosen"
            Layout.fillWidth: true
            Layout.fillHeight: true
            symbology: symbologies.currentIndex >= 0 ? symbologies.currentValue : Barcode.Code128
            text: field.text
        }

        Label {
            Layout.fillWidth: true
            text: chosen.valid ? "" : chosen.errorText
            color: "darkred"
        }
    }
}
