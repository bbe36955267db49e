#pragma once

#include <string>

#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// The log-in state: the login key sent with every request.
class LoginInfoModel : public ModelBase, public Singletone<LoginInfoModel> {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    std::string key;
    std::string loginTime;
    // Not from the reply: the log-in handler sets it after parse, the log-out reply clears it.
    bool isLogin = false;
};
