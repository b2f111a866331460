// Saving the item dialog's post: the pages' checks, the covers, the store, and a failure told
// with everything typed kept.
#include "MusicItemDlg.h"

#include "EditorWidgets.h"
#include "MusicGeneralPage.h"
#include "MusicPersonalPage.h"
#include "MusicTracksPage.h"
#include "NotesPage.h"
#include "PageSwitcher.h"
#include "support/MessageSink.h"

#include <QFile>
#include <QLineEdit>
#include <QMessageBox>

namespace {

// Keeps what the store reports during a save, so the dialog can tell it in its own message;
// questions still reach the user.
class CCollectedMessages final : public IMessageSink
{
public:
    CCollectedMessages() : m_asker(MessageSink()) {}
    void ShowMessage(MessageKind, const QString &text) override { m_texts << text; }
    bool AskYesNo(const QString &text) override { return m_asker.AskYesNo(text); }
    const QStringList &Texts() const { return m_texts; }

private:
    IMessageSink &m_asker;
    QStringList m_texts;
};

} // namespace

void CMusicItemDlg::ShowProblem(QWidget *page, const FieldProblem &problem)
{
    m_pSwitcher->ShowPage(page);
    auto focusField = [&problem] {
        if (!problem.field)
            return;
        problem.field->setFocus(Qt::OtherFocusReason);
        if (auto *edit = qobject_cast<QLineEdit *>(problem.field))
            edit->selectAll();
    };
    focusField();
    if (!problem.text.isEmpty())
        QMessageBox::information(this, tr("Calyx Music"), problem.text);
    focusField();
}

bool CMusicItemDlg::SaveItem()
{
    MusicItem item;
    FieldProblem problem;
    if (!m_pGeneral->SaveItem(item, problem)) {
        ShowProblem(m_pGeneral, problem);
        return false;
    }
    if (!m_pPersonal->SaveItem(item, problem)) {
        ShowProblem(m_pPersonal, problem);
        return false;
    }
    item.notes = m_pNotes->Notes();

    const QString missing = MissingArtistOrTitle(item);
    if (!missing.isEmpty()) {
        ShowProblem(m_pGeneral,
                    {tr("Artist and Title are required fields, please make sure that they are completed."),
                     missing == QLatin1String("artist") ? m_pGeneral->ArtistField() : m_pGeneral->TitleField()});
        return false;
    }
    QStringList copiedImages;
    if (!m_pGeneral->CopyChosenImages(item, copiedImages, problem)) {
        ShowProblem(m_pGeneral, problem);
        return false;
    }
    if (!StoreItem(item)) {
        for (const QString &path : std::as_const(copiedImages))
            QFile::remove(path);
        return false;
    }
    m_pGeneral->ImagesStored(item);
    return true;
}

bool CMusicItemDlg::StoreItem(const MusicItem &item)
{
    CTrackArray tracks = m_pTracks->Tracks();
    CCollectedMessages engineMessages;
    qint32 savedId = -1;
    {
        const CScopedMessageSink collecting(&engineMessages);
        savedId = m_record.SaveItemWithTracks(m_pDB, item, m_nItemId, tracks, m_pTracks->RemovedTrackIds());
    }
    if (savedId != -1) {
        m_bSavedAny = true;
        return true;
    }
    // One message that says what failed and why; everything typed stays in the dialog.
    // Gone only when the check says so: a check that fails too (a lock held too long) is no proof.
    const CResult<bool> exists = m_nItemId != -1 ? m_record.ItemExists(m_pDB, m_nItemId) : CResult<bool>(true);
    const bool gone = exists.IsOk() && !exists.Value();
    QString text = gone ? tr("This post no longer exists in the catalog.")
                        : tr("The post could not be saved. Nothing was changed in the catalog.");
    if (!engineMessages.Texts().isEmpty())
        text += QStringLiteral("\n\n") + engineMessages.Texts().join(QStringLiteral("\n\n"));
    QMessageBox::warning(this, tr("Calyx Music"), text);
    if (gone)
        Q_EMIT postGone();
    return false;
}
