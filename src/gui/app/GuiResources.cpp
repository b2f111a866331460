/*
 * Registers the calyx resources on the first call; later calls do nothing.
 */
#include "GuiResources.h"

#include <QtGlobal>

void InitGuiResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(calyx);
        return true;
    }();
    Q_UNUSED(done);
}
