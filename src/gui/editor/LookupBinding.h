#pragma once

#include "EditorWidgets.h"
#include "storage/Lookups.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class CAutoCompleteCombo;

// Gives the names of the active values of one lookup table, for filling lists.
using LookupNames = std::function<QStringList(const LookupTable &table)>;

// One lookup combo of an editor page and the record field it carries.
template <typename Record>
struct LookupBinding
{
    CAutoCompleteCombo *combo;
    const LookupTable *table;
    QString Record::*field;
};

// A plain text field of an editor page and the record field it carries.
template <typename Edit, typename Record>
struct TextBinding
{
    Edit *edit;
    QString Record::*field;
};

// The lookup combos of a page: fill, load, save and empty them from one table of bindings.
namespace LookupBindings {

void Fill(CAutoCompleteCombo *combo, const LookupTable &table, const LookupNames &names);

template <typename Record>
void FillAll(const QVector<LookupBinding<Record>> &bindings, const LookupNames &names)
{
    for (const auto &b : bindings)
        Fill(b.combo, *b.table, names);
}

// A labelled lookup combo or edit appended to a form, and to the page's bindings.
template <typename Record>
CAutoCompleteCombo *AddCombo(QVector<LookupBinding<Record>> &bindings, QFormLayout *form, const QString &label,
                             const char *name, const LookupTable *table, QString Record::*field, QWidget *parent)
{
    CAutoCompleteCombo *combo = EditorWidgets::AddCombo(form, label, name, parent);
    bindings.append({combo, table, field});
    return combo;
}

template <typename Edit, typename Record>
Edit *AddEdit(QVector<TextBinding<Edit, Record>> &bindings, QFormLayout *form, const QString &label,
              const char *name, QString Record::*field, QWidget *parent)
{
    Edit *edit = EditorWidgets::AddEdit(form, label, name, parent);
    bindings.append({edit, field});
    return edit;
}

} // namespace LookupBindings
