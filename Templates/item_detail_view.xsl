<?xml version="1.0" encoding="ISO-8859-1"?>
<!--
  The detail pane's page of one post. It receives a CDS document holding one CD and must stay
  within the HTML that a rich-text view renders: tables, font and colour styles, no floats,
  no flexible layouts. Replace or edit this file to change the look of the pane.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="ISO-8859-1" indent="no"/>

  <xsl:variable name="brand">#0148b2</xsl:variable>
  <xsl:variable name="muted">#5f6b7a</xsl:variable>
  <xsl:variable name="rule">#d5dbe3</xsl:variable>
  <xsl:variable name="band">#eef2f8</xsl:variable>

  <xsl:template match="/">
    <html>
      <head>
        <title><xsl:value-of select="CDS/CD/ARTIST"/> - <xsl:value-of select="CDS/CD/TITLE"/></title>
        <style type="text/css">
          body { font-family: "DejaVu Sans", Verdana, sans-serif; font-size: 9pt; color: #1d232b; }
          h1 { font-size: 15pt; margin-top: 0px; margin-bottom: 2px; }
          h2 { font-size: 11pt; font-weight: normal; margin-top: 0px; margin-bottom: 6px; }
          h3 { font-size: 9pt; margin-top: 12px; margin-bottom: 3px; }
          td { vertical-align: top; }
          td.label { color: #5f6b7a; padding-right: 10px; }
          p.notes { margin-top: 2px; }
        </style>
      </head>
      <body>
        <xsl:apply-templates select="CDS/CD[1]"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="CD">
    <!-- Heading band: the covers beside artist and title. -->
    <table width="100%" cellspacing="0" cellpadding="8" bgcolor="{$band}">
      <tr>
        <xsl:if test="FRONTIMAGE != '' or BACKIMAGE != ''">
          <td width="1%">
            <xsl:if test="FRONTIMAGE != ''">
              <img src="{FRONTIMAGE}" width="140" height="140" alt="Front cover"/>
            </xsl:if>
            <xsl:if test="BACKIMAGE != ''">
              <xsl:text> </xsl:text>
              <img src="{BACKIMAGE}" width="140" height="140" alt="Back cover"/>
            </xsl:if>
          </td>
        </xsl:if>
        <td>
          <h1 style="color: {$brand}"><xsl:value-of select="ARTIST"/></h1>
          <h2><xsl:value-of select="TITLE"/></h2>
          <span style="color: {$muted}">
            <xsl:value-of select="MEDIATYPE"/>
            <!-- 1900 is the year of a post that nobody gave one. -->
            <xsl:if test="MEDIATYPE != '' and YEAR > 0 and YEAR != 1900"> &#183; </xsl:if>
            <xsl:if test="YEAR > 0 and YEAR != 1900"><xsl:value-of select="YEAR"/></xsl:if>
            <xsl:if test="GENRE != ''"> &#183; <xsl:value-of select="GENRE"/></xsl:if>
            <xsl:if test="SUBCATEGORY != ''"> / <xsl:value-of select="SUBCATEGORY"/></xsl:if>
            <xsl:if test="LENGTH != ''"> &#183; <xsl:value-of select="LENGTH"/></xsl:if>
          </span>
        </td>
      </tr>
    </table>

    <!-- The facts in three groups side by side. -->
    <table width="100%" cellspacing="0" cellpadding="6">
      <tr>
        <td width="34%">
          <h3 style="color: {$brand}">Release</h3>
          <table cellspacing="0" cellpadding="1">
            <xsl:call-template name="fact"><xsl:with-param name="label">Label</xsl:with-param><xsl:with-param name="value" select="LABEL"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Label number</xsl:with-param><xsl:with-param name="value" select="LABELNUMBER"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Country</xsl:with-param><xsl:with-param name="value" select="COUNTRY"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Language</xsl:with-param><xsl:with-param name="value" select="LANGUAGE[1]"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Recording</xsl:with-param><xsl:with-param name="value" select="AD[. != 'N/A']"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Disc id</xsl:with-param><xsl:with-param name="value" select="FREEDBID[. != '0000000000']"/></xsl:call-template>
          </table>
        </td>
        <td width="33%">
          <h3 style="color: {$brand}">Production</h3>
          <table cellspacing="0" cellpadding="1">
            <xsl:call-template name="fact"><xsl:with-param name="label">Studio</xsl:with-param><xsl:with-param name="value" select="STUDIO"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Producer</xsl:with-param><xsl:with-param name="value" select="PRODUCER"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Engineer</xsl:with-param><xsl:with-param name="value" select="ENGINEER"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Conductor</xsl:with-param><xsl:with-param name="value" select="CONDUCTOR"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Orchestra</xsl:with-param><xsl:with-param name="value" select="ORCHESTRA"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Recorded</xsl:with-param><xsl:with-param name="value" select="RECORDINGDATE/DATE"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Tour</xsl:with-param><xsl:with-param name="value" select="TOURNAME"/></xsl:call-template>
          </table>
        </td>
        <td width="33%">
          <h3 style="color: {$brand}">My copy</h3>
          <table cellspacing="0" cellpadding="1">
            <xsl:call-template name="fact"><xsl:with-param name="label">Number</xsl:with-param><xsl:with-param name="value" select="NUMBER[. != '0']"/></xsl:call-template>
            <xsl:call-template name="fact">
              <xsl:with-param name="label">In collection</xsl:with-param>
              <xsl:with-param name="value"><xsl:choose><xsl:when test="INCOLLECTION != '0'">Yes</xsl:when><xsl:otherwise>No</xsl:otherwise></xsl:choose></xsl:with-param>
            </xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Location</xsl:with-param><xsl:with-param name="value" select="LOCATION"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Condition</xsl:with-param><xsl:with-param name="value" select="CONDITION"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Grade</xsl:with-param><xsl:with-param name="value" select="GRADE"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Value</xsl:with-param><xsl:with-param name="value" select="VALUE"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Price paid</xsl:with-param><xsl:with-param name="value" select="PURCHASEPRICE"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Bought from</xsl:with-param><xsl:with-param name="value" select="PURCHASEDFROM"/></xsl:call-template>
            <xsl:call-template name="fact"><xsl:with-param name="label">Bought on</xsl:with-param><xsl:with-param name="value" select="PURCHASEDATE/DATE"/></xsl:call-template>
            <xsl:if test="ONLOANTO != ''">
              <xsl:call-template name="fact"><xsl:with-param name="label">On loan to</xsl:with-param><xsl:with-param name="value" select="ONLOANTO"/></xsl:call-template>
              <xsl:call-template name="fact"><xsl:with-param name="label">Lent on</xsl:with-param><xsl:with-param name="value" select="LOANDATE/DATE"/></xsl:call-template>
              <xsl:call-template name="fact"><xsl:with-param name="label">Due back</xsl:with-param><xsl:with-param name="value" select="RETURNDATE/DATE"/></xsl:call-template>
            </xsl:if>
          </table>
        </td>
      </tr>
    </table>

    <xsl:if test="URL != ''">
      <p>Web: <a href="{URL}"><xsl:value-of select="URL"/></a></p>
    </xsl:if>

    <h3 style="color: {$brand}">Tracks</h3>
    <xsl:choose>
      <xsl:when test="TRACKS/TRACK">
        <xsl:variable name="trackArtists" select="boolean(TRACKS/TRACK[ARTIST != ''])"/>
        <table width="100%" cellspacing="0" cellpadding="3" border="1" style="border-collapse: collapse; border-color: {$rule}">
          <tr bgcolor="{$band}">
            <td width="6%" align="right"><b>#</b></td>
            <td><b>Title</b></td>
            <xsl:if test="$trackArtists"><td width="30%"><b>Artist</b></td></xsl:if>
            <td width="10%" align="right"><b>Length</b></td>
          </tr>
          <xsl:for-each select="TRACKS/TRACK">
            <tr>
              <td align="right" style="color: {$muted}"><xsl:value-of select="TRACKNUMBER"/></td>
              <td><xsl:value-of select="TITLE"/></td>
              <xsl:if test="$trackArtists"><td><xsl:value-of select="ARTIST"/></td></xsl:if>
              <td align="right"><xsl:value-of select="LENGTH"/></td>
            </tr>
          </xsl:for-each>
        </table>
      </xsl:when>
      <xsl:otherwise>
        <p style="color: {$muted}">No tracks recorded.</p>
      </xsl:otherwise>
    </xsl:choose>

    <xsl:if test="CONTENTS != ''">
      <h3 style="color: {$brand}">Contents</h3>
      <xsl:call-template name="paragraphs"><xsl:with-param name="text" select="CONTENTS"/></xsl:call-template>
    </xsl:if>
    <xsl:if test="NOTES != ''">
      <h3 style="color: {$brand}">Notes</h3>
      <xsl:call-template name="paragraphs"><xsl:with-param name="text" select="NOTES"/></xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- One label/value row; nothing for an empty value. -->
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

  <!-- Text with its line breaks kept. -->
  <xsl:template name="paragraphs">
    <xsl:param name="text"/>
    <p class="notes">
      <xsl:call-template name="lines"><xsl:with-param name="text" select="translate($text, '&#13;', '')"/></xsl:call-template>
    </p>
  </xsl:template>

  <xsl:template name="lines">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="contains($text, '&#10;')">
        <xsl:value-of select="substring-before($text, '&#10;')"/><br/>
        <xsl:call-template name="lines"><xsl:with-param name="text" select="substring-after($text, '&#10;')"/></xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
