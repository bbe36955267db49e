/*
 * Sends HTTP/1.1 requests over one non-blocking IPv4 socket and passes the replies to the
 * responses waiting in m_Outstanding, oldest first. putrequest() and putheader() collect lines in
 * m_Buffer, and endheaders() joins and sends them; m_State holds callers to that order. send()
 * connects when no socket is open. The owner then calls pump(), which reads one block and has
 * feed() share it out among the waiting responses.
 */
#include "net/happyhttp/Connection.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <strings.h>
#include <cerrno>
#include <cstring>

#include "net/happyhttp/Wobbly.h"

#ifndef MSG_NOSIGNAL
#define MSG_NOSIGNAL 0  // platforms without it use SO_NOSIGPIPE on the socket instead
#endif

namespace happyhttp {

namespace {

// Request lines and headers are joined with CR LF; any control character or space in a method or
// target, or a line break in a header, would let the text start a request of its own.
bool isCleanToken(const std::string& text) {
    if (text.empty()) return false;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

// With a colon inside, a name would end early: "A:B" with the value "c" would arrive as header "A"
// with the value "B: c".
bool isCleanHeaderName(const std::string& name) {
    return isCleanToken(name) && name.find(':') == std::string::npos;
}

bool isCleanHeaderValue(const std::string& value) {
    for (const char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
    }
    return true;
}

bool namesContentLength(const char* const* headers) {
    if (!headers) return false;
    for (int i = 0; headers[i]; i += 2) {
        if (::strcasecmp(headers[i], "content-length") == 0) return true;
        // The terminator can stand where a value should be; stepping by two from here would read
        // past it.
        if (!headers[i + 1]) break;
    }
    return false;
}

}  // namespace

Connection::Connection(const std::string& host, int port) : m_Host(host), m_Port(port) {}

Connection::~Connection() {
    close();
}

void Connection::setcallbacks(ResponseBegin_CB begincb, ResponseData_CB datacb,
                              ResponseComplete_CB completecb, void* userdata) {
    m_ResponseBeginCB = begincb;
    m_ResponseDataCB = datacb;
    m_ResponseCompleteCB = completecb;
    m_UserData = userdata;
}

void Connection::settimeout(int milliseconds) {
    m_TimeoutMs = milliseconds > 0 ? milliseconds : kDefaultTimeoutMs;
}

void Connection::failConnect(const char* context) {
    // ::close() may change errno, so the cause is kept aside and put back before it is reported.
    const int error = errno;
    if (m_Sock >= 0) ::close(m_Sock);
    m_Sock = -1;
    errno = error;
    BailOnSocketError(context);
}

// Expects no open socket, since m_Sock is overwritten. Address and port are checked before a
// descriptor exists; later failures go through failConnect(), which leaves m_Sock at -1, so the
// next send() connects again.
void Connection::connect() {
    const std::optional<in_addr> address = atoaddr(m_Host);
    if (!address || m_Port <= 0 || m_Port > 65535) throw Wobbly("Invalid network address");
    m_Sock = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_Sock < 0) failConnect("socket()");
#ifdef SO_NOSIGPIPE
    const int on = 1;
    ::setsockopt(m_Sock, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof(on));
#endif
    const int flags = ::fcntl(m_Sock, F_GETFL);
    if (flags < 0) failConnect("fcntl(F_GETFL)");
    if (::fcntl(m_Sock, F_SETFL, flags | O_NONBLOCK) < 0) failConnect("fcntl(F_SETFL)");

    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(m_Port));
    target.sin_addr = *address;
    if (::connect(m_Sock, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) == 0) return;
    if (errno != EINPROGRESS) failConnect("connect()");
    if (!writewaiting(m_Sock, m_TimeoutMs)) {
        errno = ETIMEDOUT;
        failConnect("connect timeout");
    }
    // A writable socket only says that the attempt has ended. SO_ERROR tells how: 0 for connected,
    // otherwise an error number, copied to errno for failConnect().
    int pending = 0;
    socklen_t size = sizeof(pending);
    if (::getsockopt(m_Sock, SOL_SOCKET, SO_ERROR, &pending, &size) < 0) failConnect("connect()");
    if (pending != 0) {
        errno = pending;
        failConnect("connect()");
    }
}

void Connection::close() {
    if (m_Sock >= 0) ::close(m_Sock);
    m_Sock = -1;
    m_State = IDLE;
    m_Buffer.clear();
    m_Outstanding.clear();
    ++m_Generation;
}

void Connection::request(const char* method, const char* url, const char* const* headers,
                         const unsigned char* body, int bodysize) {
    putrequest(method ? method : "", url ? url : "");
    // A caller's own Content-Length is kept, so the header is not sent twice. A non-null body of
    // size 0 still gets "Content-Length: 0".
    if (body && !namesContentLength(headers)) putheader("Content-Length", bodysize);
    if (headers) {
        for (int i = 0; headers[i]; i += 2) {
            if (!headers[i + 1]) throw Wobbly("putheader() failed");
            putheader(headers[i], headers[i + 1]);
        }
    }
    endheaders();
    if (body && bodysize > 0) send(body, bodysize);
}

void Connection::request(const std::string& method, const std::string& url,
                         const std::vector<std::string>& headers) {
    if (headers.size() % 2 != 0) throw Wobbly("putheader() failed");
    putrequest(method, url);
    for (std::size_t i = 0; i < headers.size(); i += 2) putheader(headers[i], headers[i + 1]);
    endheaders();
}

void Connection::putrequest(const std::string& method, const std::string& url) {
    // endheaders() returns to IDLE without waiting for the reply, so several requests can be
    // outstanding at once. A request given up half-way needs close() before the next one.
    if (m_State != IDLE) throw Wobbly("Request already issued");
    if (!isCleanToken(method) || !isCleanToken(url)) throw Wobbly("Invalid request line");
    m_State = REQ_STARTED;
    m_Buffer.push_back(method + " " + url + " HTTP/1.1");
    putheader("Host", m_Host);
    putheader("Accept-Encoding", "identity");
    // Queued at the back, because replies come in the order of the requests. The method goes along
    // because a HEAD reply has no body, whatever its headers say.
    m_Outstanding.push_back(std::make_unique<Response>(method, *this));
}

void Connection::putheader(const std::string& header, const std::string& value) {
    if (m_State != REQ_STARTED) throw Wobbly("putheader() failed");
    if (!isCleanHeaderName(header) || !isCleanHeaderValue(value)) throw Wobbly("Invalid header");
    m_Buffer.push_back(header + ": " + value);
}

void Connection::putheader(const std::string& header, int numericvalue) {
    putheader(header, std::to_string(numericvalue));
}

void Connection::endheaders() {
    if (m_State != REQ_STARTED) throw Wobbly("Cannot send header");
    m_State = IDLE;
    std::string message;
    for (const std::string& line : m_Buffer) message += line + "\r\n";
    message += "\r\n";
    m_Buffer.clear();
    send(reinterpret_cast<const unsigned char*>(message.data()), static_cast<int>(message.size()));
}

void Connection::send(const unsigned char* buf, int numbytes) {
    if (m_Sock < 0) connect();
    while (numbytes > 0) {
        const ssize_t sent = ::send(m_Sock, buf, static_cast<size_t>(numbytes), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) BailOnSocketError("send()");
            // The socket is non-blocking: a full send buffer means wait, not fail.
            if (!writewaiting(m_Sock, m_TimeoutMs)) {
                errno = ETIMEDOUT;
                BailOnSocketError("send()");
            }
            continue;
        }
        // The kernel may take only part: of 5000 bytes with 3000 sent, the loop goes round again
        // for the last 2000.
        buf += sent;
        numbytes -= static_cast<int>(sent);
    }
}

void Connection::pump() {
    if (m_Outstanding.empty()) return;
    // putrequest() queues its response before anything connects, so one can be waiting while no
    // socket is open.
    if (m_Sock < 0) throw Wobbly("Connection closed unexpectedly");
    if (!datawaiting(m_Sock, m_TimeoutMs)) {
        errno = ETIMEDOUT;
        BailOnSocketError("select timeout");
    }
    unsigned char buf[kReceiveSize];
    ssize_t received;
    do {
        received = ::recv(m_Sock, buf, sizeof(buf), 0);
    } while (received < 0 && errno == EINTR);
    if (received < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) return;  // woken without data; wait again
        BailOnSocketError("recv()");
    }
    if (received == 0) {
        handleServerClose();
        return;
    }
    feed(buf, static_cast<int>(received));
}

// One block can hold the end of one reply and the start of the next: if the first uses 1500 of
// 2048 bytes, the other 548 go to the response behind it. Bytes left when none is waiting are
// dropped.
void Connection::feed(const unsigned char* data, int count) {
    int used = 0;
    while (used < count && !m_Outstanding.empty()) {
        // Held here while it parses, so a callback that closes the connection cannot free it.
        std::unique_ptr<Response> response = std::move(m_Outstanding.front());
        m_Outstanding.pop_front();
        const unsigned generation = m_Generation;
        used += response->pump(data + used, count - used);
        // close() has emptied the queue, so this response must not go back into it; it is freed
        // here and the rest of the block is dropped.
        if (generation != m_Generation) return;
        if (!response->completed()) m_Outstanding.push_front(std::move(response));
    }
}

// pump() has made sure that a response is waiting. It is taken out first because close() destroys
// those still queued, and told last so that its completion callback finds the connection reset and
// can issue a new request.
void Connection::handleServerClose() {
    std::unique_ptr<Response> response = std::move(m_Outstanding.front());
    m_Outstanding.pop_front();
    close();
    response->notifyconnectionclosed();
}

}  // namespace happyhttp
