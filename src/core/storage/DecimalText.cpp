#include "storage/DecimalText.h"

double ParseDecimalText(const QString &text)
{
    int pos = 0;
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
    QString number;
    if (pos < text.size() && (text.at(pos) == QLatin1Char('-') || text.at(pos) == QLatin1Char('+')))
        number += text.at(pos++);
    // The run of digits and marks the number is made of.
    const int start = pos;
    while (pos < text.size()
           && ((text.at(pos) >= QLatin1Char('0') && text.at(pos) <= QLatin1Char('9'))
               || text.at(pos) == QLatin1Char('.') || text.at(pos) == QLatin1Char(',')))
        ++pos;
    QString run = text.mid(start, pos - start);
    while (!run.isEmpty() && !run.back().isDigit())
        run.chop(1);

    const int lastDot = int(run.lastIndexOf(QLatin1Char('.')));
    const int lastComma = int(run.lastIndexOf(QLatin1Char(',')));
    int decimalAt = -1;
    if (lastDot >= 0 && lastComma >= 0)
        decimalAt = qMax(lastDot, lastComma);
    else if (lastDot >= 0 && run.count(QLatin1Char('.')) == 1)
        decimalAt = lastDot;
    else if (lastComma >= 0 && run.count(QLatin1Char(',')) == 1)
        decimalAt = lastComma;

    for (int i = 0; i < run.size(); ++i) {
        if (run.at(i).isDigit())
            number += run.at(i);
        else if (i == decimalAt)
            number += QLatin1Char('.');
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}
