#pragma once

#include "HttpClient.h"

#include <curl/curl.h>

// How the HTTP client words its failures: a kind and a sentence that names the peer.
namespace HttpFailure {

constexpr long kMaxRedirects = 3;

// "700 ms", "2 s", "2.5 s".
QString Duration(qint64 milliseconds);
void Fail(CHttpReply &reply, HttpError error, const QString &message);
CHttpReply Failure(HttpError error, const QString &message);
// Turns what libcurl reported for a finished transfer into reply's error and message.
void FromCurl(CURL *curl, CURLcode code, const char *detail, const CHttpRequest &request, bool tooLarge,
              CHttpReply &reply);

} // namespace HttpFailure
