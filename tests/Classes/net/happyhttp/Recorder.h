/*
 * Turns a connection's callbacks into counters and buffers that a test can compare afterwards.
 * attach registers the static functions together with the recorder's own address, which they cast
 * back, so the recorder must stay in place for as long as callbacks can arrive.
 */
#pragma once

#include <string>
#include <vector>

#include "net/happyhttp/Connection.h"

// Collects what the client's three callbacks report.
struct Recorder {
    int begins = 0;
    int completes = 0;
    int status = 0;
    std::string body;
    // One entry per onData call, since the joined body no longer shows how it was cut.
    std::vector<int> pieces;

    static void onBegin(const happyhttp::Response* r, void* self) {
        auto* rec = static_cast<Recorder*>(self);
        ++rec->begins;
        rec->status = r->getstatus();
    }
    static void onData(const happyhttp::Response*, void* self, const unsigned char* data, int count) {
        auto* rec = static_cast<Recorder*>(self);
        rec->body.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(count));
        rec->pieces.push_back(count);
    }
    static void onComplete(const happyhttp::Response*, void* self) {
        ++static_cast<Recorder*>(self)->completes;
    }

    void attach(happyhttp::Connection& connection) {
        connection.setcallbacks(&Recorder::onBegin, &Recorder::onData, &Recorder::onComplete, this);
    }
};
