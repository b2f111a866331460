#pragma once

#include <QString>

#include <memory>

class CProgressFeedback;
class QTextDocument;

// Lays a long page out for printing on a thread of its own, so the progress dialog and its
// Cancel keep answering meanwhile (laying out tens of thousands of posts takes minutes). Gives
// nullptr when the user cancelled; the abandoned layout then ends on its own, in the background.
std::unique_ptr<QTextDocument> LayOutPage(const QString &html, CProgressFeedback &progress);
