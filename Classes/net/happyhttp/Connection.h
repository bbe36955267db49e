#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "net/happyhttp/Response.h"
#include "net/happyhttp/SocketWait.h"

namespace happyhttp {

using ResponseBegin_CB = void (*)(const Response* r, void* userdata);
using ResponseData_CB = void (*)(const Response* r, void* userdata, const unsigned char* data, int numbytes);
using ResponseComplete_CB = void (*)(const Response* r, void* userdata);

// One TCP connection to an HTTP/1.1 server, driven by the thread that owns it: issue requests, then
// pump() until no response is outstanding. Every failure is thrown as Wobbly.
class Connection {
  public:
    static constexpr int kReceiveSize = 2048;

    Connection(const std::string& host, int port);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void setcallbacks(ResponseBegin_CB begincb, ResponseData_CB datacb, ResponseComplete_CB completecb,
                      void* userdata);
    // Connect and read time-out, in milliseconds (default 20 s).
    void settimeout(int milliseconds);

    void connect();
    void close();
    void pump();
    bool outstanding() const { return !m_Outstanding.empty(); }

    // headers: name, value, name, value, ..., nullptr (or none).
    void request(const char* method, const char* url, const char* const* headers = nullptr,
                 const unsigned char* body = nullptr, int bodysize = 0);
    // headers: name and value alternating; no body.
    void request(const std::string& method, const std::string& url, const std::vector<std::string>& headers);

    void putrequest(const std::string& method, const std::string& url);
    void putheader(const std::string& header, const std::string& value);
    void putheader(const std::string& header, int numericvalue);
    void endheaders();
    void send(const unsigned char* buf, int numbytes);

  private:
    friend class Response;

    enum RequestState { IDLE = 0, REQ_STARTED = 1 };

    [[noreturn]] void failConnect(const char* context);
    void feed(const unsigned char* data, int count);
    void handleServerClose();

    ResponseBegin_CB m_ResponseBeginCB = nullptr;
    ResponseData_CB m_ResponseDataCB = nullptr;
    ResponseComplete_CB m_ResponseCompleteCB = nullptr;
    void* m_UserData = nullptr;
    int m_State = IDLE;
    std::string m_Host;
    int m_Port;
    int m_Sock = -1;
    std::vector<std::string> m_Buffer;
    std::deque<std::unique_ptr<Response>> m_Outstanding;
    int m_TimeoutMs = kDefaultTimeoutMs;
    // Grows on every close(), so a pump notices a callback that closed the connection under it.
    unsigned m_Generation = 0;
};

}  // namespace happyhttp
