#pragma once

class QTextBrowser;

// A browser that shows a generated page (a detail page, a list, a print document) finds the
// files the page names: images with a full path as they are, plain names in the image folder,
// anything else beside the shipped stylesheets. Links do not navigate away from the page.
void PreparePageBrowser(QTextBrowser &browser);

class QString;

// Shows a generated page in such a browser, without the images whose files are not there.
void ShowGeneratedPage(QTextBrowser &browser, const QString &html);
