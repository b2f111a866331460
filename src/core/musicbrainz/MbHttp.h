#pragma once

#include "MbWebService.h"
#include "net/HttpClient.h"

#include <atomic>

// The web service's GET over the program's HTTP client: through proxy, ended by cancel, replies
// up to maxBytes.
MbHttpGet MakeMbHttpGet(const CHttpProxy &proxy = CHttpProxy(), const std::atomic_bool *cancel = nullptr,
                        qint64 maxBytes = 8 * 1024 * 1024);
