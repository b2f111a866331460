<?xml version="1.0" encoding="ISO-8859-1"?>
<!--
  Every listed post, one block each, for paper: black text on white, compact facts in two
  columns and the tracks as a numbered list. It receives a CDS document with one CD per post.
  A long list comes a part at a time (print:in-parts): the heading goes on the first part only,
  and the count is the whole list's.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:print="urn:calyx-music:print" exclude-result-prefixes="print">
  <xsl:output method="html" encoding="ISO-8859-1" indent="no"/>
  <print:in-parts/>
  <xsl:param name="part" select="1"/>
  <xsl:param name="post-count" select="count(CDS/CD)"/>

  <xsl:template match="/">
    <html>
      <head>
        <title>All posts</title>
        <style type="text/css">
          body { font-family: "DejaVu Serif", Georgia, serif; font-size: 9pt; color: #000000; }
          h1 { font-size: 14pt; margin-bottom: 0px; }
          h2 { font-size: 11pt; margin-top: 0px; margin-bottom: 2px; }
          td { vertical-align: top; }
          td.label { color: #444444; padding-right: 6px; }
          td.num { color: #444444; padding-right: 6px; }
        </style>
      </head>
      <body>
        <xsl:if test="$part = 1">
          <h1>All posts</h1>
          <p><xsl:value-of select="$post-count"/> posts</p>
        </xsl:if>
        <xsl:apply-templates select="CDS/CD"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="CD">
    <hr/>
    <h2>
      <xsl:value-of select="ARTIST"/>
      <xsl:if test="TITLE != ''"> &#8212; <xsl:value-of select="TITLE"/></xsl:if>
    </h2>
    <p style="margin-top: 0px">
      <!-- Each part that is there, with a comma between two parts and nowhere else; 1900 is the
           year of a post that nobody gave one. -->
      <xsl:for-each select="MEDIATYPE[. != ''] | YEAR[. > 0 and . != 1900] | GENRE[. != ''] | LENGTH[. != '']">
        <xsl:if test="position() > 1">, </xsl:if>
        <xsl:value-of select="."/>
      </xsl:for-each>
      <xsl:if test="NUMBER != '0'"> &#183; No. <xsl:value-of select="NUMBER"/></xsl:if>
    </p>
    <table width="100%" cellspacing="0" cellpadding="1">
      <tr>
        <td width="50%">
          <table cellspacing="0" cellpadding="0">
            <xsl:call-template name="fact"><xsl:with-param name="label">Label</xsl:with-param><xsl:with-param name="value" select="LABEL"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Label number</xsl:with-param><xsl:with-param name="value" select="LABELNUMBER"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Country</xsl:with-param><xsl:with-param name="value" select="COUNTRY"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Language</xsl:with-param><xsl:with-param name="value" select="LANGUAGE[1]"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Studio</xsl:with-param><xsl:with-param name="value" select="STUDIO"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Producer</xsl:with-param><xsl:with-param name="value" select="PRODUCER"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Conductor</xsl:with-param><xsl:with-param name="value" select="CONDUCTOR"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Orchestra</xsl:with-param><xsl:with-param name="value" select="ORCHESTRA"/></xsl:call-template>
          </table>
        </td>
        <td width="50%">
          <table cellspacing="0" cellpadding="0">
            <xsl:call-template name="fact"><xsl:with-param name="label">Location</xsl:with-param><xsl:with-param name="value" select="LOCATION"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Condition</xsl:with-param><xsl:with-param name="value" select="CONDITION"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Grade</xsl:with-param><xsl:with-param name="value" select="GRADE"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Value</xsl:with-param><xsl:with-param name="value" select="VALUE"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Bought on</xsl:with-param><xsl:with-param name="value" select="PURCHASEDATE/DATE"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">On loan to</xsl:with-param><xsl:with-param name="value" select="ONLOANTO"/></xsl:call-template>
          </table>
        </td>
      </tr>
    </table>
    <xsl:if test="TRACKS/TRACK">
      <table cellspacing="0" cellpadding="0" style="margin-top: 4px">
        <xsl:for-each select="TRACKS/TRACK">
          <tr>
            <td class="num" align="right"><xsl:value-of select="TRACKNUMBER"/>.</td>
            <td><xsl:value-of select="TITLE"/><xsl:if test="ARTIST != '' and ARTIST != ../../ARTIST"> (<xsl:value-of select="ARTIST"/>)</xsl:if></td>
            <td align="right" style="padding-left: 12px"><xsl:value-of select="LENGTH"/></td>
          </tr>
        </xsl:for-each>
      </table>
    </xsl:if>
    <xsl:if test="NOTES != ''">
      <p><i><xsl:value-of select="NOTES"/></i></p>
    </xsl:if>
  </xsl:template>

  <xsl:template name="fact">
    <xsl:param name="label"/>
    <xsl:param name="value"/>
    <xsl:if test="string($value) != ''">
      <tr>
        <td class="label"><xsl:value-of select="$label"/></td>
        <td><xsl:value-of select="$value"/></td>
      </tr>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
