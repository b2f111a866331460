#include "CliCommand.h"

void RegisterOutputCommands(CliCommandTable &)
{
}
