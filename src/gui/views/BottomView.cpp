#include "BottomView.h"

#include "document/CollectionDoc.h"
#include "output/DetailDocument.h"
#include "output/PageBrowser.h"
#include "output/PrintSupport.h"
#include "output/XslTransformer.h"
#include "settings/ProgramInfo.h"
#include "settings/Settings.h"

CBottomView::CBottomView(CCollectionDoc &doc, QWidget *parent)
    : QTextBrowser(parent), m_doc(doc), m_renderer(CXslTransformer::Shared())
{
    PreparePageBrowser(*this);
    setFocusPolicy(Qt::StrongFocus);
    // A scroll bar that comes and goes would lay each page out twice.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_showTimer.setSingleShot(true);
    m_showTimer.setInterval(0);
    connect(&m_showTimer, &QTimer::timeout, this, &CBottomView::ShowItem);
    connect(&m_renderer, &CPageRenderer::pageReady, this, &CBottomView::ShowPage);
}

void CBottomView::OnSelChanged(qint32 musicId)
{
    m_nMusicId = musicId;
    m_showTimer.start();
}

void CBottomView::ShowItem()
{
    // The stylesheet is read from the settings each time. The document is written here, where the catalog is; the template runs on the
    // renderer's thread.
    const QString stylesheet = m_doc.Settings().ItemDetailView();
    const QString xmlPath = BuildDetailDocument(m_doc.GetDatabase(), m_nMusicId, m_doc.IsRecycleBin(), stylesheet,
                                                CProgramInfo().GetDetailXmlPath());
    if (xmlPath.isEmpty()) {
        m_renderer.Cancel();
        clear();
        return;
    }
    m_renderer.Request(xmlPath, stylesheet);
}

void CBottomView::ShowPage(const XslResult &page)
{
    if (page.html.isEmpty())
        clear();
    else
        ShowGeneratedPage(*this, page.html);
}

void CBottomView::OnSettingsChanged()
{
    m_showTimer.start();
}

void CBottomView::ShowPendingItem()
{
    if (m_showTimer.isActive()) {
        m_showTimer.stop();
        ShowItem();
    }
    m_renderer.WaitForPage();
}

void CBottomView::OnPrintItem()
{
    ShowPendingItem();
    CPrintSupport::Shared().Print(*document(), this);
}

void CBottomView::OnPreviewItem()
{
    ShowPendingItem();
    CPrintSupport::Shared().Preview(*document(), this);
}
