#include "CliCommand.h"

void RegisterCdCommands(CliCommandTable &)
{
}
