#pragma once
// Answers GET requests for the UI bundle from the table compiled into the
// dev server, as the app's scheme does.
#include <string_view>

#include <httplib.h>

namespace tarvolen::devserver {

// True when an Accept-Encoding header value allows Brotli ("br" listed and not
// given q=0).
bool acceptsBrotli(std::string_view acceptEncoding);

// The bundle file for req.path, or 404. A client that accepts Brotli gets the
// stored compressed bytes as they are (no work per request); any other client
// gets them decompressed. Neither is compressed again.
void serveBundleFile(const httplib::Request& req, httplib::Response& res);

}  // namespace tarvolen::devserver
