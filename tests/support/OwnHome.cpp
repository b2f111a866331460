/*
 * Points HOME at a temporary folder, if one could be made.
 */
#include "OwnHome.h"

namespace TestSupport {

COwnHome::COwnHome()
{
    if (m_home.isValid())
        qputenv("HOME", m_home.path().toLocal8Bit());
}

} // namespace TestSupport
