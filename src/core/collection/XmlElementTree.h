#pragma once

#include <QSet>
#include <QString>
#include <QVector>
#include <functional>
#include <utility>

// One element of another program's file with everything inside it, as plain values, so a reader
// of the file's format needs no XML library of its own.
struct XmlElement
{
    QString name; // without a namespace prefix
    QVector<std::pair<QString, QString>> attributes;
    QString text; // the element's own text, its children's left out
    QVector<XmlElement> children;

    QString Attribute(const QString &attribute) const;
    // The first child of that name, or null.
    const XmlElement *Child(const QString &childName) const;
    // The first child's text trimmed; empty when there is none.
    QString ChildText(const QString &childName) const;
};

// Reads a collection file as a stream, with the program's hardened XML settings (no network, no
// external entities or DTD): onHead gets the root element and every element named in heads
// without their children (which are read on); every element named in wholes, at any depth, goes
// to take whole, and nothing inside it is looked at again. Only one such element is in memory at
// a time. Each may say stop. False, with the reason in error, when the file cannot be read or is
// not well formed (a file cut short, say); false when keepGoing or a taker said stop.
bool ReadXmlElements(const QString &path, const QSet<QString> &heads, const QSet<QString> &wholes,
                     const std::function<bool(const XmlElement &head)> &onHead,
                     const std::function<bool(const XmlElement &element)> &take, QString *error,
                     const std::function<bool()> &keepGoing = {});
