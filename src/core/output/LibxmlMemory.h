#pragma once

#include <QtGlobal>

struct _xsltTransformContext;

// libxml2's and libxslt's allocations counted per thread, so that one transformation can be held
// to a memory budget: a stylesheet that doubles a string until memory runs out is stopped at its
// budget instead of taking the machine with it.
namespace LibxmlMemory {

// Routes libxml2's allocator through the counting one. Blocks still come from malloc, so blocks
// allocated before or after a budget are freed the same way.
void Install();

// While it lives, libxml2 allocations on this thread that would go beyond the limit fail, and
// the transformation given to Watch (if any) is stopped.
class CBudget final
{
public:
    explicit CBudget(qint64 limitBytes);
    ~CBudget();
    CBudget(const CBudget &) = delete;
    CBudget &operator=(const CBudget &) = delete;

    void Watch(_xsltTransformContext *ctxt) { m_pContext = ctxt; }
    bool Exceeded() const { return m_bExceeded; }

    // For the allocator.
    bool Allows(qint64 growth) const { return m_nUsed + growth <= m_nLimit; }
    void Add(qint64 bytes) { m_nUsed += bytes; }
    void Exceed();

private:
    qint64 m_nLimit;
    qint64 m_nUsed = 0;
    bool m_bExceeded = false;
    _xsltTransformContext *m_pContext = nullptr;
    CBudget *m_pOuter;
};

} // namespace LibxmlMemory
