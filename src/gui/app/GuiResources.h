#pragma once

// Registers the icons built into the GUI library (needed once, since it is a static library).
void InitGuiResources();
