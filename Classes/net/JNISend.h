#pragma once

#include <optional>
#include <string>
#include <vector>

// Calls into the host: one method per static method of the host class "com/jni/JNIReceive". Each call
// looks its method up by name and signature on the calling thread; when the host lacks the method
// nothing is called and the answer is nothing, 0 or false.
class JNISend {
  public:
    static constexpr const char* kHostClass = "com/jni/JNIReceive";

    void sendHttps(const std::string& path, const std::string& body, int requestId, int replyTag);
    void setServer(const std::string& host, int port);
    void facebookConnect();
    void facebookFeed(const std::string& first, const std::string& name, const std::string& description,
                      const std::string& caption, const std::string& link, const std::string& picture);
    void facebookRequest(const std::string& message);
    void facebookLogout();
    void showWeb(const std::string& url);
    std::optional<std::string> getCountryCode();
    std::optional<std::string> getVersion();
    std::optional<std::string> getUUID();
    void showNewsBanner(int kind, int value);
    void hideNewsBanner(int kind, int value);
    void showMarketReview();
    void copyClipboard(const std::string& text);
    void showEditbox(const std::string& prefill);
    void setPushAccept(bool on);
    void startCheckFreeGem(const std::string& text);
    void freeGemCall();
    // The store: buy a product; tell it an order is settled (granted or refused), so it stops
    // offering that order again.
    void storeBuy(const std::string& productId);
    void storeFinishOrder(const std::string& orderId);
    bool isOfferWallEnabled();
    void ndkFinish();
    void userDefaultRemove();
    void showTarnpixLiveBtn(bool shown);
    int getMarketNumver();
    void showAchievement(const std::vector<int>& values);
    void setAchievement(const std::vector<int>& values);

  private:
    // An argument as the library holds it, before it becomes a host object.
    struct Argument {
        enum class Kind { Text, Int, Boolean, IntList } kind;
        std::string text;
        int number = 0;
        std::vector<int> list;
    };
    static Argument text(const std::string& value) { return {Argument::Kind::Text, value, 0, {}}; }
    static Argument integer(int value) { return {Argument::Kind::Int, {}, value, {}}; }
    static Argument boolean(bool value) { return {Argument::Kind::Boolean, {}, value ? 1 : 0, {}}; }
    static Argument intList(const std::vector<int>& values) {
        return {Argument::Kind::IntList, {}, 0, values};
    }

    void callVoid(const char* name, const char* signature, const std::vector<Argument>& arguments);
    std::optional<std::string> callString(const char* name, const char* signature);
    int callInt(const char* name, const char* signature);
    bool callBoolean(const char* name, const char* signature);
};
