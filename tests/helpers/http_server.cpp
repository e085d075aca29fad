/*
 * Serves canned answers over real sockets: one thread accepts connections and hands each to a
 * worker, which reads the request head, looks up the path and sends the stored response. The mutex
 * guards the routes, the hit counts and the adding of workers. Waiting loops poll in short slices
 * and check the stop flag, so the destructor can join every thread soon after setting it.
 */
#include "tests/helpers/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace cw::test {

namespace {

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

void SendAll(int fd, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    // send may take just part of the data, hence the loop. MSG_NOSIGNAL turns a closed connection
    // into an error return instead of a SIGPIPE that would end the test process.
    const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;  // the client gave up (a cap or a time-out)
    sent += static_cast<size_t>(n);
  }
}

}  // namespace

HttpServer::HttpServer() {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listenFd_ < 0) throw std::runtime_error("test server: no socket");
  int yes = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one; getsockname below reads back which.
  addr.sin_port = 0;
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0)
    throw std::runtime_error("test server: cannot listen on 127.0.0.1");
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Started last, once the socket listens and port_ is set.
  acceptor_ = std::thread([this] { Accept(); });
}

HttpServer::~HttpServer() {
  stop_ = true;
  // The acceptor goes first because it alone adds workers; after this join the list can be walked
  // without the lock.
  acceptor_.join();
  for (std::thread& t : workers_) t.join();
  ::close(listenFd_);
}

std::string HttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpServer::Route(const std::string& path, Response response) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(response);
}

int HttpServer::Hits(const std::string& path) const {
  std::lock_guard lock(mutex_);
  // Paths without a route are counted as well, and a hit counts before the delay and the answer.
  auto it = hits_.find(path);
  return it == hits_.end() ? 0 : it->second;
}

void HttpServer::Accept() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    const int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    std::lock_guard lock(mutex_);
    workers_.emplace_back([this, fd] { Serve(fd); });
  }
}

void HttpServer::Serve(int fd) {
  std::string request;
  char buf[4096];
  while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    request.append(buf, static_cast<size_t>(n));
  }
  // "GET /a?x=1 HTTP/1.1" gives start 4 and path "/a?x=1": the query is part of the route's key.
  const size_t start = request.find(' ') + 1;
  const std::string path = request.substr(start, request.find(' ', start) - start);
  Response r;
  {
    // The response is copied under the lock, so a slow answer does not block other requests or a
    // new Route call.
    std::lock_guard lock(mutex_);
    ++hits_[path];
    auto it = routes_.find(path);
    if (it != routes_.end())
      r = it->second;
    else
      r = Response::Status(404);
  }
  // A slow server: wait in small slices so the server can still stop.
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(r.delaySeconds);
  while (!stop_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::string head = "HTTP/1.1 " + std::to_string(r.status) + " " + Reason(r.status) + "\r\n";
  head += "Content-Type: " + r.contentType + "\r\nConnection: close\r\n";
  if (!r.location.empty()) head += "Location: " + r.location + "\r\n";
  // Without this header the client finds the end of the body by the connection closing.
  if (r.sendLength) head += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
  head += "\r\n";
  if (!stop_) SendAll(fd, head + r.body);
  ::shutdown(fd, SHUT_WR);
  ::close(fd);
}

}  // namespace cw::test
