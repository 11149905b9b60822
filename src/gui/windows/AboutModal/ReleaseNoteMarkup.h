#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// An entry of the release notes as a view may show it. The notes come from the network in the mark-up
// of Qt's rich text; what an entry says, with its bold, italic and underlined words and its https
// links, is handed on in Qt's styled text, and nothing else of it: no pictures, colours, fonts, tables
// or addresses of other kinds, whose loading or look the notes' author would otherwise control.
// Shared by the client and the updater, which each build it into their own QML module.
class ReleaseNoteMarkup : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The entry in styled text: its words with their entities read, `<`, `>`, `&` and quotes written as
    // entities again, emphasis as <b>, <i> and <u>, breaks and paragraphs as <br>, a link as <a> only
    // when it leads to an https address (else its words alone).
    Q_INVOKABLE static QString toStyledText(const QString &entry);
};
