#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: fixed answers per path, each connection on its
// own thread, optional delays (a slow server) and bodies without a length header.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cw::test {

class HttpServer {
 public:
  struct Response {
    int status = 200;
    std::string body;
    std::string contentType = "text/xml";
    double delaySeconds = 0;  // before the answer starts
    std::string location;     // a redirect target
    bool sendLength = true;   // false: no Content-Length, the body ends when the connection closes

    static Response Ok(std::string body, std::string type = "text/xml") {
      Response r;
      r.body = std::move(body);
      r.contentType = std::move(type);
      return r;
    }
    static Response Status(int status) {
      Response r;
      r.status = status;
      r.body = "status " + std::to_string(status);
      r.contentType = "text/plain";
      return r;
    }
    static Response Redirect(std::string to) {
      Response r = Status(302);
      r.location = std::move(to);
      return r;
    }
    Response& Delay(double seconds) {
      delaySeconds = seconds;
      return *this;
    }
    Response& WithoutLength() {
      sendLength = false;
      return *this;
    }
  };

  HttpServer();  // listens on a free port at once
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:PORT" + path.
  std::string Url(const std::string& path) const;
  // Answers GET `path` with `response`; other paths get 404.
  void Route(const std::string& path, Response response);
  // How often `path` was asked for.
  int Hits(const std::string& path) const;

 private:
  void Accept();
  void Serve(int fd);
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Response> routes_;
  std::map<std::string, int> hits_;
  std::thread acceptor_;
  std::vector<std::thread> workers_;
};

}  // namespace cw::test
