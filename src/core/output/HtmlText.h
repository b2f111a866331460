#pragma once

#include <QString>

// Text for HTML: "&", "<", ">" and '"' become entities and every character outside ASCII a
// numeric reference, so the result reads the same whatever encoding a reader assumes. Control
// characters other than tab and line feed are left out.
QString HtmlEscape(const QString &text);
void AppendHtmlEscaped(QString &out, const QString &text);

// A small readable page that explains why a page cannot be shown: a heading, one sentence
// that names the file, and the engine's messages, if any, as preformatted text.
QString HtmlErrorPage(const QString &sentence, const QString &details);
