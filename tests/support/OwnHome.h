#pragma once

#include <QTemporaryDir>

namespace TestSupport {

// A home folder of the test program's own for as long as it lives. Test mode puts the per-user
// folders under the home folder; a home of its own keeps test programs that run side by side from
// sharing post.xml, print.xml and print.html. Made before anything reads the home folder.
class COwnHome final
{
public:
    COwnHome();

private:
    QTemporaryDir m_home;
};

} // namespace TestSupport
