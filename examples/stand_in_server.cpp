#include "stand_in_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace examples {
namespace {

// Reads one request: the head up to the blank line, then Content-Length bytes of body.
bool ReadRequest(int connection, StandInRequest& request) {
  std::string data;
  char buffer[4096];
  std::size_t head_end = std::string::npos;
  std::size_t body_length = 0;
  while (true) {
    if (head_end == std::string::npos) {
      head_end = data.find("\r\n\r\n");
      if (head_end != std::string::npos) {
        const std::string head = data.substr(0, head_end);
        const std::size_t space = head.find(' ');
        const std::size_t second = head.find(' ', space + 1);
        if (space == std::string::npos || second == std::string::npos) return false;
        request.method = head.substr(0, space);
        request.target = head.substr(space + 1, second - space - 1);
        for (std::string_view name : {"Content-Length: ", "content-length: "}) {
          const std::size_t at = head.find(name);
          if (at != std::string::npos)
            body_length = std::strtoul(&head[at + name.size()], nullptr, 10);
        }
      }
    }
    if (head_end != std::string::npos && data.size() >= head_end + 4 + body_length) {
      request.body = data.substr(head_end + 4, body_length);
      return true;
    }
    const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    data.append(buffer, static_cast<std::size_t>(n));
  }
}

const char* ReasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 404:
      return "Not Found";
    case 409:
      return "Conflict";
    default:
      return "Internal Server Error";
  }
}

void SendAll(int connection, const std::string& text) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    const ssize_t n = send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace

StandInServer::StandInServer(Handler handler) : handler_(std::move(handler)) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listener_, 8) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (listener_ >= 0) close(listener_);
    throw std::runtime_error("the stand-in server cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

StandInServer::~StandInServer() {
  shutdown(listener_, SHUT_RDWR);  // wakes the accept call
  thread_.join();
  close(listener_);
}

std::string StandInServer::Address() const { return "http://127.0.0.1:" + std::to_string(port_); }

void StandInServer::Serve() {
  while (true) {
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) return;
    Answer(connection);
    close(connection);
  }
}

void StandInServer::Answer(int connection) {
  StandInRequest request;
  if (!ReadRequest(connection, request)) return;
  StandInAnswer answer;
  try {
    answer = handler_(request);
  } catch (...) {
    answer = {500, "{}"};
  }
  SendAll(connection,
          "HTTP/1.1 " + std::to_string(answer.status) + " " + ReasonPhrase(answer.status) +
              "\r\nContent-Type: application/json\r\nContent-Length: " +
              std::to_string(answer.json.size()) + "\r\nConnection: close\r\n\r\n" + answer.json);
}

}  // namespace examples
