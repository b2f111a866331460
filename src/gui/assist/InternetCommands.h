#pragma once

class CSettings;
class QWidget;

// The Internet menu: open the support mail and the web site with the desktop's programs; a
// failure says why over parent.
void OpenSupportMail(const CSettings &settings, QWidget *parent);
void OpenWebsite(const CSettings &settings, QWidget *parent);
