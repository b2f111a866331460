/*
 * Streams an XML file through libxml2's reader and hands selected elements to callbacks as plain
 * XmlElement values. ReadXmlElements decides at each start tag whether to report a head, expand a
 * whole subtree or read on, and Convert copies the libxml2 nodes into Qt strings. The copies own
 * their data, so a callback may keep them after the reader has moved on.
 */
#include "collection/XmlElementTree.h"

#include "output/XslEnvironment.h"

#include <libxml/tree.h>
#include <libxml/xmlreader.h>

namespace {

QString Utf8(const xmlChar *text)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(text));
}

// Copies a node and, on request, its subtree by recursion. Without children the text stays empty
// too, because text is held in child nodes.
XmlElement Convert(xmlNodePtr node, bool withChildren)
{
    XmlElement element;
    element.name = Utf8(node->name);
    for (xmlAttrPtr attribute = node->properties; attribute; attribute = attribute->next) {
        // libxml2 allocates this string for the caller, so it has to be freed once it is copied.
        xmlChar *value = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(attribute));
        element.attributes.append({Utf8(attribute->name), Utf8(value)});
        xmlFree(value);
    }
    if (!withChildren)
        return element;
    for (xmlNodePtr child = node->children; child; child = child->next) {
        // Text pieces around child elements are run together: "a<b>x</b>c" gives the text "ac" and
        // one child.
        if (child->type == XML_ELEMENT_NODE)
            element.children.append(Convert(child, true));
        else if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
            element.text += Utf8(child->content);
    }
    return element;
}

} // namespace

// A missing attribute and an empty one both give an empty string.
QString XmlElement::Attribute(const QString &attribute) const
{
    for (const auto &[key, value] : attributes) {
        if (key == attribute)
            return value;
    }
    return QString();
}

const XmlElement *XmlElement::Child(const QString &childName) const
{
    for (const XmlElement &child : children) {
        if (child.name == childName)
            return &child;
    }
    return nullptr;
}

QString XmlElement::ChildText(const QString &childName) const
{
    const XmlElement *child = Child(childName);
    return child ? child->text.trimmed() : QString();
}

bool ReadXmlElements(const QString &path, const QSet<QString> &heads, const QSet<QString> &wholes,
                     const std::function<bool(const XmlElement &head)> &onHead,
                     const std::function<bool(const XmlElement &element)> &take, QString *error,
                     const std::function<bool()> &keepGoing)
{
    XslEnvironment::Prepare();
    // The capture must exist before reading starts, so that the parser's messages are there for
    // the error text below.
    XslEnvironment::CErrorCapture capture;
    bool stopped = false;
    bool rootSeen = false;
    const bool read = XslEnvironment::ReadStream(path, keepGoing, [&](xmlTextReaderPtr reader) {
        if (xmlTextReaderNodeType(reader) != XML_READER_TYPE_ELEMENT)
            return XslEnvironment::StreamStep::Next;
        xmlNodePtr node = xmlTextReaderCurrentNode(reader);
        const QString name = Utf8(node->name);
        // The first element counts as a head whatever its name. Heads are tested before wholes, so
        // a name in both sets is reported without children.
        if (!rootSeen || heads.contains(name)) {
            rootSeen = true;
            stopped = !onHead(Convert(node, false));
            return stopped ? XslEnvironment::StreamStep::Stop : XslEnvironment::StreamStep::Next;
        }
        if (!wholes.contains(name))
            return XslEnvironment::StreamStep::Next;
        // Expanding reads the subtree up to its end tag. Null means that it could not be
        // completed; stopped stays false, so the failure is reported below.
        node = xmlTextReaderExpand(reader);
        if (!node)
            return XslEnvironment::StreamStep::Stop;
        stopped = !take(Convert(node, true));
        // Skipping the subtree keeps a wanted element nested in this one from being taken a second
        // time.
        return stopped ? XslEnvironment::StreamStep::Stop : XslEnvironment::StreamStep::SkipSubtree;
    });
    if (read && rootSeen)
        return true;
    // A callback that stopped the reading has its own reason, so error is left untouched.
    // Otherwise the first line of the parser's messages is added.
    if (!stopped) {
        const QString reason = capture.Text().trimmed();
        *error = QStringLiteral("The file is not well-formed XML, or it is cut short")
            + (reason.isEmpty() ? QStringLiteral(".") : QStringLiteral(": %1").arg(reason.section(QLatin1Char('\n'), 0, 0)));
    }
    return false;
}
