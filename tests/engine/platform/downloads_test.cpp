/*
 * Runs Downloads against an HTTP server inside the test process. A transfer moves on only when
 * Poll is called, so Fetch takes the place of the frame loop and polls until the transfer ends.
 * The tests then read the finished Download: a success has a body and full progress, a failure has
 * an error text, no body and progress below 1.
 */
#include "engine/platform/downloads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/helpers/http_server.h"

namespace cw {
namespace {

using test::HttpServer;
using Response = HttpServer::Response;

class DownloadsTest : public ::testing::Test {
 protected:
  // Polls as the frame loop does until the transfer ends (a generous guard against a hang).
  std::shared_ptr<Download> Fetch(const std::string& url, DownloadLimits limits = DownloadLimits::Feed()) {
    auto d = downloads.Get(url, limits);
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!d->isDone() && std::chrono::steady_clock::now() < guard) {
      downloads.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // EXPECT and not ASSERT, because ASSERT returns without a value and so works only in void
    // functions.
    EXPECT_TRUE(d->isDone()) << url;
    return d;
  }

  // Members are destroyed in reverse order, so the server is declared first and outlives the
  // transfers that talk to it.
  HttpServer server;
  Downloads downloads;
};

TEST_F(DownloadsTest, ABodyArrivesWithFullProgress) {
  server.Route("/feed.xml", Response::Ok("<games/>"));
  auto d = downloads.Get(server.Url("/feed.xml"));
  EXPECT_FALSE(d->isDone());  // Get returns at once; the transfer moves on when polled
  d = Fetch(server.Url("/feed.xml"));
  EXPECT_EQ(d->error(), "");
  EXPECT_EQ(d->body(), "<games/>");
  EXPECT_EQ(d->progress(), 1.0f);
}

TEST_F(DownloadsTest, FailuresEndWithAnErrorAndNoBody) {
  // 307200 bytes, above the default cap of 262144. With /huge-unsized no length is announced, so
  // the cap has to act on the bytes as they arrive.
  const std::string big(300 * 1024, 'x');
  server.Route("/404", Response::Status(404));
  server.Route("/500", Response::Status(500));
  server.Route("/slow", Response::Ok("late").Delay(3.0));
  server.Route("/huge", Response::Ok(big));
  server.Route("/huge-unsized", Response::Ok(big).WithoutLength());
  server.Route("/loop", Response::Redirect(server.Url("/loop")));
  // Its 300 ms run out well before the 3 s delay of /slow, which keeps the test short.
  DownloadLimits quick;
  quick.totalTimeoutMs = 300;
  struct Case {
    std::string url;
    std::string error;  // a part of the error text
    DownloadLimits limits;
  } cases[] = {
      {server.Url("/404"), "HTTP 404", {}},
      {server.Url("/500"), "HTTP 500", {}},
      {server.Url("/slow"), "timed out", quick},
      {server.Url("/huge"), "larger than 262144 bytes", {}},
      {server.Url("/huge-unsized"), "larger than 262144 bytes", {}},
      {server.Url("/loop"), "redirect", {}},
      {"", "no address", {}},
      {"file:///etc/passwd", "only http and https", {}},
      {"ftp://127.0.0.1/x", "only http and https", {}},
      {"http://127.0.0.1:99999/x", "not a whole address (Port number", {}},
      {"http://127.0.0 .1/x", "not a whole address (Bad hostname", {}},
  };
  for (const Case& c : cases) {
    auto d = Fetch(c.url, c.limits);
    EXPECT_NE(d->error().find(c.error), std::string::npos) << c.url << ": " << d->error();
    EXPECT_EQ(d->body(), "") << c.url;
    EXPECT_LT(d->progress(), 1.0f) << c.url;
  }
  // Failed transfers must leave the running count as well, or it would grow with each failure.
  EXPECT_EQ(downloads.running(), 0u);
}

TEST_F(DownloadsTest, RedirectsAreFollowedAndPicturesHaveTheirOwnCap) {
  // 1 MiB fits under the picture cap but is four times the feed's 262144 bytes, so the same file
  // passes with one limit and fails with the other.
  const std::string picture(1024 * 1024, 'p');
  server.Route("/moved", Response::Redirect(server.Url("/big.png")));
  server.Route("/big.png", Response::Ok(picture, "image/png"));
  auto d = Fetch(server.Url("/moved"), DownloadLimits::Picture());
  EXPECT_EQ(d->error(), "");
  EXPECT_EQ(d->body().size(), picture.size());
  EXPECT_NE(Fetch(server.Url("/big.png"))->error(), "");  // past the feed's cap
}

}  // namespace
}  // namespace cw
