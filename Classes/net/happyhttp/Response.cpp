/*
 * Parses one HTTP/1.x reply step by step, so the bytes may arrive cut at any point. pump() gathers
 * a line in m_LineBuf and hands it to the handler for m_State, or passes body bytes through
 * pumpBody() to the connection's data callback. After the headers, beginBody() decides how the
 * body ends. A chunked body goes round size, data and line break until a size of 0 leads to the
 * trailers. Once complete() has run, no more bytes are taken.
 */
#include "net/happyhttp/Response.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "net/happyhttp/Connection.h"
#include "net/happyhttp/Wobbly.h"

namespace happyhttp {

namespace {

std::string toLower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string trimBlanks(const std::string& text) {
    std::string::size_type begin = 0;
    std::string::size_type end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The next run of non-spaces from pos, leaving pos after the spaces that follow it.
std::string nextWord(const std::string& line, std::string::size_type& pos) {
    const std::string::size_type start = pos;
    while (pos < line.size() && line[pos] != ' ') ++pos;
    const std::string word = line.substr(start, pos - start);
    while (pos < line.size() && line[pos] == ' ') ++pos;
    return word;
}

// A three-digit status, or -1.
int parseStatus(const std::string& text) {
    if (text.empty() || text.size() > 3) return -1;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<int> parseContentLength(const std::string& text) {
    const std::string digits = trimBlanks(text);
    if (digits.empty()) return std::nullopt;
    long long value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Tested after each digit, so value cannot overflow: 2147483647 passes, 2147483648 gives
        // none.
        if (value > INT_MAX) return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<int> parseChunkSize(const std::string& line) {
    long long value = 0;
    std::string::size_type used = 0;
    for (; used < line.size(); ++used) {
        const int digit = hexValue(line[used]);
        if (digit < 0) break;
        value = value * 16 + digit;
        if (value > INT_MAX) return std::nullopt;
    }
    // "1A;x=1" stops at the semicolon with 1 * 16 + 10 = 26; a line that starts with a non-hex
    // character has no size.
    if (used == 0) return std::nullopt;
    return static_cast<int>(value);
}

Response::Response(const std::string& method, Connection& connection)
    : m_Connection(connection), m_Method(method) {}

std::optional<std::string> Response::getheader(const std::string& name) const {
    const auto found = m_Headers.find(toLower(name));
    if (found == m_Headers.end()) return std::nullopt;
    return found->second;
}

int Response::pump(const unsigned char* data, int count) {
    int used = 0;
    while (used < count && m_State != COMPLETE) {
        if (m_State == BODY) {
            // BODY is only held while bytes are still due, so each pass uses at least one and the
            // loop moves on.
            used += pumpBody(data + used, count - used);
            continue;
        }
        const char c = static_cast<char>(data[used++]);
        // CR is dropped wherever it stands, so lines may end in CR LF or in LF alone.
        if (c == '\n') {
            std::string line;
            line.swap(m_LineBuf);
            processLine(line);
        } else if (c != '\r') {
            appendToLine(c);
        }
    }
    return used;
}

void Response::notifyconnectionclosed() {
    if (m_State == COMPLETE) return;
    // Only a body with neither chunks nor a length ends by the close; at any other point the reply
    // was cut short.
    if (m_State == BODY && !m_Chunked && m_Length == -1) {
        complete();
        return;
    }
    throw Wobbly("Connection closed unexpectedly");
}

void Response::appendToLine(char c) {
    if (m_LineBuf.size() >= kMaxLineLength) throw Wobbly("Header line too long");
    m_LineBuf += c;
}

void Response::processLine(const std::string& line) {
    switch (m_State) {
        case STATUSLINE:
            processStatusLine(line);
            break;
        case HEADERS:
            processHeaderLine(line);
            break;
        case CHUNKLEN:
            processChunkLengthLine(line);
            break;
        case CHUNKEND:
            // This line is just the break after the chunk's data; the next size follows.
            m_State = CHUNKLEN;
            break;
        case TRAILERS:
            processTrailerLine(line);
            break;
        default:
            break;
    }
}

void Response::processStatusLine(const std::string& line) {
    std::string::size_type pos = 0;
    m_VersionString = nextWord(line, pos);
    const std::string statusText = nextWord(line, pos);
    m_Reason = line.substr(pos);
    m_Status = parseStatus(statusText);
    // parseStatus() lets one and two digits through, so "99" is refused here along with its -1.
    if (m_Status < 100 || m_Status > 999) throw Wobbly("BadStatusLine (%s)", line.c_str());
    if (m_VersionString == "HTTP/1.0") {
        m_Version = 10;
    } else if (m_VersionString.rfind("HTTP/1.", 0) == 0) {
        m_Version = 11;
    } else {
        throw Wobbly("UnknownProtocol (%s)", m_VersionString.c_str());
    }
    // A 100 answer leads to a second status line, whose headers start from nothing.
    m_Headers.clear();
    m_HeaderCount = 0;
    m_HeaderAccum.clear();
    m_State = HEADERS;
}

// A header waits in m_HeaderAccum until the next line shows whether it goes on: "A: b" followed by
// an indented "c" becomes "A: b c". The empty line flushes the last one.
void Response::processHeaderLine(const std::string& line) {
    if (line.empty()) {
        flushHeader();
        if (m_Status == 100) {
            m_State = STATUSLINE;  // an interim answer; the real status line follows
        } else {
            beginBody();
        }
        return;
    }
    if (isBlank(line[0])) {
        if (m_HeaderAccum.empty()) return;  // nothing to continue
        m_HeaderAccum += ' ';
        m_HeaderAccum += trimBlanks(line);
        // appendToLine() bounds single lines only, so the joined text needs its own limit.
        if (m_HeaderAccum.size() > kMaxLineLength) throw Wobbly("Header line too long");
        return;
    }
    flushHeader();
    m_HeaderAccum = line;
}

void Response::flushHeader() {
    if (m_HeaderAccum.empty()) return;
    std::string header;
    header.swap(m_HeaderAccum);
    countHeaderLine();
    const std::string::size_type colon = header.find(':');
    if (colon == std::string::npos) return;  // not a header; ignored
    std::string::size_type valueStart = colon + 1;
    while (valueStart < header.size() && isBlank(header[valueStart])) ++valueStart;
    // Names are stored in lower case to match getheader(). A repeated name keeps its last value.
    m_Headers[toLower(header.substr(0, colon))] = header.substr(valueStart);
}

void Response::countHeaderLine() {
    if (++m_HeaderCount > kMaxHeaderCount) throw Wobbly("Too many headers");
}

// Without this, a HEAD reply that states a Content-Length would wait for bytes that never come.
bool Response::hasNoBody() const {
    return (m_Status >= 100 && m_Status <= 199) || m_Status == 204 || m_Status == 304 || m_Method == "HEAD";
}

// Settles how the body ends, in this order of weight: no body at all, chunks, Content-Length, and
// otherwise the server's close. The begin callback runs once that is known and before a body byte
// is delivered.
void Response::beginBody() {
    m_BytesRead = 0;
    m_Length = -1;
    const std::optional<std::string> coding = getheader("transfer-encoding");
    m_Chunked = coding && toLower(trimBlanks(*coding)) == "chunked";
    if (m_Version == 11) {
        const std::optional<std::string> connection = getheader("connection");
        m_WillClose = connection && toLower(trimBlanks(*connection)) == "close";
    } else {
        m_WillClose = !getheader("keep-alive");
    }
    if (hasNoBody()) {
        m_Chunked = false;
        m_Length = 0;
    } else if (!m_Chunked) {
        if (const std::optional<std::string> declared = getheader("content-length")) {
            const std::optional<int> length = parseContentLength(*declared);
            if (!length) throw Wobbly("Bad Content-Length (%s)", declared->c_str());
            m_Length = *length;
        }
    }
    if (!m_Chunked && m_Length == -1) m_WillClose = true;
    if (m_Connection.m_ResponseBeginCB) m_Connection.m_ResponseBeginCB(this, m_Connection.m_UserData);
    m_State = m_Chunked ? CHUNKLEN : BODY;
    // pump() calls pumpBody() only with bytes in hand, so an empty body has to complete here.
    if (!m_Chunked && m_Length == 0) complete();
}

void Response::processChunkLengthLine(const std::string& line) {
    const std::optional<int> size = parseChunkSize(line);
    if (!size) throw Wobbly("Bad chunk size (%s)", line.c_str());
    // Size 0 marks the last chunk; trailer lines up to an empty one still follow.
    if (*size == 0) {
        m_State = TRAILERS;
        return;
    }
    m_ChunkLeft = *size;
    m_State = BODY;
}

void Response::processTrailerLine(const std::string& line) {
    if (line.empty()) {
        complete();
        return;
    }
    countHeaderLine();  // trailers are ignored but still bounded
}

int Response::pumpBody(const unsigned char* data, int count) {
    if (m_Chunked) {
        // With 26 bytes due and 10 in hand, 16 stay in m_ChunkLeft for the next call.
        const int take = std::min(count, m_ChunkLeft);
        m_ChunkLeft -= take;
        if (m_ChunkLeft == 0) m_State = CHUNKEND;
        deliver(data, take);
        return take;
    }
    if (m_Length == -1) {
        deliver(data, count);
        return count;
    }
    // Stops at the declared end: with 90 of 100 bytes read and 50 in hand it takes 10, and feed()
    // offers the other 40 to the next response.
    const int take = static_cast<int>(std::min<std::int64_t>(count, m_Length - m_BytesRead));
    deliver(data, take);
    if (m_BytesRead >= m_Length) complete();
    return take;
}

void Response::deliver(const unsigned char* data, int count) {
    // Counted before the callback, so getbytesread() there includes this piece.
    m_BytesRead += count;
    if (m_Connection.m_ResponseDataCB && count > 0) {
        m_Connection.m_ResponseDataCB(this, m_Connection.m_UserData, data, count);
    }
}

void Response::complete() {
    // Set first, so the callback sees completed() as true and pump() stops.
    m_State = COMPLETE;
    if (m_Connection.m_ResponseCompleteCB) m_Connection.m_ResponseCompleteCB(this, m_Connection.m_UserData);
}

}  // namespace happyhttp
