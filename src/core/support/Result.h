#pragma once

#include <QString>
#include <utility>

// The outcome of an operation whose value may itself mean "none" (an id of -1, an empty text):
// either the value, or the message that says why the operation failed. A failure can then never
// pass for "none".
template <typename T>
class CResult
{
public:
    CResult(T value) : m_value(std::move(value)), m_bOk(true) {}
    static CResult Failure(const QString &message)
    {
        CResult result{T()};
        result.m_bOk = false;
        result.m_strError = message;
        return result;
    }

    bool IsOk() const { return m_bOk; }
    // Only meaningful when IsOk().
    const T &Value() const { return m_value; }
    // Empty when IsOk().
    const QString &Error() const { return m_strError; }

private:
    T m_value;
    bool m_bOk;
    QString m_strError;
};
