#pragma once

class CSettings;

// The Internet menu: open the support mail and the web site with the desktop's programs.
// A failure is not reported; the about box's links say why when they fail.
void OpenSupportMail(const CSettings &settings);
void OpenWebsite(const CSettings &settings);
