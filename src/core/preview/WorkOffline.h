#pragma once

class QUrl;

// The preview's Work Offline switch, one for the whole process: while it is on, the
// embedded browser fetches nothing that is not on this machine.
bool IsWorkingOffline();
void SetWorkOffline(bool offline);

// Whether an address can be fetched without the network (files, inline data, the
// browser's own pages).
bool isLocalAddress(const QUrl &url);
