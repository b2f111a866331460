#pragma once

class CSettings;
class QObject;

// A dialog with an object name that can be resized reopens at the size and place it last
// closed with, fitted onto the screens there are now; its first opening keeps its own size.
// One filter on the application serves every such dialog; it lives as long as owner, which
// must not outlive settings.
void InstallDialogGeometry(CSettings &settings, QObject *owner);
