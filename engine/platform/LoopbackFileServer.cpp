#include "engine/platform/LoopbackFileServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace eng {

namespace {

// Caps what one client can make the server hold; reading stops once this size is reached, even
// without the end of the headers.
constexpr size_t kMaxRequestBytes = 8192;

std::string ContentType(const std::string& name) {
    auto ends = [&](const char* ext) {
        std::string e(ext);
        return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    if (ends(".json")) return "application/json";
    if (ends(".png")) return "image/png";
    return "application/octet-stream";
}

void SendAll(int client, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error return instead of a SIGPIPE that would end the process.
        ssize_t n = ::send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

std::string Response(int status, const char* reason, const std::string& type, const std::string& body) {
    std::ostringstream out;
    out << "HTTP/1.1 " << status << ' ' << reason << "\r\nContent-Type: " << type
        << "\r\nContent-Length: " << body.size() << "\r\nConnection: close\r\n\r\n"
        << body;
    return out.str();
}

}  // namespace

bool LoopbackFileServer::Start(const std::filesystem::path& folder, const std::string& pathPrefix) {
    // Ends an earlier run first, because assigning to a std::thread that is still joinable
    // terminates the program.
    Stop();
    _folder = folder;
    _prefix = pathPrefix;
    _socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_socket < 0) {
        Log::Error("LoopbackFileServer: cannot open a socket");
        return false;
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port. getsockname writes the chosen one back into addr,
    // and Origin reports it.
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    if (::bind(_socket, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(_socket, 8) != 0 ||
        ::getsockname(_socket, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        Log::Error("LoopbackFileServer: cannot listen on 127.0.0.1");
        ::close(_socket);
        _socket = -1;
        return false;
    }
    _port = ntohs(addr.sin_port);
    // Cleared before the thread starts, since the Stop call above has set it and Serve would
    // otherwise return immediately.
    _stop = false;
    _thread = std::thread([this] { Serve(); });
    Log::Info("LoopbackFileServer: serving {} at {}{}", _folder.string(), Origin(), _prefix);
    return true;
}

void LoopbackFileServer::Stop() {
    _stop = true;
    // The thread is joined before the socket is closed, so Serve can't poll or accept on a closed
    // descriptor, or on a number that has since been reused.
    if (_thread.joinable()) _thread.join();
    if (_socket >= 0) ::close(_socket);
    _socket = -1;
    _port = 0;
}

// Holds a usable port only between a successful Start and the next Stop; outside that time the
// port is 0.
std::string LoopbackFileServer::Origin() const {
    return "http://127.0.0.1:" + std::to_string(_port);
}

void LoopbackFileServer::Serve() {
    while (!_stop) {
        pollfd p{_socket, POLLIN, 0};
        // Waits at most 100 ms at a time, so an idle server notices the stop flag soon without
        // needing a connection to wake it.
        if (::poll(&p, 1, 100) <= 0) continue;
        int client = ::accept4(_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        // With one client served at a time, a silent one would block all others; after two seconds
        // without data recv fails and the connection is dropped.
        timeval timeout{2, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        Answer(client);
        ::close(client);
    }
}

void LoopbackFileServer::Answer(int client) {
    std::string request;
    char buffer[1024];
    // Searches everything received so far, so a blank line split across two reads is still found.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequestBytes) {
        ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<size_t>(n));
    }
    std::istringstream line(request.substr(0, request.find("\r\n")));
    std::string method, target;
    line >> method >> target;
    if (method != "GET") return SendAll(client, Response(405, "Method Not Allowed", "text/plain", ""));
    // Drops the query: "/files/a.png?v=2" becomes "/files/a.png". Without a question mark, find
    // returns npos and the target stays whole.
    target = target.substr(0, target.find('?'));
    if (!_noContentPath.empty() && target == _noContentPath)
        return SendAll(client, "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
    // Only plain names directly under the prefix: nothing outside the folder can be asked for.
    std::string name = target.rfind(_prefix, 0) == 0 ? target.substr(_prefix.size()) : "";
    // A target outside the prefix left the name empty, and that is refused here too. With the
    // prefix "/files/", "/files/a.png" passes as "a.png", while "/files/sub/a.png" still contains
    // a separator and gets a 404.
    if (!Files::IsPlainName(name)) return SendAll(client, Response(404, "Not Found", "text/plain", ""));
    std::ifstream in(_folder / name, std::ios::binary);
    if (!in) return SendAll(client, Response(404, "Not Found", "text/plain", ""));
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SendAll(client, Response(200, "OK", ContentType(name), body));
}

}  // namespace eng
