#include "CliCommand.h"

void RegisterStorageCommands(CliCommandTable &)
{
}
