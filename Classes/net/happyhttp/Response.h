#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace happyhttp {

class Connection;

// One response as it streams in. Bytes are fed with pump(); the body goes to the connection's data
// callback in the pieces it arrives in. Malformed or hostile input throws Wobbly.
class Response {
  public:
    enum State { STATUSLINE = 0, HEADERS, BODY, CHUNKLEN, CHUNKEND, TRAILERS, COMPLETE };

    // Bounds on what a server may make us hold: one line (or one folded header), and header lines.
    static constexpr std::size_t kMaxLineLength = 8192;
    static constexpr int kMaxHeaderCount = 100;

    Response(const std::string& method, Connection& connection);
    Response(const Response&) = delete;
    Response& operator=(const Response&) = delete;

    // Takes what this response needs of the bytes; returns how many it used (all of them unless it
    // completed part-way).
    int pump(const unsigned char* data, int count);
    // The server closed the connection: completes a body that runs until close, else throws.
    void notifyconnectionclosed();

    int getstatus() const { return m_Status; }
    std::string getreason() const { return m_Reason; }
    // Name compared in lower case; none when absent.
    std::optional<std::string> getheader(const std::string& name) const;
    int getversion() const { return m_Version; }
    std::string getversionstring() const { return m_VersionString; }
    bool willclose() const { return m_WillClose; }
    bool completed() const { return m_State == COMPLETE; }
    int getstate() const { return m_State; }
    // Body length from the headers, -1 when unknown.
    int getlength() const { return m_Length; }
    std::int64_t getbytesread() const { return m_BytesRead; }

  private:
    void appendToLine(char c);
    void processLine(const std::string& line);
    void processStatusLine(const std::string& line);
    void processHeaderLine(const std::string& line);
    void flushHeader();
    void processChunkLengthLine(const std::string& line);
    void processTrailerLine(const std::string& line);
    void countHeaderLine();
    bool hasNoBody() const;
    void beginBody();
    int pumpBody(const unsigned char* data, int count);
    void deliver(const unsigned char* data, int count);
    void complete();

    int m_State = STATUSLINE;
    Connection& m_Connection;
    std::string m_Method;
    std::string m_VersionString;
    int m_Version = 0;
    int m_Status = 0;
    std::string m_Reason;
    std::map<std::string, std::string> m_Headers;
    int m_HeaderCount = 0;
    std::int64_t m_BytesRead = 0;
    bool m_Chunked = false;
    int m_ChunkLeft = 0;
    int m_Length = -1;
    bool m_WillClose = false;
    std::string m_LineBuf;
    std::string m_HeaderAccum;
};

// Strict decimal length: digits only (surrounding blanks allowed), at most INT32_MAX; none otherwise.
std::optional<int> parseContentLength(const std::string& text);
// Hexadecimal chunk size up to the first non-hex character; none without a digit or above INT32_MAX.
std::optional<int> parseChunkSize(const std::string& line);

}  // namespace happyhttp
