/*
 * Builds the attendance calls under "newevent". The three differ in action string and fields but
 * share one reply method, DefaultCallBack::receiveAttendanceData, which reads the whole reply into
 * AttendanceModel. A new call sent through it must therefore answer with that same data shape; on
 * an error the handler returns before it touches the model.
 */
#include "net/HttpRequest/HttpRequestAttendance.h"

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace HttpRequest {

HttpConnector* Attendance::getAttendanceData(const std::string& loginKey, HttpCallbackDelegate* target,
                                             SEL_HttpCallback handler) {
    return keyedCall("newevent", "event_new_attendance", loginKey)
        .counter()
        .send("HttpRequest::Attendance::getAttendanceData", &DefaultCallBack::receiveAttendanceData, target,
              handler);
}

HttpConnector* Attendance::selectItem(const std::string& loginKey, HttpCallbackDelegate* target,
                                      SEL_HttpCallback handler) {
    return keyedCall("newevent", "event_new_select_attendance", loginKey)
        .counter()
        .send("HttpRequest::Attendance::selectItem", &DefaultCallBack::receiveAttendanceData, target,
              handler);
}

HttpConnector* Attendance::useTicket(const std::string& loginKey, int option, HttpCallbackDelegate* target,
                                     SEL_HttpCallback handler) {
    // The option goes out unchanged, so the first offer is 1 in the request too; a caller holding
    // a zero-based index has to add 1 first.
    return keyedCall("newevent", "event_new_buy_attendance", loginKey)
        .integer("goanftlfgdj_buy_num", option)
        .counter()
        .send("HttpRequest::Attendance::useTicket", &DefaultCallBack::receiveAttendanceData, target, handler);
}

}  // namespace HttpRequest
