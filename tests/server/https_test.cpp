/*
 * Posts forms to servers started inside each test and checks both ends of the exchange: the reply
 * or error handed to the client, and the list of requests the server heard. One helper sends every
 * post and runs the event loop until the callback has fired. Where a request must be stopped
 * early, the server's list is the proof that it never arrived.
 */
#include <gmock/gmock.h>

#include <future>

#include "platform/application.h"
#include "platform/http.h"
#include "support/test_server.h"

namespace {

using testing::HasSubstr;

http::Request request_to(const TestServer& server, const std::string& endpoint, const std::string& data = "0") {
  return {.url = server.url() + endpoint + "?v=0.5",
          .form = {{"uuid", "a"}, {"version", "1"}, {"plan", "pc"}, {"data", data}},
          .trusted_certificate = server.certificate()};
}

// The replies are shared with the callback, so an answer that comes after the wait has ended still
// has somewhere to go. The callback may not run before post returns, and has to run exactly once.
http::Reply send_and_wait(const http::Request& request) {
  const auto replies = std::make_shared<std::vector<http::Reply>>();
  http::post(request, [replies](const http::Reply& reply) { replies->push_back(reply); });
  EXPECT_TRUE(replies->empty()) << "answered before returning";
  application::process_events_until([&] { return !replies->empty(); }, 20);
  EXPECT_EQ(replies->size(), 1U);
  return replies->at(0);
}

TEST(Https, CarriesAFormAndItsReply) {
  const TestServer server;
  EXPECT_EQ(send_and_wait(request_to(server, "buydrug.php")).body, R"({"fish":27,"drug0":1,"drug1":0})");
  // Plus, ampersand, equals and percent all have a meaning in an encoded form, so the text arrives
  // unchanged only if it is escaped on one side and unescaped on the other.
  const std::string awkward = "a+b &c=d%20\n朱砂";
  EXPECT_FALSE(send_and_wait(request_to(server, "geterr.php", awkward)).failed());
  EXPECT_EQ(server.heard().back().form.at("data"), awkward);
  EXPECT_TRUE(http::is_reachable(server.url()));
}

TEST(Https, MalformedAndOversizedRequestsAreRefused) {
  const TestServer server;
  EXPECT_THAT(send_and_wait(request_to(server, "buydrug.php", "7")).error, HasSubstr("Bad Request"));
  EXPECT_TRUE(send_and_wait(request_to(server, "geterr.php", std::string(9000, 'e'))).failed());
  EXPECT_EQ(server.heard().size(), 1U);
}

TEST(Https, NothingReachesAServerThatIsNotTrusted) {
  const TestServer server;
  const TestServer stranger;
  const http::Request good = request_to(server, "usefish.php");
  ASSERT_FALSE(send_and_wait(good).failed());

  // The address and form that have just worked fail without the certificate, and again with
  // another server's.
  EXPECT_THAT(send_and_wait({good.url, good.form}).error, HasSubstr("SSL"));
  EXPECT_THAT(send_and_wait({good.url, good.form, 6, stranger.certificate()}).error, HasSubstr("SSL"));
  // Named for another host, so trusting it is not enough.
  const TestServer misnamed({}, "DNS:elsewhere.invalid");
  EXPECT_THAT(send_and_wait({misnamed.url() + "usefish.php", good.form, 6, misnamed.certificate()}).error,
              HasSubstr("host name"));
  // Dropping the five letters of "https" leaves "://" and the rest, so this is the same address
  // over plain HTTP.
  EXPECT_EQ(send_and_wait({"http" + good.url.substr(5), good.form}).error, "not an HTTPS address");
  EXPECT_EQ(server.heard().size(), 1U);
  EXPECT_TRUE(misnamed.heard().empty());
}

TEST(Https, GivesUpOnASlowAGarrulousOrAnAbsentServer) {
  http::Request request;
  {
    // Holds the getv1.php answer back past the client's 0.3 seconds. The future is shared because
    // the handler has to be copyable, and it is released before the block ends so the handler need
    // not sit out its 20 seconds.
    std::promise<void> release;
    const TestServer server([released = release.get_future().share()](std::string_view endpoint) {
      if (endpoint == "getv1.php") released.wait_for(std::chrono::seconds(20));
      return server::Answer{.body = std::string(100'000, ' ')};
    });
    EXPECT_EQ(send_and_wait(request_to(server, "usefish.php")).error, "reply too long");
    request = request_to(server, "getv1.php");
    request.timeout_seconds = 0.3f;
    EXPECT_EQ(send_and_wait(request).error, "timed out");
    release.set_value();
  }
  // The request outlives the server it was addressed to, so nothing listens there any more.
  EXPECT_TRUE(send_and_wait(request).failed());
}

}  // namespace
