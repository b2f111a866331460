#pragma once

#include "PageShape.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVector>

#include <atomic>
#include <memory>
#include <mutex>

struct _xsltStylesheet;

// What a transformation gives: the page, always. When ok is false the page is a readable error
// page that names the file at fault, and error holds the same explanation as plain text. A
// cancelled transformation is not ok and has no page.
struct XslResult
{
    bool ok = false;
    bool cancelled = false;
    QString html;
    QString error;
};

// What one transformation may take. A stylesheet that runs longer, nests templates deeper or
// needs more memory is stopped and gives an error page, so no template can hang the program;
// so does one whose page goes beyond the bounds of what can be laid out for the window or the
// printer in good time.
struct XslLimits
{
    int timeLimitMs = 0;
    qint64 memoryLimitBytes = 0;
    int maxDepth = 0;
    PageBounds page;
    // Set from any thread to stop the transformation at once.
    const std::atomic_bool *cancel = nullptr;

    // One item's page: well under a second normally, so a few seconds mean a runaway template.
    static XslLimits DetailPage();
    // All listed items: long lists take a while; the user can cancel.
    static XslLimits Printing(const std::atomic_bool *cancel = nullptr);
};

// The reference to a stylesheet file that a document's xml-stylesheet instruction carries: a
// file URI with every special character escaped, so no path (not even one holding "?>" or a
// quote) can break the instruction, and any browser that opens the document finds the file.
QString StylesheetHref(const QString &path);

// Applies XSL stylesheets with libxslt (set up as XslEnvironment describes). A parsed
// stylesheet is kept while its file and the files it includes or imports are unchanged.
// Transformations may run on several threads at once.
class CXslTransformer final
{
public:
    CXslTransformer();
    ~CXslTransformer();
    CXslTransformer(const CXslTransformer &) = delete;
    CXslTransformer &operator=(const CXslTransformer &) = delete;

    // The program's one transformer, so every page shares the cache.
    static CXslTransformer &Shared();

    XslResult TransformFile(const QString &xmlPath, const QString &stylesheetPath,
                            const XslLimits &limits = XslLimits::DetailPage());

private:
    struct FileStamp
    {
        QString path;
        QDateTime modified;
        qint64 size = -1;
    };
    struct CachedStylesheet
    {
        std::shared_ptr<_xsltStylesheet> style;
        QVector<FileStamp> files; // the stylesheet first, then what it includes and imports
    };
    // The parsed stylesheet, from the cache or freshly read; empty with error set on failure.
    std::shared_ptr<_xsltStylesheet> Stylesheet(const QString &path, QString &error);
    static bool IsUnchanged(const CachedStylesheet &cached);

    std::mutex m_mutex;
    QHash<QString, CachedStylesheet> m_cache;
};
