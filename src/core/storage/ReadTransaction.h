#pragma once

class CDatabase;

// One read transaction around a run of statements, such as an export that reads every item and
// its tracks: the engine takes its shared lock and checks the file once instead of for every
// statement, and all of them read the same catalog even while another program writes to it.
// Inside a transaction that is already open it does nothing.
class CReadTransaction
{
public:
    explicit CReadTransaction(CDatabase &db);
    ~CReadTransaction();
    CReadTransaction(const CReadTransaction &) = delete;
    CReadTransaction &operator=(const CReadTransaction &) = delete;

private:
    CDatabase &m_db;
    bool m_bActive = false;
};
