<?xml version="1.0" encoding="ISO-8859-1"?>
<!-- A small Calyx Music template: artist and title, a few facts, the tracks and the notes.
     It works for the detail pane (one CD) and for printing all posts (one CD per post). -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8"/>

  <xsl:template match="/CDS">
    <html>
      <head><title>My posts</title></head>
      <body style="font-family: sans-serif; font-size: 10pt">
        <xsl:apply-templates select="CD"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="CD">
    <h2><xsl:value-of select="ARTIST"/> - <xsl:value-of select="TITLE"/></h2>
    <xsl:if test="FRONTIMAGE != ''">
      <p><img src="{FRONTIMAGE}" width="150"/></p>
    </xsl:if>
    <table cellpadding="2">
      <tr><td><b>Year</b></td><td><xsl:value-of select="YEAR"/></td></tr>
      <tr><td><b>Genre</b></td><td><xsl:value-of select="GENRE"/></td></tr>
      <tr><td><b>Media type</b></td><td><xsl:value-of select="MEDIATYPE"/></td></tr>
      <xsl:if test="PURCHASEDATE/YEAR != -1">
        <tr><td><b>Bought</b></td><td><xsl:value-of select="PURCHASEDATE/DATE"/></td></tr>
      </xsl:if>
      <xsl:if test="ONLOANTO != ''">
        <tr>
          <td><b>Lent to</b></td>
          <td><xsl:value-of select="ONLOANTO"/>, due back <xsl:value-of select="RETURNDATE/DATE"/></td>
        </tr>
      </xsl:if>
    </table>
    <xsl:if test="TRACKS/TRACK">
      <table border="1" cellspacing="0" cellpadding="2">
        <tr><th>No</th><th>Title</th><th>Length</th></tr>
        <xsl:for-each select="TRACKS/TRACK">
          <tr>
            <td><xsl:value-of select="TRACKNUMBER"/></td>
            <td><xsl:value-of select="TITLE"/></td>
            <td><xsl:value-of select="LENGTH"/></td>
          </tr>
        </xsl:for-each>
      </table>
    </xsl:if>
    <xsl:if test="NOTES != ''">
      <p>
        <xsl:call-template name="lines">
          <xsl:with-param name="text" select="NOTES"/>
        </xsl:call-template>
      </p>
    </xsl:if>
  </xsl:template>

  <!-- Writes a text and keeps its line breaks. -->
  <xsl:template name="lines">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="contains($text, '&#10;')">
        <xsl:value-of select="substring-before($text, '&#10;')"/>
        <br/>
        <xsl:call-template name="lines">
          <xsl:with-param name="text" select="substring-after($text, '&#10;')"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="$text"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
