/*
 * Puts counting functions in place of libxml2's allocator and charges what they hand out to the
 * budget active on the current thread. Without a budget they pass straight through to malloc,
 * realloc and free. Budgets nest as a stack: the newest one is charged, and its destructor brings
 * back the one before.
 */
#include "LibxmlMemory.h"

#include "XslEnvironment.h"

#include <libxml/xmlmemory.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <mutex>

namespace LibxmlMemory {
namespace {

thread_local CBudget *t_budget = nullptr;

qint64 BlockSize(void *block)
{
    return block ? qint64(malloc_usable_size(block)) : 0;
}

void *CountedMalloc(size_t size)
{
    CBudget *budget = t_budget;
    if (!budget)
        return std::malloc(size);
    if (!budget->Allows(qint64(size))) {
        budget->Exceed();
        return nullptr;
    }
    void *block = std::malloc(size);
    // The usable size is counted, not the requested one, because CountedFree can only ask for
    // that; both sides then cancel out.
    budget->Add(BlockSize(block));
    return block;
}

void *CountedRealloc(void *old, size_t size)
{
    CBudget *budget = t_budget;
    if (!budget)
        return std::realloc(old, size);
    const qint64 before = BlockSize(old);
    // Only the growth is tested: going from 1000 to 1500 bytes needs room for 500.
    if (!budget->Allows(qint64(size) - before)) {
        budget->Exceed();
        return nullptr;
    }
    void *block = std::realloc(old, size);
    // A failed realloc leaves the old block allocated, so its count must stay.
    if (block)
        budget->Add(BlockSize(block) - before);
    return block;
}

void CountedFree(void *block)
{
    if (CBudget *budget = t_budget)
        budget->Add(-BlockSize(block));
    std::free(block);
}

char *CountedStrdup(const char *text)
{
    const size_t size = std::strlen(text) + 1;
    auto *copy = static_cast<char *>(CountedMalloc(size));
    if (copy)
        std::memcpy(copy, text, size);
    return copy;
}

} // namespace

void Install()
{
    static std::once_flag once;
    std::call_once(once, [] { xmlGcMemSetup(CountedFree, CountedMalloc, CountedMalloc, CountedRealloc, CountedStrdup); });
}

CBudget::CBudget(qint64 limitBytes)
    : m_nLimit(limitBytes), m_pOuter(t_budget)
{
    t_budget = this;
}

CBudget::~CBudget()
{
    // Budgets on a thread must end in reverse order of creation, or this would restore the wrong
    // one.
    t_budget = m_pOuter;
}

void CBudget::Exceed()
{
    m_bExceeded = true;
    if (m_pContext)
        XslEnvironment::StopTransformation(m_pContext);
}

} // namespace LibxmlMemory
