/*
 * Reads typed numbers in two ways. ParseDecimalText is lenient: it takes what it can from the
 * start of the text, drops grouping marks wherever they stand and returns a double.
 * ReadDecimalText is strict: it picks the decimal mark, splits the text there, lets JoinGroups
 * check the integer part and PlainForm put the result together, all as text, so no digit is lost
 * to rounding. ResolveDecimalReading then settles the readings that can mean two things.
 */
#include "storage/DecimalText.h"

#include <QStringList>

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
    // Marks at the end belong to the sentence, not the number. Left in, the comma of "1.234,"
    // would become the decimal mark and give 1234; without it the lone dot decides and the value
    // is 1.234.
    while (!run.isEmpty() && !run.back().isDigit())
        run.chop(1);

    const int lastDot = int(run.lastIndexOf(QLatin1Char('.')));
    const int lastComma = int(run.lastIndexOf(QLatin1Char(',')));
    int decimalAt = -1;
    // In "1.234,50" the dot is at 1 and the comma at 5, so decimalAt is 5. In "1.234.567" no
    // branch applies, decimalAt stays -1 and both dots are dropped below.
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

namespace {

bool IsBlankGroupMark(QChar c)
{
    // The two code points are the no-break space and the narrow no-break space, which some locales
    // put between thousands.
    return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F) || c == QLatin1Char('\'');
}

bool AllDigits(const QString &text)
{
    // Compares with '0' to '9' because QChar::isDigit also accepts the digits of other scripts. An
    // empty text passes, so callers test for that themselves.
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The integer part's digits when its groups are well formed: the first 1 to 3 digits, every
// other exactly 3. An integer part without group marks may have any number of digits.
bool JoinGroups(const QString &integer, const QString &groupMarks, QString &digits)
{
    QStringList groups;
    QString group;
    for (const QChar c : integer) {
        if (groupMarks.contains(c) || IsBlankGroupMark(c)) {
            groups << group;
            group.clear();
        } else {
            group += c;
        }
    }
    groups << group;
    for (int i = 0; i < groups.size(); ++i) {
        const QString &g = groups.at(i);
        // "1.234.567" splits into 1, 234 and 567 and passes; "1.23.456" fails on its middle group.
        // A mark at either end or two in a row leave an empty group, which fails as well.
        if (!AllDigits(g) || (groups.size() > 1 && (g.isEmpty() || g.size() > 3 || (i > 0 && g.size() != 3))))
            return false;
    }
    digits = groups.join(QString());
    return true;
}

QString PlainForm(const QString &sign, const QString &digits, const QString &fraction)
{
    // A missing integer part is written as 0, so ".5" becomes "0.5".
    QString plain = sign + (digits.isEmpty() ? QStringLiteral("0") : digits);
    if (!fraction.isEmpty())
        plain += QLatin1Char('.') + fraction;
    return plain;
}

} // namespace

DecimalReading ReadDecimalText(const QString &text)
{
    DecimalReading reading;
    QString body = text.trimmed();
    if (body.isEmpty())
        return reading;
    // Set ahead of the checks so that each early return below refuses the text; Empty is left for
    // blank input alone.
    reading.kind = DecimalReading::Unreadable;
    QString sign;
    if (body.startsWith(QLatin1Char('-')) || body.startsWith(QLatin1Char('+'))) {
        if (body.at(0) == QLatin1Char('-'))
            sign = QStringLiteral("-");
        // A blank after the sign stays in the body and later forms an empty first group, so "- 5"
        // is unreadable. A plus is dropped: "+5" gives "5".
        body.remove(0, 1);
    }
    const int dots = int(body.count(QLatin1Char('.')));
    const int commas = int(body.count(QLatin1Char(',')));
    bool blankGroups = false;
    for (const QChar c : std::as_const(body))
        blankGroups = blankGroups || IsBlankGroupMark(c);

    // Which mark is the decimal mark: the later of the two kinds, or a kind that occurs once.
    QChar decimal;
    QString groupMarks;
    if (dots > 0 && commas > 0) {
        decimal = body.lastIndexOf(QLatin1Char('.')) > body.lastIndexOf(QLatin1Char(',')) ? QLatin1Char('.')
                                                                                          : QLatin1Char(',');
        groupMarks = decimal == QLatin1Char('.') ? QStringLiteral(",") : QStringLiteral(".");
        // The decimal mark may occur only once: "1,234.5.6" is refused.
        if (body.count(decimal) != 1)
            return reading;
    } else if (dots + commas == 1) {
        decimal = dots == 1 ? QLatin1Char('.') : QLatin1Char(',');
    } else if (dots + commas > 1) {
        // One kind of mark used several times can only group, so decimal stays null and the text
        // has no fraction.
        groupMarks = dots > 0 ? QStringLiteral(".") : QStringLiteral(",");
    }

    const int at = decimal.isNull() ? -1 : int(body.indexOf(decimal));
    const QString integer = at < 0 ? body : body.left(at);
    const QString fraction = at < 0 ? QString() : body.mid(at + 1);
    // Refuses "12," and also "12.3 4", since grouping is not accepted after the decimal mark.
    if (at >= 0 && (fraction.isEmpty() || !AllDigits(fraction)))
        return reading;
    if (groupMarks.isEmpty() && at >= 0 && integer.isEmpty() && !fraction.isEmpty()) {
        reading.kind = DecimalReading::Number;
        reading.number = PlainForm(sign, QString(), fraction);
        return reading;
    }
    QString digits;
    if (integer.isEmpty() || !JoinGroups(integer, groupMarks, digits))
        return reading;

    reading.kind = DecimalReading::Number;
    reading.number = PlainForm(sign, digits, fraction);
    // "1,234": thousands or decimals? Only a lone mark after 1 to 3 digits (not a lone 0) can be
    // either.
    if (groupMarks.isEmpty() && !blankGroups && at >= 0 && fraction.size() == 3 && digits.size() <= 3
        && digits != QLatin1String("0")) {
        // decimalForm has to take its copy before number is overwritten: "1,234" gives decimalForm
        // "1.234" and number "1234". By contrast "0,500" and "1 234,567" stay plain numbers,
        // because a lone 0 is not a thousands group and the blank already does the grouping.
        reading.kind = DecimalReading::Ambiguous;
        reading.decimalForm = reading.number;
        reading.number = PlainForm(sign, digits + fraction, QString());
        reading.mark = decimal;
    }
    return reading;
}

QString ResolveDecimalReading(const DecimalReading &reading, QChar groupSeparator)
{
    // With "," as group separator "1,234" gives "1234"; with any other separator it gives "1.234".
    // Empty and Unreadable readings give an empty text, so callers have to look at kind to tell
    // them apart.
    if (reading.kind == DecimalReading::Ambiguous && reading.mark != groupSeparator)
        return reading.decimalForm;
    return reading.number;
}
