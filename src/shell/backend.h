// The client of the back end (docs/server.md). `posterr` is declared in state/screen_calls.h.
#pragma once

#include <functional>
#include <string>

#include "state/screen_calls.h"

namespace root {

/// Hears a good reply. After a failure the player is told instead, and the request is sent once more.
using ReplyHandler = std::function<void(const std::string& text)>;

/// The server's address, "" when the game keeps its own ledger.
std::string myurl();
/// Whether a request could be sent. When not, the wait icon is hidden.
bool checknet();
/// Posts a request behind the wait icon. With no network nothing happens.
void getpost(const std::string& endpoint, const std::string& data, ReplyHandler on_reply);
/// The same in the background.
void getpostnowait(const std::string& endpoint, const std::string& data, ReplyHandler on_reply);

}  // namespace root
