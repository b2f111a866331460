#pragma once

#include <QByteArray>

// An XSL template that calls itself twice per level, levels deep: at 60 levels it runs far
// longer than anyone waits, so only a Cancel or a time limit ends it.
inline QByteArray RunawayTemplate(int levels = 60)
{
    return QByteArray("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                      "<xsl:template match=\"/\"><html><body><xsl:call-template name=\"t\"><xsl:with-param "
                      "name=\"n\" select=\"")
        + QByteArray::number(levels)
        + QByteArray("\"/></xsl:call-template></body></html></xsl:template>"
                     "<xsl:template name=\"t\"><xsl:param name=\"n\"/><xsl:if test=\"$n &gt; 0\">"
                     "<xsl:call-template name=\"t\"><xsl:with-param name=\"n\" select=\"$n - 1\"/></xsl:call-template>"
                     "<xsl:call-template name=\"t\"><xsl:with-param name=\"n\" select=\"$n - 1\"/></xsl:call-template>"
                     "</xsl:if></xsl:template></xsl:stylesheet>");
}
