#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

namespace eng {

/// A minimal HTTP server on 127.0.0.1 that answers GET requests for the plain files of one folder,
/// so a run can fetch its own content without any traffic leaving the machine.
class LoopbackFileServer {
public:
    LoopbackFileServer() = default;
    ~LoopbackFileServer() { Stop(); }
    LoopbackFileServer(const LoopbackFileServer&) = delete;
    LoopbackFileServer& operator=(const LoopbackFileServer&) = delete;

    /// Serves `folder`'s files under `pathPrefix` (for instance "/files/") on an ephemeral port.
    bool Start(const std::filesystem::path& folder, const std::string& pathPrefix);
    /// Also answers an empty 204 at `path`, as a connectivity-check endpoint does; set before Start.
    void AnswerNoContentAt(const std::string& path) { _noContentPath = path; }
    /// Closes the socket and joins the serving thread.
    void Stop();
    /// The bound port, 0 when not running.
    int port() const { return _port; }
    /// "http://127.0.0.1:PORT".
    std::string Origin() const;

private:
    void Serve();
    void Answer(int client);

    std::filesystem::path _folder;
    std::string _prefix;
    std::string _noContentPath;
    int _socket = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

}  // namespace eng
