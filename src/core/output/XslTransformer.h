#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

struct _xsltStylesheet;

// What a transformation gives: the page, always. When ok is false the page is a readable error
// page that names the file at fault, and error holds the same explanation as plain text.
struct XslResult
{
    bool ok = false;
    QString html;
    QString error;
};

// Applies XSL stylesheets with libxslt. Stylesheets may read files but never write files,
// create folders or reach the network, and documents load without network access or external
// entities. A parsed stylesheet is kept while its file is unchanged.
class CXslTransformer final
{
public:
    CXslTransformer();
    ~CXslTransformer();
    CXslTransformer(const CXslTransformer &) = delete;
    CXslTransformer &operator=(const CXslTransformer &) = delete;

    // The program's one transformer, so every page shares the cache.
    static CXslTransformer &Shared();

    XslResult TransformFile(const QString &xmlPath, const QString &stylesheetPath);

private:
    struct CachedStylesheet
    {
        _xsltStylesheet *style = nullptr;
        QDateTime modified;
        qint64 size = -1;
    };
    // The parsed stylesheet, from the cache or freshly read; nullptr with error set on failure.
    _xsltStylesheet *Stylesheet(const QString &path, QString &error);

    QHash<QString, CachedStylesheet> m_cache;
};
